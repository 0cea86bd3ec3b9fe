#include "platform/Source/Utilities/NumberUtils.h"

#include "layer/crt/Ascii.h"
#include "platform/Source/Utilities/Encoding.h"
#include "platform/Source/Utilities/StringUtils.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <type_traits>

namespace Talon::Util
{
namespace
{

constexpr size_t kMaxDecimalCharacters = 20;

// strnicmp against a zero-terminated word: the text may stop early (a prefix matches) but
// must not run past the word.
bool MatchesPrefixOf(const char* text, size_t length, const char* word, bool ignoreCase)
{
    const size_t wordLength = std::strlen(word);
    for (size_t i = 0; i < length; ++i)
    {
        const char expected = i < wordLength ? word[i] : '\0';
        const char actual = ignoreCase ? Layer::Crt::AsciiToLower(text[i]) : text[i];
        if (actual != expected)
            return false;
        if (actual == '\0')
            return true;
    }
    return true;
}

template <typename T> bool ParseHex(const char* text, size_t length, T& r_value, bool prefix)
{
    using Unsigned = std::make_unsigned_t<T>;
    const size_t digitsStart = prefix ? 2 : 1;
    if (length <= digitsStart)
        return false;
    const bool hasPrefix =
        prefix ? text[0] == '0' && (text[1] == 'x' || text[1] == 'X') : text[0] == 'x' || text[0] == 'X';
    if (!hasPrefix)
        return false;
    Unsigned value = 0;
    for (size_t i = digitsStart; i < length; ++i)
    {
        const int digit = HexDigitValue(text[i]);
        if (digit < 0)
            return false;
        value = static_cast<Unsigned>(value << 4) | static_cast<Unsigned>(digit);
    }
    r_value = static_cast<T>(value);
    return true;
}

// atoi rules on a zero-filled copy of at most the first 20 characters; false when the value
// does not fit 64 bits.
bool ParseDecimal(const char* text, size_t length, int64_t& r_value)
{
    char buffer[kMaxDecimalCharacters + 1] = {};
    for (size_t i = 0; i < length && i < kMaxDecimalCharacters; ++i)
        buffer[i] = text[i];
    const char* p = buffer;
    while (Layer::Crt::AsciiIsSpace(*p))
        ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    const uint64_t limit = negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
    uint64_t magnitude = 0;
    for (; Layer::Crt::AsciiIsDigit(*p); ++p)
    {
        const auto digit = static_cast<uint64_t>(*p - '0');
        if (magnitude > (limit - digit) / 10)
            return false;
        magnitude = magnitude * 10 + digit;
    }
    r_value = static_cast<int64_t>(negative ? 0 - magnitude : magnitude);
    return true;
}

// The longest prefix in the C library's decimal form: white space, sign, digits with an
// optional point, and an exponent when digits follow its e or E.
std::string DecimalNumberPrefix(const char* text)
{
    const char* p = text;
    while (Layer::Crt::AsciiIsSpace(*p))
        ++p;
    if (*p == '+' || *p == '-')
        ++p;
    bool anyDigit = false;
    for (; Layer::Crt::AsciiIsDigit(*p); ++p)
        anyDigit = true;
    if (*p == '.')
        for (++p; Layer::Crt::AsciiIsDigit(*p); ++p)
            anyDigit = true;
    if (!anyDigit)
        return "0";
    if (*p != 'e' && *p != 'E')
        return std::string(text, p);
    const char* exponent = p + 1;
    if (*exponent == '+' || *exponent == '-')
        ++exponent;
    if (!Layer::Crt::AsciiIsDigit(*exponent))
        return std::string(text, p);
    p = exponent;
    while (Layer::Crt::AsciiIsDigit(*p))
        ++p;
    return std::string(text, p);
}

template <typename T> bool ParseFloatingPoint(const char* text, T& r_value)
{
    const std::string number = DecimalNumberPrefix(text);
    errno = 0;
    T value{};
    if constexpr (std::is_same_v<T, float>)
        value = std::strtof(number.c_str(), nullptr);
    else
        value = std::strtod(number.c_str(), nullptr);
    if (errno == ERANGE)
        return false;
    r_value = value;
    return true;
}

template <typename T> std::string Print(const char* format, T value)
{
    char buffer[32];
    const int length = std::snprintf(buffer, sizeof buffer, format, value);
    return std::string(buffer, static_cast<size_t>(length));
}

template <typename T> void SwapBytes(void* value)
{
    T bits;
    std::memcpy(&bits, value, sizeof bits);
    if constexpr (sizeof(T) == 2)
        bits = __builtin_bswap16(bits);
    else if constexpr (sizeof(T) == 4)
        bits = __builtin_bswap32(bits);
    else
        bits = __builtin_bswap64(bits);
    std::memcpy(value, &bits, sizeof bits);
}

} // namespace

bool TryParseBool(const char* text, size_t length, bool& r_value)
{
    if (MatchesPrefixOf(text, length, "true", true) || MatchesPrefixOf(text, length, "1", false))
    {
        r_value = true;
        return true;
    }
    if (MatchesPrefixOf(text, length, "false", true) || MatchesPrefixOf(text, length, "0", false))
    {
        r_value = false;
        return true;
    }
    return false;
}

bool TryParseInt(const char* text, size_t length, int32_t& r_value)
{
    if (TryParseHex(text, length, r_value, true))
        return true;
    int64_t value = 0;
    if (!ParseDecimal(text, length, value) || value < std::numeric_limits<int32_t>::min() ||
        value > std::numeric_limits<int32_t>::max())
        return false;
    r_value = static_cast<int32_t>(value);
    return true;
}

bool TryParseInt64(const char* text, size_t length, int64_t& r_value)
{
    if (TryParseHex64(text, length, r_value, true))
        return true;
    return ParseDecimal(text, length, r_value);
}

bool TryParseHex(const char* text, size_t length, int32_t& r_value, bool prefix)
{
    return ParseHex(text, length, r_value, prefix);
}

bool TryParseHex64(const char* text, size_t length, int64_t& r_value, bool prefix)
{
    return ParseHex(text, length, r_value, prefix);
}

bool TryParseFloat(const char* text, size_t, float& r_value)
{
    return ParseFloatingPoint(text, r_value);
}

bool TryParseDouble(const char* text, size_t, double& r_value)
{
    return ParseFloatingPoint(text, r_value);
}

bool TryParseString(const char* text, size_t length, std::string& r_value)
{
    if (length == 0)
        r_value.clear();
    else
        r_value.assign(text, length);
    return true;
}

bool TryParseWideString(const char* text, size_t length, std::u16string& r_value)
{
    r_value = ToWideString(text, length);
    return true;
}

std::string BoolToString(bool value)
{
    return value ? "true" : "false";
}

std::string IntToString(int32_t value)
{
    return Print("%d", value);
}

std::string UIntToString(uint32_t value)
{
    return Print("%u", value);
}

std::string LongToString(int32_t value)
{
    return Print("%d", value);
}

std::string ULongToString(uint32_t value)
{
    return Print("%u", value);
}

std::string Int64ToString(int64_t value)
{
    return Print("%" PRId64, value);
}

std::string UInt64ToString(uint64_t value)
{
    return Print("%" PRIu64, value);
}

std::string FloatToString(float value)
{
    return Print("%g", static_cast<double>(value));
}

std::string DoubleToString(double value)
{
    return Print("%g", value);
}

void SwapBytes16(void* value)
{
    SwapBytes<uint16_t>(value);
}

void SwapBytes32(void* value)
{
    SwapBytes<uint32_t>(value);
}

void SwapBytes64(void* value)
{
    SwapBytes<uint64_t>(value);
}

} // namespace Talon::Util
