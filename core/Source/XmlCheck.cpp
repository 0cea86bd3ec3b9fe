#include "core/Source/XmlCheck.h"

#include "platform/Source/Utilities/ErrorMacros.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>
#include <rapidxml.hpp>
#include <vector>

namespace Talon
{

namespace
{

// The buffer stays byte for byte as it was, so the bytes before an error still hold its line
// breaks; closing tags are checked against their opening ones.
constexpr int kParseFlags = rapidxml::parse_non_destructive | rapidxml::parse_validate_closing_tags;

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
        const TextPosition position = PositionAfter(buffer.data(), before);
        std::string message = "Line " + std::to_string(position.line + 1) + ", Column " +
                              std::to_string(position.column + 1) + ": " + error.what();
        SetError(r_error, std::move(message));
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
