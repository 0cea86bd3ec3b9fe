#include "core/Source/StringHelpers.h"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace Talon
{
namespace
{

std::string FormatViaList(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatViaList(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string result = FormatStringV(format, args);
    va_end(args);
    return result;
}

TEST(StringHelpersFormat, ReturnsTheCompleteTextAroundTheScratchSize)
{
    for (int length : {0, 1, 1023, 1024, 1025, 5000})
    {
        const std::string padding(static_cast<size_t>(length), 'x');
        EXPECT_EQ(FormatString("%s", padding.c_str()), padding) << length;
        EXPECT_EQ(FormatViaList("%s", padding.c_str()), padding) << length;
    }
}

TEST(StringHelpersFormat, FormatIntoReplacesTheTargetsContent)
{
    std::string target = "old content that is longer";
    FormatInto(target, "%d-%s", 7, "x");
    EXPECT_EQ(target, "7-x");

    FormatInto(target, "%s", std::string(3000, 'y').c_str());
    EXPECT_EQ(target, std::string(3000, 'y'));
}

TEST(StringHelpersNumbers, WriteTheirPrintfForms)
{
    EXPECT_EQ(IntToString(-7), "-7");
    EXPECT_EQ(IntToString(INT_MIN), "-2147483648");
    EXPECT_EQ(DoubleToString(0.5), "0.5");
    EXPECT_EQ(DoubleToString(0.0001), "0.0001");
    EXPECT_EQ(DoubleToString(123456.0), "123456");
    EXPECT_EQ(FloatToString(0.1f), "0.1");
    EXPECT_EQ(BoolToString(true), "1");
    EXPECT_EQ(BoolToString(false), "0");
}

TEST(StringHelpersNumbers, SwitchToTheExponentFormOutsideTheSixDigitRange)
{
    // The C runtime layer writes two exponent digits.
    EXPECT_EQ(DoubleToString(1234567.0), "1.23457e+06");
    EXPECT_EQ(DoubleToString(0.00001), "1e-05");
    EXPECT_EQ(FloatToString(1e7f), "1e+07");
    // What "%g" gives for infinities is read back by the readers.
    EXPECT_TRUE(std::isinf(StringToDouble(DoubleToString(HUGE_VAL))));
}

TEST(StringHelpersNumbers, OverloadsWritingIntoAStringReplaceItsContent)
{
    std::string out = "previous";
    IntToString(42, out);
    EXPECT_EQ(out, "42");
    DoubleToString(2.5, out);
    EXPECT_EQ(out, "2.5");
    BoolToString(true, out);
    EXPECT_EQ(out, "1");
}

TEST(StringHelpersParse, StringToIntReadsLikeAtoi)
{
    const struct
    {
        const char* text;
        int expected;
    } cases[] = {
        {"  -12abc", -12},
        {"abc", 0},
        {"", 0},
        {"+5", 5},
        {"\t\n 9", 9},
        {"- 3", 0},
        {"0x1F", 0},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        // Out of range stops at the nearest limit instead of wrapping.
        {"2147483648", INT_MAX},
        {"-2147483649", INT_MIN},
        {"99999999999999999999999", INT_MAX},
        {"-99999999999999999999999", INT_MIN},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(StringToInt(c.text), c.expected) << '"' << c.text << '"';
        EXPECT_EQ(StringToInt(std::string(c.text)), c.expected) << '"' << c.text << '"';
    }
}

TEST(StringHelpersParse, StringToInt64SignExtendsTheThirtyTwoBitValue)
{
    EXPECT_EQ(StringToInt64("-1"), int64_t{-1});
    EXPECT_EQ(StringToInt64(std::string("4294967296")), int64_t{INT_MAX});
    EXPECT_EQ(StringToInt64("123"), int64_t{123});
}

TEST(StringHelpersParse, FloatsReadLikeAtof)
{
    EXPECT_DOUBLE_EQ(StringToDouble(" 1.5e2x"), 150.0);
    EXPECT_DOUBLE_EQ(StringToDouble("abc"), 0.0);
    EXPECT_DOUBLE_EQ(StringToDouble(std::string("-0.25")), -0.25);
    EXPECT_FLOAT_EQ(StringToFloat("0.1"), 0.1f);
    EXPECT_FLOAT_EQ(StringToFloat(std::string("3")), 3.0f);
    EXPECT_TRUE(std::isinf(StringToFloat("1e39")));
}

TEST(StringHelpersParse, StringToBoolAcceptsOnlyOneAndTrue)
{
    for (const char* text : {"1", "true", "TRUE", "tRuE"})
        EXPECT_TRUE(StringToBool(text)) << text;
    for (const char* text : {"0", "false", "yes", "11", "", " true", "true ", "1 ", "t"})
        EXPECT_FALSE(StringToBool(text)) << '"' << text << '"';
    EXPECT_FALSE(StringToBool(std::string("true\0x", 6)));
}

TEST(StringHelpersParse, CharToBoolLooksAtTheFirstCharacter)
{
    for (const char* text : {"t", "True", "1", "1x", "T"})
        EXPECT_TRUE(CharToBool(text)) << text;
    for (const char* text : {"0", "f", "", " 1", "yes"})
        EXPECT_FALSE(CharToBool(text)) << '"' << text << '"';
}

TEST(StringHelpersCase, StrICmpFoldsOnlyAsciiLetters)
{
    EXPECT_EQ(StrICmp("Apple", "apple"), 0);
    EXPECT_EQ(StrICmp("a", "B"), 'a' - 'b');
    EXPECT_LT(StrICmp("", "x"), 0);
    EXPECT_GT(StrICmp("x", ""), 0);
    EXPECT_EQ(StrICmp("abc", "ab"), 'c');
    // Bytes above 127 compare unchanged, as values 0 to 255.
    EXPECT_EQ(StrICmp("\xC3\x80", "\xC3\xA0"), 0x80 - 0xA0);
    EXPECT_GT(StrICmp("\xFF", "a"), 0);
    // '[' lies between the upper- and lower-case letters: folding makes it compare below 'a'.
    EXPECT_LT(StrICmp("[", "A"), 0);
}

TEST(StringHelpersCase, EqualityHelpersFollowStrICmp)
{
    EXPECT_TRUE(StrEqualsIgnoreCase("MiXeD", "mixed"));
    EXPECT_FALSE(StrEqualsIgnoreCase("mixed", "mixes"));
    EXPECT_TRUE(EqualsIgnoreCase("Hello", "hELLO"));
    EXPECT_FALSE(EqualsIgnoreCase("Hello", "Hello!"));
    // The character data is compared as C text, so it ends at an embedded zero byte.
    EXPECT_TRUE(EqualsIgnoreCase(std::string("ab\0x", 4), std::string("AB\0y", 4)));
}

TEST(StringHelpersCase, InPlaceFoldingChangesOnlyAsciiLettersUpToAZeroByte)
{
    std::string text = "stra\xC3\x9F"
                       "e \xC3\xA0-Zz";
    ToUpperInPlace(text);
    EXPECT_EQ(text, "STRA\xC3\x9F"
                    "E \xC3\xA0-ZZ");
    ToLowerInPlace(text);
    EXPECT_EQ(text, "stra\xC3\x9F"
                    "e \xC3\xA0-zz");

    std::string withZero("ab\0cd", 5);
    ToUpperInPlace(withZero);
    EXPECT_EQ(withZero, std::string("AB\0cd", 5));
    std::string upperWithZero("AB\0CD", 5);
    ToLowerInPlace(upperWithZero);
    EXPECT_EQ(upperWithZero, std::string("ab\0CD", 5));
}

TEST(StringHelpersAffix, StartsWithAndEndsWith)
{
    EXPECT_TRUE(StartsWith("abc", ""));
    EXPECT_TRUE(StartsWith("abc", "ab"));
    EXPECT_TRUE(StartsWith("abc", "abc"));
    EXPECT_FALSE(StartsWith("abc", "abcd"));
    EXPECT_FALSE(StartsWith("abc", "b"));
    EXPECT_FALSE(StartsWith("", "a"));

    EXPECT_TRUE(EndsWith("abc", ""));
    EXPECT_TRUE(EndsWith("", ""));
    EXPECT_TRUE(EndsWith("abcabc", "abc"));
    EXPECT_TRUE(EndsWith("file.png", ".png"));
    EXPECT_FALSE(EndsWith("c", "abc"));
    EXPECT_FALSE(EndsWith("abcab", "abc"));
}

TEST(StringHelpersReplace, ReplaceAllDoesNotRescanTheReplacement)
{
    const struct
    {
        const char* text;
        const char* search;
        const char* replacement;
        const char* expected;
    } cases[] = {
        {"aaa", "a", "aa", "aaaaaa"}, {"abc", "", "x", "abc"},
        {"a.b.c", ".", "", "abc"},    {"abab", "ab", "b", "bb"},
        {"xyz", "q", "r", "xyz"},     {"", "a", "b", ""},
        {"aaaa", "aa", "a", "aa"},    {"one two", "two", "three", "one three"},
    };
    for (const auto& c : cases)
    {
        std::string text = c.text;
        ReplaceAll(text, c.search, c.replacement);
        EXPECT_EQ(text, c.expected) << c.text << " / " << c.search << " / " << c.replacement;
    }
}

TEST(StringHelpersReplace, ReplaceAnyOfReplacesEachCharacterOfTheSet)
{
    std::string text = "a.b/c";
    ReplaceAnyOf(text, "./", "_");
    EXPECT_EQ(text, "a_b_c");

    std::string deleted = "a.b/c";
    ReplaceAnyOf(deleted, "./", "");
    EXPECT_EQ(deleted, "abc");

    // A replacement made of set characters is not replaced again.
    std::string grown = "a.b";
    ReplaceAnyOf(grown, ".", "..");
    EXPECT_EQ(grown, "a..b");

    std::string untouched = "abc";
    ReplaceAnyOf(untouched, "", "_");
    EXPECT_EQ(untouched, "abc");
}

// One character each of one, two, three and four bytes.
const std::string kMixed = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";

TEST(StringHelpersUtf8, LengthCountsCodePointsByTheirLeadBytes)
{
    EXPECT_EQ(Utf8Length(""), 0u);
    EXPECT_EQ(Utf8Length(kMixed), 4u);
    // Continuation bytes and 0xF8 to 0xFF stand alone.
    EXPECT_EQ(Utf8Length("\x80\xBF\xF8\xFF"), 4u);
    // A sequence cut off by the end is one code point.
    EXPECT_EQ(Utf8Length("ab\xE2\x82"), 3u);
    EXPECT_EQ(Utf8Length("\xF0"), 1u);
}

TEST(StringHelpersUtf8, SubstrTakesCodePoints)
{
    EXPECT_EQ(Utf8Substr(kMixed, 1, 2), "\xC3\xA9\xE2\x82\xAC");
    EXPECT_EQ(Utf8Substr(kMixed, 4, 1), "");
    EXPECT_EQ(Utf8Substr(kMixed, 3, 10), "\xF0\x9F\x98\x80");
    EXPECT_EQ(Utf8Substr(kMixed, 0, 0), "");
    EXPECT_EQ(Utf8Substr(kMixed, 0, UINT32_MAX), kMixed);
    EXPECT_EQ(Utf8Substr(kMixed, UINT32_MAX, UINT32_MAX), "");
    EXPECT_EQ(Utf8Substr("ab\xE2\x82", 2, 1), "\xE2\x82");
}

TEST(StringHelpersUtf8, EraseRangeRemovesWholeSequences)
{
    const struct
    {
        uint32_t start;
        uint32_t count;
        std::string expected;
    } cases[] = {
        {1, 1, "a\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {0, 4, ""},
        {2, 100, "a\xC3\xA9"},
        {4, 1, kMixed},
        {100, 1, kMixed},
        {1, 0, kMixed},
        {0, UINT32_MAX, ""},
    };
    for (const auto& c : cases)
    {
        std::string text = kMixed;
        Utf8EraseRange(text, c.start, c.count);
        EXPECT_EQ(text, c.expected) << c.start << "+" << c.count;
    }

    std::string cut = "ab\xE2\x82";
    Utf8EraseRange(cut, 2, 1);
    EXPECT_EQ(cut, "ab");
}

TEST(StringHelpersUtf8, InsertCodePointEncodesItsLength)
{
    const struct
    {
        uint32_t codePoint;
        std::string encoding;
    } cases[] = {
        {0x41, "A"},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0x20AC, "\xE2\x82\xAC"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x1F600, "\xF0\x9F\x98\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        // Not validated: surrogates and values beyond U+10FFFF are encoded by the same rule.
        {0xD800, "\xED\xA0\x80"},
        {0x1FFFFF, "\xF7\xBF\xBF\xBF"},
    };
    for (const auto& c : cases)
    {
        std::string text = "ab";
        Utf8InsertCodePoint(text, 1, c.codePoint);
        EXPECT_EQ(text, "a" + c.encoding + "b") << std::hex << c.codePoint;
    }
}

TEST(StringHelpersUtf8, InsertCodePointCountsPositionsInCodePoints)
{
    std::string text = kMixed;
    Utf8InsertCodePoint(text, 3, 'x');
    EXPECT_EQ(text, "a\xC3\xA9\xE2\x82\xACx\xF0\x9F\x98\x80");

    std::string end = "ab";
    Utf8InsertCodePoint(end, 99, 'c');
    EXPECT_EQ(end, "abc");

    std::string empty;
    Utf8InsertCodePoint(empty, 0, 0xE9);
    EXPECT_EQ(empty, "\xC3\xA9");
}

} // namespace
} // namespace Talon
