#include "platform/Source/Utilities/NumberUtils.h"

#include "support/LogCapture.h"

#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <optional>

namespace Talon::Util
{
namespace
{

// The parse of a zero-terminated text: the value, or nothing when the parse failed. The output
// starts at a sentinel so that a failed parse can be seen to leave it untouched.
template <typename T, typename Parser> std::optional<T> Parse(Parser parser, const char* text, T sentinel)
{
    T value = sentinel;
    if (parser(text, std::strlen(text), value))
        return value;
    EXPECT_EQ(value, sentinel) << "a failed parse changed the output for \"" << text << "\"";
    return std::nullopt;
}

std::optional<bool> ParseBool(const char* text)
{
    const auto withTrue = Parse(TryParseBool, text, true);
    EXPECT_EQ(withTrue, Parse(TryParseBool, text, false));
    return withTrue;
}

TEST(NumberUtils, ParsesBooleansByPrefix)
{
    for (const char* text : {"true", "TRUE", "True", "t", "tru", "1", ""})
        EXPECT_EQ(ParseBool(text), true) << text;
    for (const char* text : {"false", "F", "fals", "0", "FaLsE"})
        EXPECT_EQ(ParseBool(text), false) << text;
    for (const char* text : {"yes", "10", "2", "truex", "-1", "00", "falsey", " true"})
        EXPECT_EQ(ParseBool(text), std::nullopt) << text;
    // Only the given length is compared.
    bool value = false;
    EXPECT_TRUE(TryParseBool("trash", 2, value));
    EXPECT_TRUE(value);
}

struct IntCase
{
    const char* text;
    std::optional<int64_t> value;
};

TEST(NumberUtils, ParsesIntegers)
{
    const IntCase cases[] = {
        {"42", 42},
        {"-17", -17},
        {" 42", 42},
        {"\t\n+42", 42},
        {"42abc", 42},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"0x1F", 31},
        {"0X1f", 31},
        {"0xZZ", 0},
        {"0x", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483648LL},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"000000000000000000042", 4},
        {"0xFFFFFFFF", -1},
        {"0x123456789", 0x23456789},
    };
    for (const IntCase& c : cases)
    {
        const std::optional<int32_t> expected =
            c.value ? std::optional<int32_t>(static_cast<int32_t>(*c.value)) : std::nullopt;
        EXPECT_EQ(Parse(TryParseInt, c.text, int32_t{-99}), expected) << c.text;
    }
}

TEST(NumberUtils, ParsesSixtyFourBitIntegers)
{
    const IntCase cases[] = {
        {"9223372036854775807", std::numeric_limits<int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<int64_t>::min()},
        {"9223372036854775808", std::nullopt},
        {"-9223372036854775809", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"4294967296", 4294967296LL},
        {"0x7FFFFFFFFFFFFFFF", std::numeric_limits<int64_t>::max()},
        {"0xFFFFFFFFFFFFFFFF", -1},
        {"0x1FFFFFFFFFFFFFFFF", -1},
        {"  -12x", -12},
        {"zz", 0},
    };
    for (const IntCase& c : cases)
        EXPECT_EQ(Parse(TryParseInt64, c.text, int64_t{-99}), c.value) << c.text;
}

TEST(NumberUtils, IntegerParsersReadNoFurtherThanTheLength)
{
    // No terminator: the parsers must stop at the count (AddressSanitizer watches the heap copy).
    const std::string digits = "123456789012345678901234567890";
    const std::unique_ptr<char[]> unterminated(new char[digits.size()]);
    std::memcpy(unterminated.get(), digits.data(), digits.size());
    int64_t value64 = 0;
    EXPECT_TRUE(TryParseInt64(unterminated.get(), 3, value64));
    EXPECT_EQ(value64, 123);
    EXPECT_FALSE(TryParseInt64(unterminated.get(), digits.size(), value64));
    int32_t value = 0;
    EXPECT_TRUE(TryParseInt(unterminated.get(), 5, value));
    EXPECT_EQ(value, 12345);

    const char hex[] = {'0', 'x', '4', '1', 'G'};
    EXPECT_TRUE(TryParseHex(hex, 4, value, true));
    EXPECT_EQ(value, 0x41);
    EXPECT_FALSE(TryParseHex(hex, 5, value, true));
    EXPECT_FALSE(TryParseHex(hex, 1, value, true));
    EXPECT_TRUE(TryParseInt(nullptr, 0, value));
    EXPECT_EQ(value, 0);
}

TEST(NumberUtils, ParsesHexadecimal)
{
    const auto withPrefix = [](const char* text, size_t length, int32_t& value)
    { return TryParseHex(text, length, value, true); };
    const auto withoutPrefix = [](const char* text, size_t length, int32_t& value)
    { return TryParseHex(text, length, value, false); };
    EXPECT_EQ(Parse<int32_t>(withPrefix, "0xFFFFFFFF", 5), -1);
    EXPECT_EQ(Parse<int32_t>(withPrefix, "0x123456789", 5), 0x23456789);
    EXPECT_EQ(Parse<int32_t>(withPrefix, "0xaBcD", 5), 0xABCD);
    EXPECT_EQ(Parse<int32_t>(withPrefix, "0x12G", 5), std::nullopt);
    EXPECT_EQ(Parse<int32_t>(withPrefix, "0x", 5), std::nullopt);
    EXPECT_EQ(Parse<int32_t>(withPrefix, "x41", 5), std::nullopt);
    EXPECT_EQ(Parse<int32_t>(withPrefix, "0x 1", 5), std::nullopt);
    EXPECT_EQ(Parse<int32_t>(withoutPrefix, "x41", 5), 65);
    EXPECT_EQ(Parse<int32_t>(withoutPrefix, "X9", 5), 9);
    EXPECT_EQ(Parse<int32_t>(withoutPrefix, "41", 5), std::nullopt);
    EXPECT_EQ(Parse<int32_t>(withoutPrefix, "x", 5), std::nullopt);
    EXPECT_EQ(Parse<int32_t>(withoutPrefix, "0x41", 5), std::nullopt);

    const auto wide = [](const char* text, size_t length, int64_t& value)
    { return TryParseHex64(text, length, value, true); };
    EXPECT_EQ(Parse<int64_t>(wide, "0x123456789", 5), 0x123456789LL);
    EXPECT_EQ(Parse<int64_t>(wide, "0x10000000000000001", 5), 1);
    EXPECT_EQ(Parse<int64_t>(wide, "0x-1", 5), std::nullopt);
}

