#include "core/Source/XmlCheck.h"

#include "platform/Source/Utilities/ErrorMacros.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>
#include <rapidxml.hpp>
#include <string_view>
#include <vector>

namespace Talon
{

namespace
{

// The buffer stays byte for byte as it was, so the bytes before an error still hold its line
// breaks; closing tags are checked against their opening ones.
constexpr int kParseFlags = rapidxml::parse_non_destructive | rapidxml::parse_validate_closing_tags;
constexpr char kTooDeepMessage[] = "elements nested too deeply";

struct TextPosition
{
    int line = 0;
    int column = 0;
};

// Counts from 0: "\r\n", a lone "\r" and a lone "\n" each end a line.
TextPosition PositionAfter(const char* text, size_t count)
{
    TextPosition position;
    char previous = '\0';
    for (size_t i = 0; i < count; ++i)
    {
        const char c = text[i];
        if (c == '\r' || (c == '\n' && previous != '\r'))
        {
            ++position.line;
            position.column = 0;
        }
        else if (c != '\n')
        {
            ++position.column;
        }
        previous = c;
    }
    return position;
}

bool IsWhitespace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// What the parser takes into element and attribute names.
bool IsNameChar(char c)
{
    return c != '\0' && !IsWhitespace(c) && c != '/' && c != '>' && c != '?';
}

bool IsAttributeNameChar(char c)
{
    return IsNameChar(c) && c != '<' && c != '=' && c != '!';
}

size_t SkipWhitespace(std::string_view text, size_t i)
{
    while (i < text.size() && IsWhitespace(text[i]))
        ++i;
    return i;
}

// Just past the marker, searched from i; npos when it never comes.
size_t SkipPast(std::string_view text, size_t i, std::string_view marker)
{
    const size_t found = text.find(marker, i);
    return found == std::string_view::npos ? found : found + marker.size();
}

// From the text after "<!DOCTYPE ": just past its closing ">", a bracketed subset passed whole.
size_t SkipDoctype(std::string_view text, size_t i)
{
    while (i < text.size() && text[i] != '>')
    {
        if (text[i++] != '[')
            continue;
        for (int brackets = 1; brackets > 0; ++i)
        {
            if (i >= text.size())
                return std::string_view::npos;
            brackets += text[i] == '[' ? 1 : text[i] == ']' ? -1 : 0;
        }
    }
    return i < text.size() ? i + 1 : std::string_view::npos;
}

// From the text after "<" of a start tag: just past it, r_opens telling whether it opens an
// element (rather than closing itself); npos where the parser would fail.
size_t SkipStartTag(std::string_view text, size_t i, bool& r_opens)
{
    const size_t nameStart = i;
    while (i < text.size() && IsNameChar(text[i]))
        ++i;
    if (i == nameStart)
        return std::string_view::npos;
    i = SkipWhitespace(text, i);
    while (i < text.size() && IsAttributeNameChar(text[i]))
    {
        while (i < text.size() && IsAttributeNameChar(text[i]))
            ++i;
        i = SkipWhitespace(text, i);
        if (i >= text.size() || text[i] != '=')
            return std::string_view::npos;
        i = SkipWhitespace(text, i + 1);
        if (i >= text.size() || (text[i] != '"' && text[i] != '\''))
            return std::string_view::npos;
        i = SkipPast(text, i + 1, text.substr(i, 1));
        if (i == std::string_view::npos)
            return i;
        i = SkipWhitespace(text, i);
    }
    r_opens = i < text.size() && text[i] == '>';
    if (r_opens)
        return i + 1;
    return text.substr(i).starts_with("/>") ? i + 2 : std::string_view::npos;
}

// The parser descends one call per open element, so a text nested deeply enough (damaged or
// hostile) would exhaust the stack. This walks the text as the parser does, up to where the
// parser would fail, and gives the offset of the "<" that opens the first element nested deeper
// than kXmlCheckMaxDepth, or npos. Comments, CDATA sections, processing instructions and other
// "<!" nodes are passed over as the parser passes over them; it never skips more than the parser
// does, so it never counts fewer levels.
size_t FindTooDeepElement(std::string_view text)
{
    int depth = 0;
    for (size_t i = text.find('<'); i != std::string_view::npos; i = text.find('<', i))
    {
        const std::string_view node = text.substr(i);
        if (node.starts_with("<!--"))
        {
            i = SkipPast(text, i + 4, "-->");
        }
        else if (node.starts_with("<![CDATA["))
        {
            i = SkipPast(text, i + 9, "]]>");
        }
        else if (node.starts_with("<?"))
        {
            i = SkipPast(text, i + 2, "?>");
        }
        else if (node.starts_with("<!DOCTYPE") && node.size() > 9 && IsWhitespace(node[9]))
        {
            i = SkipDoctype(text, i + 10);
        }
        else if (node.starts_with("<!"))
        {
            i = SkipPast(text, i + 2, ">");
        }
        else if (node.starts_with("</"))
        {
            if (depth == 0)
                return std::string_view::npos;
            --depth;
            i = SkipPast(text, i + 2, ">");
        }
        else
        {
            bool opens = false;
            const size_t start = i;
            i = SkipStartTag(text, i + 1, opens);
            if (i != std::string_view::npos && opens && ++depth > kXmlCheckMaxDepth)
                return start;
        }
        if (i == std::string_view::npos)
            return i;
    }
    return std::string_view::npos;
}

std::string PositionedMessage(const char* text, size_t before, const char* message)
{
    const TextPosition position = PositionAfter(text, before);
    return "Line " + std::to_string(position.line + 1) + ", Column " + std::to_string(position.column + 1) +
           ": " + message;
}

void SetError(std::string* r_error, std::string message)
{
    if (r_error != nullptr)
        *r_error = std::move(message);
}

} // namespace

bool CheckXmlText(const char* text, int length, std::string* r_error)
{
    TL_FAIL_COND_MSG(length < 0 || (text == nullptr && length > 0), false,
                     "XML text to check is missing or has a negative length (%d).", length);

    const auto size = static_cast<size_t>(length);
    std::vector<char> buffer(size + 1, '\0');
    if (size > 0)
        std::memcpy(buffer.data(), text, size);

    // The parser reads up to the first zero byte, and so does the walk.
    const size_t tooDeep = FindTooDeepElement(std::string_view(buffer.data()));
    if (tooDeep != std::string_view::npos)
    {
        SetError(r_error, PositionedMessage(buffer.data(), tooDeep, kTooDeepMessage));
        return false;
    }

    try
    {
        // The document holds a sizeable static pool: keep it off the stack.
        auto document = std::make_unique<rapidxml::xml_document<char>>();
        document->parse<kParseFlags>(buffer.data());
        return true;
    }
    catch (const rapidxml::parse_error& error)
    {
        const char* where = error.where<char>();
        if (where == nullptr || size == 0)
        {
            SetError(r_error, error.what());
            return false;
        }
        const size_t before = std::min(size, static_cast<size_t>(where - buffer.data()));
        SetError(r_error, PositionedMessage(buffer.data(), before, error.what()));
        return false;
    }
    catch (const std::exception& error)
    {
        SetError(r_error, error.what());
        return false;
    }
}

bool CheckXmlString(const char* text, std::string* r_error)
{
    // A text beyond the int range arrives as a negative length, which is refused.
    const size_t length = text != nullptr ? std::strlen(text) : 0;
    return CheckXmlText(text, static_cast<int>(length), r_error);
}

} // namespace Talon
