// Stands in for the C runtime's and the system's conversions between UTF-8 and UTF-16 text
// (wide text on this platform is UTF-16 in char16_t, one unit per code point below U+10000 and
// a surrogate pair above it). Shared by the formatter, the debugger output and the engine's
// text utilities so that the encoding rules live in one place.
// Limits: code points are validated by utfcpp (no surrogates, nothing past U+10FFFF).
// Configuration: none. Dependencies: utfcpp.
#pragma once

#include <cstdint>
#include <string>

namespace Talon::Layer::Crt
{

constexpr bool IsHighSurrogate(uint32_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

constexpr bool IsLowSurrogate(uint32_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

/// Appends one code point in UTF-8; false, appending nothing, for a surrogate or a value past U+10FFFF.
bool AppendUtf8(std::string& r_text, uint32_t codePoint);
/// Appends one code point in UTF-16, as a surrogate pair above U+FFFF.
void AppendUtf16(std::u16string& r_text, uint32_t codePoint);
/// Reads one code point of UTF-8 at `p` (which must hold at least one byte before `end`; a null
/// `end` means zero-terminated text) and advances past it; false, leaving `p` alone, for an
/// invalid, overlong or cut-off sequence, a surrogate or a value past U+10FFFF.
bool NextUtf8(const char*& p, const char* end, uint32_t& r_codePoint);
/// Reads one code point of UTF-16 at `p` (which must hold at least one unit before `end`; a null
/// `end` means zero-terminated text) and advances past it; false, leaving `p` alone, for a lone
/// surrogate.
bool NextUtf16(const char16_t*& p, const char16_t* end, uint32_t& r_codePoint);

} // namespace Talon::Layer::Crt
