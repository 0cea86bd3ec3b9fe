// Stands in for the C runtime's tolower, toupper and _strnicmp in the "C" locale, the only one the
// engine runs in: letters are folded for A-Z only, every other byte (UTF-8 included) compares by
// value, so the result never depends on a locale.
// Limits: ASCII letters only. Configuration: none. Dependencies: none.
#pragma once

#include <string_view>

namespace Talon::Layer::Crt
{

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