TEST(NumberUtils, ParsesFloatingPoint)
{
    EXPECT_EQ(Parse(TryParseFloat, "1.5", -9.0f), 1.5f);
    EXPECT_EQ(Parse(TryParseFloat, "-2e3", -9.0f), -2000.0f);
    EXPECT_EQ(Parse(TryParseFloat, "  .25xyz", -9.0f), 0.25f);
    EXPECT_EQ(Parse(TryParseFloat, "abc", -9.0f), 0.0f);
    EXPECT_EQ(Parse(TryParseFloat, "1e", -9.0f), 1.0f);
    EXPECT_EQ(Parse(TryParseFloat, "3e+", -9.0f), 3.0f);
    EXPECT_EQ(Parse(TryParseFloat, "1e39", -9.0f), std::nullopt);
    EXPECT_EQ(Parse(TryParseFloat, "-1e39", -9.0f), std::nullopt);
    EXPECT_EQ(Parse(TryParseFloat, "1e-50", -9.0f), std::nullopt);
    // Only the decimal form: no infinities, NaNs or hexadecimal floats.
    EXPECT_EQ(Parse(TryParseFloat, "inf", -9.0f), 0.0f);
    EXPECT_EQ(Parse(TryParseFloat, "nan", -9.0f), 0.0f);
    EXPECT_EQ(Parse(TryParseFloat, "0x1p4", -9.0f), 0.0f);

    EXPECT_EQ(Parse(TryParseDouble, "1e39", -9.0), 1e39);
    EXPECT_EQ(Parse(TryParseDouble, "-1.25E-2", -9.0), -0.0125);
    EXPECT_EQ(Parse(TryParseDouble, "1e309", -9.0), std::nullopt);
    EXPECT_EQ(Parse(TryParseDouble, "1e-400", -9.0), std::nullopt);

    // The length is not used: the text is read to its terminator.
    double value = 0;
    EXPECT_TRUE(TryParseDouble("12.5", 1, value));
    EXPECT_EQ(value, 12.5);
}

TEST(NumberUtils, ParsesStrings)
{
    std::string text;
    EXPECT_TRUE(TryParseString("abcdef", 3, text));
    EXPECT_EQ(text, "abc");
    EXPECT_TRUE(TryParseString(nullptr, 0, text));
    EXPECT_EQ(text, "");
    std::u16string wide;
    EXPECT_TRUE(TryParseWideString("\xC3\xA9x", 3, wide));
    EXPECT_EQ(wide, u"\u00E9x");

    // Even invalid UTF-8 succeeds, with what converted before it.
    Talon::Testing::LogCapture capture;
    EXPECT_TRUE(TryParseWideString("a\xFF", 2, wide));
    EXPECT_EQ(wide, u"a");
    EXPECT_EQ(capture.Lines('e').size(), 1u);
}

TEST(NumberUtils, FormatsNumbers)
{
    EXPECT_EQ(BoolToString(false), "false");
    EXPECT_EQ(BoolToString(true), "true");
    EXPECT_EQ(IntToString(std::numeric_limits<int32_t>::min()), "-2147483648");
    EXPECT_EQ(UIntToString(std::numeric_limits<uint32_t>::max()), "4294967295");
    EXPECT_EQ(LongToString(-7), "-7");
    EXPECT_EQ(ULongToString(4000000000u), "4000000000");
    EXPECT_EQ(Int64ToString(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(UInt64ToString(std::numeric_limits<uint64_t>::max()), "18446744073709551615");
    EXPECT_EQ(FloatToString(0.1f), "0.1");
    EXPECT_EQ(FloatToString(1234567.0f), "1.23457e+06");
    EXPECT_EQ(FloatToString(-0.5f), "-0.5");
    EXPECT_EQ(DoubleToString(1e-5), "1e-05");
    EXPECT_EQ(DoubleToString(-1.7976931348623157e308), "-1.79769e+308");
    EXPECT_EQ(DoubleToString(100000.0), "100000");
}

TEST(NumberUtils, SwapsByteOrderInPlace)
{
    uint16_t value16 = 0x1234;
    SwapBytes16(&value16);
    EXPECT_EQ(value16, 0x3412);
    uint32_t value32 = 0x12345678;
    SwapBytes32(&value32);
    EXPECT_EQ(value32, 0x78563412u);
    uint64_t value64 = 0x0102030405060708ULL;
    SwapBytes64(&value64);
    EXPECT_EQ(value64, 0x0807060504030201ULL);

    unsigned char bytes[9] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    SwapBytes64(bytes + 1);
    const unsigned char expected[9] = {0, 8, 7, 6, 5, 4, 3, 2, 1};
    EXPECT_EQ(std::memcmp(bytes, expected, sizeof bytes), 0);
}

} // namespace
} // namespace Talon::Util
