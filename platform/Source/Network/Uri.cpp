#include "platform/Source/Network/Uri.h"

#include "layer/crt/Ascii.h"
#include "platform/Source/Utilities/Encoding.h"
#include "platform/Source/Utilities/Log.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

namespace Talon
{

namespace
{

bool IsUnreserved(char c)
{
    return Layer::Crt::AsciiIsLetter(c) || Layer::Crt::AsciiIsDigit(c) || c == '-' || c == '.' || c == '_' ||
           c == '~';
}

bool IsSubDelimiter(char c)
{
    return c != '\0' && std::strchr("!$&'()*+,;=", c) != nullptr;
}

bool IsAuthorityChar(char c)
{
    return IsUnreserved(c) || IsSubDelimiter(c) || c == '%' || c == ':' || c == '@';
}

bool IsHostChar(char c)
{
    return IsUnreserved(c) || IsSubDelimiter(c) || c == '%' || c == ':' || c == '[' || c == ']';
}

bool IsPathChar(char c)
{
    return IsUnreserved(c) || IsSubDelimiter(c) || c == '%' || c == ':' || c == '@' || c == '/';
}

bool IsQueryChar(char c)
{
    return IsPathChar(c) || c == '?';
}

bool IsSchemeChar(char c)
{
    return Layer::Crt::AsciiIsLetter(c) || Layer::Crt::AsciiIsDigit(c) || c == '+' || c == '-' || c == '.';
}

bool IsUserInfoChar(char c)
{
    return IsUnreserved(c) || IsSubDelimiter(c) || c == ':';
}

// Decimal digits only; false when the value does not fit a signed 32-bit integer.
bool ParsePort(std::string_view digits, int& r_port)
{
    int64_t value = 0;
    for (char c : digits)
    {
        value = value * 10 + (c - '0');
        if (value > std::numeric_limits<int32_t>::max())
            return false;
    }
    r_port = static_cast<int>(value);
    return true;
}

struct ScannedUri
{
    std::string_view scheme;
    std::string_view userInfo;
    std::string_view host;
    int port = -1;
    std::string_view path;
    std::string_view query;
    std::string_view fragment;
};

bool ScanScheme(std::string_view text, size_t& r_position, ScannedUri& r_out)
{
    const size_t colon = text.find(':');
    const size_t slash = text.find('/');
    // Without a "/" after it the colon belongs to the path (as in "file:x").
    if (colon == std::string_view::npos || slash == std::string_view::npos || colon > slash)
        return true;
    const std::string_view scheme = text.substr(0, colon);
    if (scheme.empty() || !Layer::Crt::AsciiIsLetter(scheme[0]) || !std::ranges::all_of(scheme, IsSchemeChar))
        return false;
    r_out.scheme = scheme;
    r_position = colon + 1;
    return true;
}

bool ScanAuthority(std::string_view text, size_t& r_position, ScannedUri& r_out)
{
    if (text.substr(r_position, 2) != "//")
        return true;
    r_position += 2;
    if (r_position < text.size() && text[r_position] == '/')
        return true;

    const size_t end = std::min(text.find_first_of("/?#", r_position), text.size());
    std::string_view authority = text.substr(r_position, end - r_position);
    r_position = end;
    if (authority.empty())
        return true;
    if (!std::ranges::all_of(authority, IsAuthorityChar))
        return false;

    size_t hostEnd = authority.size();
    size_t digits = hostEnd;
    while (digits > 0 && Layer::Crt::AsciiIsDigit(authority[digits - 1]))
        --digits;
    // "host:" keeps its colon: only digits after it make a port.
    if (digits > 0 && digits < hostEnd && authority[digits - 1] == ':')
    {
        // A port beyond the 32-bit range cannot be kept: the text is refused rather than cut.
        if (!ParsePort(authority.substr(digits), r_out.port))
            return false;
        hostEnd = digits - 1;
    }

    size_t hostStart = 0;
    const size_t at = authority.find('@');
    if (at != std::string_view::npos && at < hostEnd)
    {
        r_out.userInfo = authority.substr(0, at);
        hostStart = at + 1;
    }
    r_out.host = authority.substr(hostStart, hostEnd - hostStart);
    return std::ranges::all_of(r_out.host, IsHostChar);
}

// False when the text is not a URI.
bool Scan(std::string_view text, ScannedUri& r_out)
{
    if (text.empty())
        return false;
    size_t position = 0;
    if (!ScanScheme(text, position, r_out) || !ScanAuthority(text, position, r_out))
        return false;

    if (position < text.size() && IsPathChar(text[position]))
    {
        const size_t end = std::min(text.find_first_of("?#", position), text.size());
        r_out.path = text.substr(position, end - position);
        if (!std::ranges::all_of(r_out.path, IsPathChar))
            return false;
        position = end;
    }
    // Whatever else stands here ends the scan without looking further.
    if (position >= text.size() || (text[position] != '?' && text[position] != '#'))
        return true;

    if (text[position] == '?')
    {
        const size_t end = std::min(text.find('#', position + 1), text.size());
        r_out.query = text.substr(position + 1, end - position - 1);
        if (!std::ranges::all_of(r_out.query, IsQueryChar))
            return false;
        position = end;
    }
    if (position < text.size())
    {
        r_out.fragment = text.substr(position + 1);
        if (!std::ranges::all_of(r_out.fragment, IsQueryChar))
            return false;
    }
    return true;
}

bool IsEmptyText(const std::string& text)
{
    return text.empty() || text == "/";
}

} // namespace

Uri::Uri(const char* text)
{
    Parse(text, text != nullptr ? std::strlen(text) : 0);
}

Uri::Uri(const std::string& text)
{
    Parse(text.data(), text.size());
}

Uri::Uri(UriBuilder components) : m_components(std::move(components))
{
    m_text = m_components.ToString();
}

void Uri::Parse(const char* text, size_t length)
{
    const std::string_view view = text != nullptr ? std::string_view(text, length) : std::string_view();
    ScannedUri scanned;
    if (!Scan(view, scanned))
    {
        const std::string shown(view);
        TL_LOG_ERROR(0, "Failed to parse URI: %s", shown.c_str());
        return;
    }
    m_components.SetScheme(std::string(scanned.scheme));
    m_components.SetUserInfo(std::string(scanned.userInfo), false);
    m_components.SetHost(std::string(scanned.host), false);
    m_components.SetPort(scanned.port);
    m_components.SetPath(scanned.path.empty() ? std::string("/") : std::string(scanned.path), false);
    m_components.SetQuery(std::string(scanned.query), false);
    m_components.SetFragment(std::string(scanned.fragment), false);
    m_text = m_components.ToString();
}

Uri Uri::GetBase() const
{
    UriBuilder base;
    base.SetScheme(GetScheme());
    base.SetUserInfo(GetUserInfo(), false);
    base.SetHost(GetHost(), false);
    base.SetPort(GetPort());
    return Uri(std::move(base));
}

Uri Uri::GetRelative() const
{
    UriBuilder relative;
    relative.SetPath(GetPath(), false);
    relative.SetQuery(GetQuery(), false);
    relative.SetFragment(GetFragment(), false);
    return Uri(std::move(relative));
}

bool Uri::operator==(const Uri& other) const
{
    const bool empty = IsEmptyText(m_text);
    const bool otherEmpty = IsEmptyText(other.m_text);
    if (empty || otherEmpty)
        return empty == otherEmpty;
    return GetScheme() == other.GetScheme() && Decode(GetUserInfo()) == Decode(other.GetUserInfo()) &&
           Decode(GetHost()) == Decode(other.GetHost()) && Decode(GetPath()) == Decode(other.GetPath()) &&
           Decode(GetQuery()) == Decode(other.GetQuery()) &&
           Decode(GetFragment()) == Decode(other.GetFragment()) && GetPort() == other.GetPort();
}

bool Uri::IsValid(const std::string& text)
{
    ScannedUri scanned;
    return Scan(text, scanned);
}

std::string Uri::Decode(const std::string& text)
{
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != '%')
        {
            result += text[i];
            continue;
        }
        if (i + 2 >= text.size())
        {
            TL_LOG_ERROR(0, "Encoded URI is not valid: %s", text.c_str());
            return {};
        }
        // A character that is no hexadecimal digit counts as 0, as HexDecode takes it.
        result += Util::HexDecode(text.data() + i + 1, 2);
        i += 2;
    }
    return result;
}

