#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>

// Text helpers of the engine namespace. They keep no state, never log and fail by answering a
// neutral value (0, false, an empty text). The case helpers touch only the ASCII letters; the
// UTF-8 helpers step over sequences by their lead byte without validating them.

namespace Talon
{

/// Replaces the target's content by the formatted text, however long it is.
void FormatInto(std::string& r_target, const char* format, ...) __attribute__((format(printf, 2, 3)));
void FormatIntoV(std::string& r_target, const char* format, va_list args);
/// The formatted text as a new string.
std::string FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatStringV(const char* format, va_list args);

/// "%d".
std::string IntToString(int value);
void IntToString(int value, std::string& r_out);
/// "%g": six significant digits, the exponent form below 1e-4 and from 1e6 on.
std::string DoubleToString(double value);
void DoubleToString(double value, std::string& r_out);
/// "%g" of the value widened to double.
std::string FloatToString(float value);
/// "1" or "0" (the form property texts use; Util::BoolToString writes "true" or "false").
std::string BoolToString(bool value);
void BoolToString(bool value, std::string& r_out);

/// As atoi reads it: leading white space, a sign, decimal digits up to the first other character;
/// 0 when no digit comes first. A value beyond the 32-bit range stops at INT_MIN or INT_MAX.
int StringToInt(const char* text);
int StringToInt(const std::string& text);
/// The 32-bit value of StringToInt, sign-extended (the text is not read as a 64-bit number).
int64_t StringToInt64(const char* text);
int64_t StringToInt64(const std::string& text);
/// As atof reads it.
float StringToFloat(const char* text);
float StringToFloat(const std::string& text);
double StringToDouble(const char* text);
double StringToDouble(const std::string& text);
/// True exactly for "1" and for "true" in any letter case; blanks around them make it false.
bool StringToBool(const std::string& text);
/// True when the first character is '1', 'T' or 't'.
bool CharToBool(const char* text);

/// Folded first byte minus folded second byte at the first difference (bytes read as 0 to 255,
/// only A to Z folded); 0 when the texts are equal ignoring ASCII case.
int StrICmp(const char* first, const char* second);
bool StrEqualsIgnoreCase(const char* first, const char* second);
/// Compares the character data as C texts, so the comparison stops at an embedded zero byte.
bool EqualsIgnoreCase(const std::string& first, const std::string& second);
/// Folds a to z (or A to Z) up to the first zero byte; every other byte stays.
void ToUpperInPlace(std::string& r_text);
void ToLowerInPlace(std::string& r_text);
bool StartsWith(const std::string& text, const std::string& prefix);
bool EndsWith(const std::string& text, const std::string& suffix);
/// Replaces left to right; a replacement that contains the search text is not searched again.
/// An empty search text leaves the text unchanged.
void ReplaceAll(std::string& r_text, const std::string& search, const std::string& replacement);
/// Replaces every character of the text that is one of the given characters.
void ReplaceAnyOf(std::string& r_text, const std::string& characters, const std::string& replacement);

// Positions and counts below are in code points. A lead byte announces its sequence length
// (0xxxxxxx 1, 110xxxxx 2, 1110xxxx 3, 11110xxx 4); any other byte is a code point of its own, and a
// sequence cut off by the end of the text is one code point that ends the text.
uint32_t Utf8Length(const std::string& text);
/// Empty when start is not below the length; the count is cut to what the text holds.
std::string Utf8Substr(const std::string& text, uint32_t start, uint32_t count);
/// Positions past the end are taken as the end.
void Utf8EraseRange(std::string& r_text, uint32_t start, uint32_t count);
/// Inserts the encoding of the (unvalidated) code point before the one at the position, or at the
/// end when the text is shorter.
void Utf8InsertCodePoint(std::string& r_text, uint32_t position, uint32_t codePoint);

} // namespace Talon
