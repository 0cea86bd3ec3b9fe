#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Lenient parsers of one shape (text, length, output) and the matching text forms. A parser
// that fails leaves its output untouched; none of them logs. The integer and hex parsers read
// no further than the length; the floating-point parsers read zero-terminated text.
namespace Talon::Util
{

/// Every prefix of "true"/"false" (any case) and "1"/"0"; an empty text is true.
bool TryParseBool(const char* text, size_t length, bool& r_value);
/// Hex with a "0x" prefix, else atoi rules on the first 20 characters (no digits gives 0).
/// Fails only on a value out of range.
bool TryParseInt(const char* text, size_t length, int32_t& r_value);
bool TryParseInt64(const char* text, size_t length, int64_t& r_value);
/// "0x1F" with the prefix flag, "x1F" (the tail of an XML "&#x1F;") without. Too many digits
/// wrap around rather than fail.
bool TryParseHex(const char* text, size_t length, int32_t& r_value, bool prefix);
bool TryParseHex64(const char* text, size_t length, int64_t& r_value, bool prefix);
/// Decimal only (no "inf", "nan" or hex floats); fails only on overflow or underflow.
bool TryParseFloat(const char* text, size_t length, float& r_value);
bool TryParseDouble(const char* text, size_t length, double& r_value);
bool TryParseString(const char* text, size_t length, std::string& r_value);
bool TryParseWideString(const char* text, size_t length, std::u16string& r_value);

std::string BoolToString(bool value);
std::string IntToString(int32_t value);
std::string UIntToString(uint32_t value);
/// "long" was 32 bits where the engine's data was written.
std::string LongToString(int32_t value);
std::string ULongToString(uint32_t value);
std::string Int64ToString(int64_t value);
std::string UInt64ToString(uint64_t value);
/// "%g": six significant digits, two-digit exponents ("1.23457e+06").
std::string FloatToString(float value);
std::string DoubleToString(double value);

/// Reverse the byte order of the value in place; the pointer need not be aligned.
void SwapBytes16(void* value);
void SwapBytes32(void* value);
void SwapBytes64(void* value);

} // namespace Talon::Util