std::string Uri::Encode(const std::string& text, Component component)
{
    switch (component)
    {
    case ComponentUserInfo:
        return Util::PercentEncode(text, [](char c) { return !IsUserInfoChar(c); });
    case ComponentHost:
        return Util::PercentEncode(text, [](char c) { return static_cast<unsigned char>(c) >= 128; });
    case ComponentPath:
        return Util::PercentEncode(text, [](char c) { return c == '%' || !IsPathChar(c); });
    case ComponentQuery:
    case ComponentFragment:
        return Util::PercentEncode(text, [](char c) { return c == '%' || !IsQueryChar(c); });
    }
    return text;
}

std::string Uri::EncodeUnreserved(const std::string& text)
{
    return Util::PercentEncode(text, [](char c) { return !IsUnreserved(c); });
}

std::map<std::string, std::string> Uri::ParseQuery(const std::string& query)
{
    std::map<std::string, std::string> parameters;
    size_t start = 0;
    while (start < query.size())
    {
        size_t end = query.find('&', start);
        if (end == std::string::npos)
            end = query.find(';', start);
        if (end == std::string::npos)
            end = query.size();
        const std::string parameter = query.substr(start, end - start);
        const size_t equals = parameter.find('=');
        if (equals != std::string::npos)
            parameters[parameter.substr(0, equals)] = parameter.substr(equals + 1);
        start = end + 1;
    }
    return parameters;
}

} // namespace Talon
