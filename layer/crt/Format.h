// Stands in for the printf family of the original (Microsoft) C runtime, so that formats read
// from data mean what they meant there:
// - length prefixes "%I64d", "%I32u", "%Id" (pointer sized, 64 bits), "%hhd", "%lld", "%jd",
//   "%zu", "%td"; "%ld"/"%lu"/"%lx" read a 32-bit int ("long" was 32 bits there); "%Lf"
//   reads a double (so was "long double");
// - "%s"/"%c" take the formatter's own kind of text, "%S"/"%C" the other kind, "h" forces
//   narrow and "l"/"w" wide; wide text is UTF-16 (char16_t) and narrow text UTF-8;
// - "%p" prints 16 upper-case hex digits.
// Limits: "%n" and positional arguments ("%1$d") are refused, as is an unknown conversion or a
// length prefix that does not belong to its conversion ("%Ld", "%hf", "%I64s"); floating-point
// text is glibc's ("%g" exponents have two digits, "inf"/"nan" spellings). A format checked by
// GCC's printf attribute cannot use "%ls" with char16_t text; formats from data can.
// Configuration: none. Dependencies: the C library's snprintf for the numeric conversions, the
// layer's Unicode helpers (utfcpp) for converting text between UTF-8 and UTF-16.
#pragma once

#include <cstdarg>
#include <cstddef>

namespace Talon::Layer::Crt
{

/// vsnprintf semantics: writes at most size - 1 characters and a terminating zero (when size
/// is not 0) and returns the length the whole text needs. A rejected format (unknown
/// conversion, "%n", text that cannot be converted between UTF-8 and UTF-16, a result longer
/// than INT_MAX) returns -1 and leaves the text formatted before the failing directive.
int VFormat(char* buffer, size_t size, const char* format, va_list args);
/// The wide form: counts and sizes are 16-bit units.
int VFormatWide(char16_t* buffer, size_t size, const char16_t* format, va_list args);

} // namespace Talon::Layer::Crt
