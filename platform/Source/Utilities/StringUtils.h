#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Text helpers of the engine. Narrow text is UTF-8; wide text is 16-bit units (char16_t). Code
// points above U+FFFF become surrogate pairs in wide text and are left alone by the case mapping.
// Every operation that takes text has a pointer-and-count form, a string form and a
// zero-terminated form that behave alike.
namespace Talon::Util
{

/// Space, tab, carriage return and line feed: what Split, SplitFirst and Join trim.
inline constexpr const char* kWhitespace = " \t\r\n";
inline constexpr const char16_t* kWideWhitespace = u" \t\r\n";

/// Logs invalid UTF-8 and returns the units converted before it.
std::u16string ToWideString(const char* text, size_t length);
std::u16string ToWideString(const std::string& text);
std::u16string ToWideString(const char* text);
std::u16string Utf8ToWide(const std::string& text);

/// Logs a lone surrogate and returns the text converted before it.
std::string ToString(const char16_t* text, size_t length);
std::string ToString(const std::u16string& text);
std::string ToString(const char16_t* text);
std::string WideToUtf8(const std::u16string& text);

/// Only the ASCII letters change; invalid UTF-8 is logged and ends the result.
std::string ToUpper(const char* text, size_t length);
std::string ToUpper(const char* text);
std::string ToUpperString(const std::string& text);
std::string ToLower(const char* text, size_t length);
std::string ToLower(const char* text);
std::string ToLowerString(const std::string& text);

std::u16string ToUpperWide(const char16_t* text, size_t length);
std::u16string ToUpperWide(const std::u16string& text);
std::u16string ToUpperWide(const char16_t* text);
std::u16string ToLowerWide(const char16_t* text, size_t length);
std::u16string ToLowerWide(const std::u16string& text);
std::u16string ToLowerWide(const char16_t* text);

/// Silent: an invalid sequence ends the conversion and the output keeps what came before it.
void Utf8ToUtf32(const std::string& text, std::vector<uint32_t>& r_codePoints);
void Utf32ToUtf8(const std::vector<uint32_t>& codePoints, std::string& r_text);

bool IsValidUtf8(const char* text, size_t length);

std::string Cp1250ToUtf8(const char* text, size_t length);
std::string Cp1250ToUtf8(const std::string& text);
std::string Cp1250ToUtf8(const char* text);
std::u16string Cp1250ToWide(const char* text, size_t length);
std::u16string Cp1250ToWide(const std::string& text);
std::u16string Cp1250ToWide(const char* text);

/// Keeps the low byte of every unit, unchecked.
std::string NarrowToLowBytes(const char16_t* text, size_t length);
std::string NarrowToLowBytes(const std::u16string& text);
std::string NarrowToLowBytes(const char16_t* text);

std::string TrimLeft(const std::string& text, const std::string& characters);
std::string TrimRight(const std::string& text, const std::string& characters);
std::string Trim(const std::string& text, const std::string& characters);
std::u16string TrimLeft(const std::u16string& text, const std::u16string& characters);
std::u16string TrimRight(const std::u16string& text, const std::u16string& characters);
std::u16string Trim(const std::u16string& text, const std::u16string& characters);

/// Cuts the text before the first delimiter off `r_text` (with that delimiter) and returns it.
std::string SplitFirst(std::string& r_text, const std::string& delimiters, bool trim);
std::u16string SplitFirst(std::u16string& r_text, const std::u16string& delimiters, bool trim);

/// The part after the last delimiter is always kept, even when empty and skipEmpty is set.
void Split(const std::string& text, std::vector<std::string>& out, const std::string& delimiters, bool trim,
           bool skipEmpty);
void Split(const std::u16string& text, std::vector<std::u16string>& out, const std::u16string& delimiters,
           bool trim, bool skipEmpty);

/// A null separator joins the parts with nothing between them.
void Join(std::string& out, const std::vector<std::string>& parts, const char* separator, bool trim);
void Join(std::u16string& out, const std::vector<std::u16string>& parts, const char16_t* separator,
          bool trim);

/// printf conventions of the original C runtime ("%I64d", 32-bit "%ld", wide "%ls" as UTF-8). The
/// result ends at the first zero character produced; a format the runtime rejects gives "".
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
void FormatV(std::string& out, const char* format, va_list args);
/// Wide printf: "%s" and "%c" take wide arguments, "%hs"/"%S" UTF-8 ones. A rejected format gives u"".
std::u16string FormatWide(const char16_t* format, ...);

/// "\\\\" becomes one backslash, "\\n" a line feed; every other backslash stays.
void UnescapeNewlines(std::string& r_text);
void UnescapeNewlines(std::u16string& r_text);

} // namespace Talon::Util
