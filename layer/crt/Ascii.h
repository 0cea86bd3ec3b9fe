// Stands in for the C runtime's isspace, isdigit, isalpha, isalnum, tolower, toupper and _strnicmp
// in the "C" locale, the only one the engine runs in: classes and case folding cover ASCII only,
// every other byte (UTF-8 included) compares by value, so no result depends on a locale.
// Limits: ASCII letters only. Configuration: none. Dependencies: none.
#pragma once

#include <string_view>

namespace Talon::Layer::Crt
{

/// Space, tab, line feed, vertical tab, form feed, carriage return.
constexpr bool AsciiIsSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

constexpr bool AsciiIsDigit(char c)
{
    return c >= '0' && c <= '9';
}

constexpr bool AsciiIsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

constexpr bool AsciiIsAlphanumeric(char c)
{
    return AsciiIsLetter(c) || AsciiIsDigit(c);
}

template <typename Char> constexpr Char AsciiToLower(Char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<Char>(c - 'A' + 'a') : c;
}

template <typename Char> constexpr Char AsciiToUpper(Char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<Char>(c - 'a' + 'A') : c;
}

constexpr bool AsciiEqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
    {
        if (AsciiToLower(a[i]) != AsciiToLower(b[i]))
            return false;
    }
    return true;
}

} // namespace Talon::Layer::Crt
