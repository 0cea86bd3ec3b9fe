#include "layer/crt/Format.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace Talon::Layer::Crt
{
namespace
{

// Formats the way data-driven callers do: no compile-time format checking, so the original
// runtime's own prefixes can be passed.
struct Result
{
    int length;
    std::string text;
};

Result Narrow(const char* format, ...)
{
    char buffer[512];
    va_list args;
    va_start(args, format);
    const int length = VFormat(buffer, sizeof buffer, format, args);
    va_end(args);
    return {length, buffer};
}

struct WideResult
{
    int length;
    std::u16string text;
};

WideResult Wide(const char16_t* format, ...)
{
    char16_t buffer[512];
    va_list args;
    va_start(args, format);
    const int length = VFormatWide(buffer, std::size(buffer), format, args);
    va_end(args);
    return {length, buffer};
}

int IntoBuffer(char* buffer, size_t size, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int length = VFormat(buffer, size, format, args);
    va_end(args);
    return length;
}

TEST(CrtFormat, UnderstandsTheMicrosoftIntegerPrefixes)
{
    EXPECT_EQ(Narrow("%I64d", INT64_MIN).text, "-9223372036854775808");
    EXPECT_EQ(Narrow("%I64u", UINT64_MAX).text, "18446744073709551615");
    EXPECT_EQ(Narrow("%I64x|%I64X", uint64_t{0xABCDEF0123}, uint64_t{0xABCDEF0123}).text,
              "abcdef0123|ABCDEF0123");
    EXPECT_EQ(Narrow("%I32d %I32u", -5, 0xFFFFFFFFu).text, "-5 4294967295");
    EXPECT_EQ(Narrow("%Iu", size_t{1} << 40).text, "1099511627776");
    EXPECT_EQ(Narrow("%lld %jd %zu %td", -1LL, INTMAX_MAX, SIZE_MAX, ptrdiff_t{-3}).text,
              "-1 9223372036854775807 18446744073709551615 -3");
}

TEST(CrtFormat, ReadsLongAsThirtyTwoBits)
{
    EXPECT_EQ(Narrow("%ld %lu %lx %d", -1, 0xFFFFFFFFu, 0xFFFFFFFFu, 7).text, "-1 4294967295 ffffffff 7");
    EXPECT_EQ(Narrow("%I64d then %ld", int64_t{1} << 40, 12).text, "1099511627776 then 12");
}

TEST(CrtFormat, NarrowsShortAndCharArguments)
{
    EXPECT_EQ(Narrow("%hhd %hhu %hd %hu", 0x1FF, 0x1FF, 0x18000, 0x12345).text, "-1 255 -32768 9029");
}

TEST(CrtFormat, IntegerFlagsWidthAndPrecisionMatchTheCLibrary)
{
    const char* formats[] = {"%d",     "%5d|",   "%-5d|",  "%+d",  "% d",   "%05d",  "%.3d",
                             "%8.3d",  "%i",     "%u",     "%o",   "%#o",   "%x",    "%#x",
                             "%X",     "%#X",    "%-#8x|", "%08d", "%+08d", "% 08d", "%-08d|",
                             "%#010x", "%08.3d", "%#08o",  "%012u"};
    const int values[] = {0, 7, 42, -42, INT_MIN, INT_MAX};
    for (const char* format : formats)
        for (const int value : values)
        {
            char expected[64];
            std::snprintf(expected, sizeof expected, format, value);
            EXPECT_EQ(Narrow(format, value).text, expected) << format << " of " << value;
        }
}

TEST(CrtFormat, FloatingPointMatchesTheCLibrary)
{
    const char* formats[] = {"%f",       "%.2f",    "%10.3e",  "%E",    "%g",      "%G",  "%-12g|",
                             "%+.0f",    "%#g",     "%012.4f", "%lf",   "%Lf",     "%a",  "%F",
                             "%+012.3e", "%-012g|", "%010a",   "%020f", "% 09.2f", "%09G"};
    const double values[] = {0.0, 1.5, -2.25e-5, 1234567.0, 1e300, 0.1, -INFINITY, NAN};
    for (const char* format : formats)
        for (const double value : values)
        {
            char expected[512];
            std::snprintf(expected, sizeof expected, format[1] == 'L' ? "%f" : format, value);
            EXPECT_EQ(Narrow(format, value).text, expected) << format << " of " << value;
        }
    EXPECT_EQ(Narrow("%g", 1234567.0).text, "1.23457e+06");
}

TEST(CrtFormat, TakesWidthAndPrecisionFromArguments)
{
    EXPECT_EQ(Narrow("[%*d]", 5, 42).text, "[   42]");
    EXPECT_EQ(Narrow("[%*d]", -5, 42).text, "[42   ]");
    EXPECT_EQ(Narrow("[%.*f]", 2, 3.14159).text, "[3.14]");
    EXPECT_EQ(Narrow("[%.*f]", -1, 1.5).text, "[1.500000]");
    EXPECT_EQ(Narrow("[%-*.*s]", 6, 2, "abcdef").text, "[ab    ]");
}

TEST(CrtFormat, FormatsNarrowStrings)
{
    EXPECT_EQ(Narrow("<%s>", "text").text, "<text>");
    EXPECT_EQ(Narrow("<%6s><%-6s>", "ab", "cd").text, "<    ab><cd    >");
    EXPECT_EQ(Narrow("<%.2s>", "abcdef").text, "<ab>");
    EXPECT_EQ(Narrow("<%s>", static_cast<const char*>(nullptr)).text, "<(null)>");
    EXPECT_EQ(Narrow("<%hs>", "h").text, "<h>");

    // With a precision the array need not be terminated.
    const char unterminated[3] = {'x', 'y', 'z'};
    EXPECT_EQ(Narrow("<%.3s>", unterminated).text, "<xyz>");
}

TEST(CrtFormat, ConvertsWideStringsToUtf8)
{
    const char16_t* text = u"\u00E9\u20AC\U0001F600";
    const std::string utf8 = "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
    EXPECT_EQ(Narrow("%ls", text).text, utf8);
    EXPECT_EQ(Narrow("%S", text).text, utf8);
    EXPECT_EQ(Narrow("%ws", text).text, utf8);
    EXPECT_EQ(Narrow("%ls", static_cast<const char16_t*>(nullptr)).text, "(null)");
    // The precision counts bytes and never splits a character.
    EXPECT_EQ(Narrow("<%.4ls>", text).text, "<\xC3\xA9>");
    const char16_t unterminated[2] = {u'a', u'b'};
    EXPECT_EQ(Narrow("<%.2ls>", unterminated).text, "<ab>");
}

TEST(CrtFormat, ReadsOtherTextNoFurtherThanThePrecisionAllows)
{
    // Unterminated heap arrays cut at the precision: the last unit starts a character that cannot
    // fit, so the rest of it must not be read (AddressSanitizer watches the bytes after them).
    const auto wide = std::make_unique<char16_t[]>(2);
    wide[0] = u'a';
    wide[1] = 0xD83D;
    EXPECT_EQ(Narrow("<%.2ls>", wide.get()).text, "<a>");
    EXPECT_EQ(Narrow("<%.4ls>", u"a\U0001F600").text, "<a>");
    EXPECT_EQ(Narrow("<%.5ls>", u"a\U0001F600").text, "<a\xF0\x9F\x98\x80>");

    const auto narrow = std::make_unique<char[]>(2);
    narrow[0] = 'a';
    narrow[1] = '\xF0';
    EXPECT_EQ(Wide(u"<%.2hs>", narrow.get()).text, u"<a>");
    EXPECT_EQ(Wide(u"<%.3hs>", "a\xF0\x9F\x98\x80").text, u"<a\U0001F600>");
}

TEST(CrtFormat, RefusesWideTextThatIsNotUtf16)
{
    const char16_t lone[] = {u'a', 0xD800, u'b', 0};
    const char16_t reversed[] = {0xDE00, 0xD83D, 0};
    const Result result = Narrow("ok %ls", lone);
    EXPECT_EQ(result.length, -1);
    EXPECT_EQ(result.text, "ok ");
    EXPECT_EQ(Narrow("%ls", reversed).length, -1);
    EXPECT_EQ(Narrow("%lc", 0xDC00).length, -1);
}

TEST(CrtFormat, FormatsCharacters)
{
    EXPECT_EQ(Narrow("%c%3c%-3c|", 'a', 'b', 'c').text, "a  bc  |");
    EXPECT_EQ(Narrow("%lc|%C|%wc", 0xE9, 0x20AC, 'w').text, "\xC3\xA9|\xE2\x82\xAC|w");

    char buffer[8] = "xxxxxxx";
    EXPECT_EQ(IntoBuffer(buffer, sizeof buffer, "a%cb", 0), 3);
    EXPECT_EQ(std::string(buffer, 3), std::string("a\0b", 3));
}

TEST(CrtFormat, PrintsPointersAsSixteenHexDigits)
{
    EXPECT_EQ(Narrow("%p", reinterpret_cast<void*>(0xBEEF)).text, "000000000000BEEF");
    EXPECT_EQ(Narrow("[%20p]", static_cast<void*>(nullptr)).text, "[    0000000000000000]");
}

TEST(CrtFormat, RefusesWhatTheRuntimeRefused)
{
    int count = 0;
    const char* refused[] = {"ab%ncd",          "ab%ycd", "ab%",     "ab%1$d",
                             "ab%Ld",           "ab%hf",  "ab%I64s", "ab%2147483648d",
                             "ab%.2147483648d", "ab%-"};
    for (const char* format : refused)
    {
        const Result result = Narrow(format, &count, 1);
        EXPECT_EQ(result.length, -1) << format;
        EXPECT_EQ(result.text, "ab") << format;
    }
    EXPECT_EQ(count, 0);
    EXPECT_EQ(IntoBuffer(nullptr, 0, nullptr), -1);
}

TEST(CrtFormat, CountsWhatDoesNotFit)
{
    char buffer[5] = "xxxx";
    EXPECT_EQ(IntoBuffer(buffer, sizeof buffer, "hello %s", "world"), 11);
    EXPECT_STREQ(buffer, "hell");
    EXPECT_EQ(IntoBuffer(buffer, sizeof buffer, "%20d|%-20s|", 1, "x"), 42);
    EXPECT_STREQ(buffer, "    ");
    EXPECT_EQ(IntoBuffer(nullptr, 0, "%d and %s", 12345, "more"), 14);
    // A huge width is counted, not built.
    EXPECT_EQ(IntoBuffer(buffer, sizeof buffer, "%2147483647d", 5), INT_MAX);
    EXPECT_STREQ(buffer, "    ");
    EXPECT_EQ(IntoBuffer(buffer, sizeof buffer, "%2147483647d%d", 5, 6), -1);
    EXPECT_EQ(IntoBuffer(buffer, 1, "abc"), 3);
    EXPECT_STREQ(buffer, "");
}

TEST(CrtFormat, CopiesLiteralTextAndPercentSigns)
{
    EXPECT_EQ(Narrow("100%% sure").text, "100% sure");
    EXPECT_EQ(Narrow("").length, 0);
    EXPECT_EQ(Narrow("\xC3\xA9t\xC3\xA9").text, "\xC3\xA9t\xC3\xA9");
}

TEST(CrtFormatWide, TakesWideArgumentsForLowerCaseConversions)
{
    EXPECT_EQ(Wide(u"%s=%d", u"x", 5).text, u"x=5");
    EXPECT_EQ(Wide(u"%c%lc%wc", u'a', u'\u20AC', u'z').text, u"a\u20ACz");
    EXPECT_EQ(Wide(u"[%5s][%-3s]", u"ab", u"c").text, u"[   ab][c  ]");
    EXPECT_EQ(Wide(u"%I64d %ld %g", int64_t{-1} << 40, -3, 0.5).text, u"-1099511627776 -3 0.5");
    EXPECT_EQ(Wide(u"%s", static_cast<const char16_t*>(nullptr)).text, u"(null)");
    const char16_t unterminated[2] = {u'p', u'q'};
    EXPECT_EQ(Wide(u"%.2s", unterminated).text, u"pq");
}

TEST(CrtFormatWide, ConvertsNarrowArgumentsFromUtf8)
{
    const std::u16string expected = u"\u00E9\U0001F600";
    EXPECT_EQ(Wide(u"%hs", "\xC3\xA9\xF0\x9F\x98\x80").text, expected);
    EXPECT_EQ(Wide(u"%S", "\xC3\xA9\xF0\x9F\x98\x80").text, expected);
    EXPECT_EQ(Wide(u"%hc%C", 'A', 'B').text, u"AB");
    // The precision counts units and never splits a surrogate pair.
    EXPECT_EQ(Wide(u"<%.2hs>", "a\xF0\x9F\x98\x80").text, u"<a>");
    EXPECT_EQ(Wide(u"%S", static_cast<const char*>(nullptr)).text, u"(null)");
}

TEST(CrtFormatWide, RefusesNarrowTextThatIsNotUtf8)
{
    const char* invalid[] = {"\xFF", "\xC3", "\xC3(", "\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80"};
    for (const char* text : invalid)
    {
        const WideResult result = Wide(u"ok %hs", text);
        EXPECT_EQ(result.length, -1);
        EXPECT_EQ(result.text, u"ok ");
    }
    EXPECT_EQ(Wide(u"%hc", 0xC3).length, -1);
}

} // namespace
} // namespace Talon::Layer::Crt
