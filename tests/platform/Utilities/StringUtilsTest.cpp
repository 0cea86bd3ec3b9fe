#include "platform/Source/Utilities/StringUtils.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <ostream>

namespace Talon::Util
{
namespace
{

using Talon::Testing::LogCapture;

const std::string kEAcute = "\xC3\xA9";
const std::string kGrinning = "\xF0\x9F\x98\x80"; // U+1F600, outside the 16-bit range

// Checks the one error line the UTF-8 conversions log.
void ExpectOneUtf8Error(const LogCapture& capture, const char* function, const std::string& quoted,
                        const char* error)
{
    const auto errors = capture.Lines('e');
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].function, function);
    EXPECT_EQ(errors[0].level, 0);
    EXPECT_EQ(errors[0].message, "\"" + quoted + "\" is not valid UTF-8 string. Error: " + error);
}

TEST(StringUtils, ConvertsBetweenUtf8AndWide)
{
    LogCapture capture;
    EXPECT_EQ(ToWideString(kEAcute), std::u16string(1, char16_t{0x00E9}));
    EXPECT_EQ(ToString(u"\u00E9"), kEAcute);
    const std::string mixed = "a" + kEAcute + "\xE2\x82\xAC" + "z";
    EXPECT_EQ(ToString(ToWideString(mixed)), mixed);
    EXPECT_EQ(ToWideString(mixed.c_str()), ToWideString(mixed.data(), mixed.size()));
    EXPECT_EQ(Utf8ToWide(mixed), ToWideString(mixed));
    EXPECT_EQ(WideToUtf8(u"a\u20AC"), ToString(u"a\u20AC", 2));
    EXPECT_TRUE(capture.Lines('e').empty());
}

TEST(StringUtils, CodePointsAboveTheBasicPlaneBecomeSurrogatePairs)
{
    LogCapture capture;
    EXPECT_EQ(ToWideString(kGrinning), u"\U0001F600");
    EXPECT_EQ(ToWideString(kGrinning).size(), 2u);
    EXPECT_EQ(ToString(u"x\U0001F600y"), "x" + kGrinning + "y");
    EXPECT_TRUE(capture.Lines('e').empty());
}

TEST(StringUtils, EmptyInputConvertsSilently)
{
    LogCapture capture;
    EXPECT_TRUE(ToWideString("").empty());
    EXPECT_TRUE(ToWideString(nullptr, 0).empty());
    EXPECT_TRUE(ToString(u"").empty());
    EXPECT_TRUE(ToUpper("").empty());
    EXPECT_TRUE(ToLowerString("").empty());
    EXPECT_TRUE(Cp1250ToUtf8("").empty());
    EXPECT_TRUE(Cp1250ToWide("").empty());
    EXPECT_TRUE(capture.Lines().empty());
}

struct BadUtf8Case
{
    std::string input;
    std::u16string convertedBefore;
    const char* error;
};

// Test names show the bytes, escaped where they are not printable ASCII.
std::string Printable(const std::string& bytes)
{
    std::string text;
    for (const char c : bytes)
        text += c > ' ' && c < 0x7F ? std::string(1, c) : Format("\\x%02X", static_cast<unsigned char>(c));
    return text;
}

void PrintTo(const BadUtf8Case& c, std::ostream* out)
{
    *out << Printable(c.input);
}

class StringUtilsBadUtf8 : public testing::TestWithParam<BadUtf8Case>
{
};

TEST_P(StringUtilsBadUtf8, WideConversionLogsAndKeepsWhatCameBefore)
{
    LogCapture capture;
    const BadUtf8Case& c = GetParam();
    EXPECT_EQ(ToWideString(c.input), c.convertedBefore);
    ExpectOneUtf8Error(capture, "Talon::Util::ToWideString", c.input, c.error);
}

TEST_P(StringUtilsBadUtf8, CaseMappingLogsAndKeepsWhatCameBefore)
{
    const BadUtf8Case& c = GetParam();
    std::string upper;
    for (const char16_t unit : c.convertedBefore)
        upper += static_cast<char>(unit - 0x20);
    {
        LogCapture capture;
        EXPECT_EQ(ToUpperString(c.input), upper);
        ExpectOneUtf8Error(capture, "Talon::Util::ToUpper", c.input, c.error);
    }
    {
        LogCapture capture;
        EXPECT_EQ(ToLower(c.input.c_str()), ToString(c.convertedBefore));
        ExpectOneUtf8Error(capture, "Talon::Util::ToLower", c.input, c.error);
    }
}

TEST_P(StringUtilsBadUtf8, IsNotValidUtf8)
{
    EXPECT_FALSE(IsValidUtf8(GetParam().input.data(), GetParam().input.size()));
}

INSTANTIATE_TEST_SUITE_P(Inputs, StringUtilsBadUtf8,
                         testing::Values(BadUtf8Case{"ab\xFF"
                                                     "cd",
                                                     u"ab", "Invalid UTF-8"},
                                         BadUtf8Case{"ab\xC3", u"ab", "Not enough space"},
                                         BadUtf8Case{"ab\xED\xA0\x80", u"ab", "Invalid code point"},
                                         BadUtf8Case{"ab\xF4\x90\x80\x80", u"ab", "Invalid code point"},
                                         BadUtf8Case{"ab\xC0\xAF", u"ab", "Invalid UTF-8"},
                                         BadUtf8Case{"ab\xC3(", u"ab", "Invalid UTF-8"},
                                         BadUtf8Case{"\x80", u"", "Invalid UTF-8"},
                                         BadUtf8Case{"abc\xF0\x9F\x98", u"abc", "Not enough space"}));

TEST(StringUtils, WideConversionOnlyReadsTheGivenLength)
{
    // The byte after the count starts a sequence that would need the bytes beyond it.
    const char text[] = {'o', 'k', '\xC3'};
    EXPECT_EQ(ToWideString(text, 2), u"ok");
    EXPECT_EQ(ToUpper(text, 2), "OK");

    // A high surrogate as the last counted unit is lone, whatever follows it.
    const char16_t wide[] = {u'o', 0xD83D, 0xDE00};
    LogCapture capture;
    EXPECT_EQ(ToString(wide, 2), "o");
    EXPECT_EQ(capture.Lines('e').size(), 1u);
    EXPECT_EQ(ToString(wide, 3), "o\xF0\x9F\x98\x80");
}

TEST(StringUtils, LoneSurrogateInWideTextLogsAndKeepsWhatCameBefore)
{
    const char16_t* inputs[] = {u"ab\xD800"
                                "cd",
                                u"ab\xDC00\xD800", u"ab\xD83D"};
    for (const char16_t* input : inputs)
    {
        LogCapture capture;
        EXPECT_EQ(ToString(input), "ab");
        const auto errors = capture.Lines('e');
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].function, "Talon::Util::ToString");
        EXPECT_NE(errors[0].message.find("\"ab\\u"), std::string::npos) << errors[0].message;
        EXPECT_NE(errors[0].message.find("\" is not valid UTF-8 string. Error: Invalid code point"),
                  std::string::npos);
    }
}

TEST(StringUtils, CaseMappingChangesOnlyAsciiLetters)
{
    EXPECT_EQ(ToUpper("stra\xC3\x9F"
                      "e"),
              "STRA\xC3\x9F"
              "E");
    EXPECT_EQ(ToLower("\xC3\x80"
                      "B"),
              "\xC3\x80"
              "b");
    EXPECT_EQ(ToUpper("mixed 123 [az] {AZ} @`"), "MIXED 123 [AZ] {AZ} @`");
    EXPECT_EQ(ToLowerString("MIXED 123 [az] {AZ} @`"), "mixed 123 [az] {az} @`");
    EXPECT_EQ(ToUpperString("a" + kGrinning + "b"), "A" + kGrinning + "B");
    EXPECT_EQ(ToUpperWide(u"stra\u00DFe \u00E0"), u"STRA\u00DFE \u00E0");
    EXPECT_EQ(ToLowerWide(u"\u00C0B\U0001F600Z"), u"\u00C0b\U0001F600z");
    EXPECT_EQ(ToUpperWide(std::u16string(u"q")), u"Q");
    EXPECT_EQ(ToLowerWide(u"QR", 1), u"q");
}

TEST(StringUtils, Utf32ConversionsStopSilentlyAtAnError)
{
    LogCapture capture;
    std::vector<uint32_t> codePoints = {7};
    Utf8ToUtf32("a" + kEAcute + kGrinning, codePoints);
    EXPECT_EQ(codePoints, (std::vector<uint32_t>{'a', 0xE9, 0x1F600}));
    Utf8ToUtf32("ab\xFF"
                "c",
                codePoints);
    EXPECT_EQ(codePoints, (std::vector<uint32_t>{'a', 'b'}));

    std::string text = "old";
    Utf32ToUtf8({'a', 0xE9, 0x1F600}, text);
    EXPECT_EQ(text, "a" + kEAcute + kGrinning);
    Utf32ToUtf8({'a', 0xD800, 'b'}, text);
    EXPECT_EQ(text, "a");
    Utf32ToUtf8({'a', 0x110000}, text);
    EXPECT_EQ(text, "a");
    EXPECT_TRUE(capture.Lines().empty());
}

TEST(StringUtils, RecognisesValidUtf8)
{
    const std::string valid = "plain " + kEAcute + kGrinning;
    EXPECT_TRUE(IsValidUtf8(valid.data(), valid.size()));
    EXPECT_TRUE(IsValidUtf8(nullptr, 0));
    // Cutting a sequence short makes it invalid.
    EXPECT_FALSE(IsValidUtf8(valid.data(), valid.size() - 1));
}

TEST(StringUtils, ConvertsWindows1250)
{
    const std::string bytes = "A\xA5\x80\x81\x83\x88\x90\x98\x8A\xB9\xFF\x7F";
    const std::u16string expected = u"A\u0104\u20AC\u0081\u0083\u0088\u0090\u0098\u0160\u0105\u02D9\x7F";
    EXPECT_EQ(Cp1250ToWide(bytes), expected);
    EXPECT_EQ(Cp1250ToUtf8(bytes), ToString(expected));
    EXPECT_EQ(Cp1250ToUtf8(bytes.c_str()), Cp1250ToUtf8(bytes.data(), bytes.size()));
    EXPECT_EQ(Cp1250ToWide(bytes.c_str()), Cp1250ToWide(bytes.data(), bytes.size()));
    EXPECT_EQ(Cp1250ToUtf8(std::string("a\0b", 3)), std::string("a\0b", 3));

    // Every byte maps to one character and the UTF-8 form is always valid.
    std::string all;
    for (int byte = 1; byte < 256; ++byte)
        all += static_cast<char>(byte);
    EXPECT_EQ(Cp1250ToWide(all).size(), all.size());
    const std::string utf8 = Cp1250ToUtf8(all);
    EXPECT_TRUE(IsValidUtf8(utf8.data(), utf8.size()));
}

TEST(StringUtils, NarrowToLowBytesKeepsTheLowByte)
{
    EXPECT_EQ(NarrowToLowBytes(u"A\u00E9\u0141\U0001F600"), std::string("A\xE9\x41\x3D\x00", 5));
    EXPECT_EQ(NarrowToLowBytes(std::u16string(u"xy")), "xy");
    EXPECT_EQ(NarrowToLowBytes(u"xyz", 2), "xy");
}

TEST(StringUtils, TrimsTheGivenCharacters)
{
    EXPECT_EQ(TrimLeft("  \tab c \n", kWhitespace), "ab c \n");
    EXPECT_EQ(TrimRight("  \tab c \n", kWhitespace), "  \tab c");
    EXPECT_EQ(Trim("  \tab c \n", kWhitespace), "ab c");
    EXPECT_EQ(Trim("xxabxx", "x"), "ab");
    EXPECT_EQ(Trim("xyyx", "xy"), "");
    EXPECT_EQ(Trim("ab", ""), "ab");
    EXPECT_EQ(Trim(std::u16string(u" \u00E9 "), kWideWhitespace), u"\u00E9");
    EXPECT_EQ(TrimLeft(std::u16string(u"--a-"), u"-"), u"a-");
    EXPECT_EQ(TrimRight(std::u16string(u"--a-"), u"-"), u"--a");
}

TEST(StringUtils, SplitFirstCutsTheTextBeforeTheFirstDelimiter)
{
    std::string text = "key=value";
    EXPECT_EQ(SplitFirst(text, "=", false), "key");
    EXPECT_EQ(text, "value");
    text = "novalue";
    EXPECT_EQ(SplitFirst(text, "=", false), "novalue");
    EXPECT_EQ(text, "");
    text = " a ; b = c ";
    EXPECT_EQ(SplitFirst(text, "=;", true), "a");
    EXPECT_EQ(text, "b = c");
    std::u16string wide = u"k:v";
    EXPECT_EQ(SplitFirst(wide, u":", false), u"k");
    EXPECT_EQ(wide, u"v");
}

struct SplitCase
{
    std::string text;
    std::string delimiters;
    bool trim;
    bool skipEmpty;
    std::vector<std::string> parts;
};

void PrintTo(const SplitCase& c, std::ostream* out)
{
    *out << '[' << c.text << "] at [" << c.delimiters << ']' << (c.trim ? " trimmed" : "")
         << (c.skipEmpty ? " skipping empty" : "");
}

class StringUtilsSplit : public testing::TestWithParam<SplitCase>
{
};

TEST_P(StringUtilsSplit, GivesTheParts)
{
    const SplitCase& c = GetParam();
    std::vector<std::string> parts = {"stale"};
    Split(c.text, parts, c.delimiters, c.trim, c.skipEmpty);
    EXPECT_EQ(parts, c.parts);

    // The wide form follows the same rules.
    std::vector<std::u16string> wideParts = {u"stale"};
    Split(ToWideString(c.text), wideParts, ToWideString(c.delimiters), c.trim, c.skipEmpty);
    std::vector<std::u16string> expected;
    for (const std::string& part : c.parts)
        expected.push_back(ToWideString(part));
    EXPECT_EQ(wideParts, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StringUtilsSplit,
    testing::Values(SplitCase{"a,b,,c", ",", false, true, {"a", "b", "c"}},
                    SplitCase{"a,b,,c", ",", false, false, {"a", "b", "", "c"}},
                    SplitCase{"a,b,", ",", false, true, {"a", "b", ""}}, SplitCase{"", ",", false, false, {}},
                    SplitCase{"   ", ",", true, false, {}}, SplitCase{"   ", ",", false, false, {"   "}},
                    SplitCase{" a , b ", ",", true, false, {"a", "b"}},
                    SplitCase{" a , b ", ",", false, false, {" a ", " b "}},
                    SplitCase{"a b;c", "; ", false, false, {"a", "b", "c"}},
                    SplitCase{"a,b", "", false, false, {"a,b"}}, SplitCase{",", ",", false, true, {""}},
                    SplitCase{"+a -b", " ", true, true, {"+a", "-b"}}));

TEST(StringUtils, JoinsParts)
{
    std::string out = "stale";
    Join(out, {}, ", ", false);
    EXPECT_EQ(out, "");
    Join(out, {"a", "b"}, nullptr, false);
    EXPECT_EQ(out, "ab");
    Join(out, {" a ", " b "}, ", ", true);
    EXPECT_EQ(out, "a, b");
    Join(out, {" only "}, ", ", true);
    EXPECT_EQ(out, "only");
    Join(out, {" a ", " b "}, "|", false);
    EXPECT_EQ(out, " a | b ");
    std::u16string wide;
    Join(wide, {u" x", u"y "}, u"-", true);
    EXPECT_EQ(wide, u"x-y");
}

// FormatV through a format that is not checked at compile time, as formats from data are.
void FormatInto(std::string& out, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(out, format, args);
    va_end(args);
}

TEST(StringUtils, FormatsPrintfStyle)
{
    EXPECT_EQ(Format("%d-%s", 7, "x"), "7-x");
    EXPECT_EQ(Format("%c|%c", 'a', 0), "a|");
    std::string out = "stale";
    FormatInto(out, "%I64d/%I64u/%ld", INT64_MIN, UINT64_MAX, -1);
    EXPECT_EQ(out, "-9223372036854775808/18446744073709551615/-1");
}

TEST(StringUtils, FormatReturnsLongTextsWhole)
{
    const std::string long5000(5000, 'q');
    EXPECT_EQ(Format("%s", long5000.c_str()), long5000);
    EXPECT_EQ(Format("%5000d", 1), std::string(4999, ' ') + "1");
    EXPECT_EQ(Format("%s!", std::string(1023, 'a').c_str()), std::string(1023, 'a') + "!");
    // A zero character cuts a long result too.
    EXPECT_EQ(Format("%s%c%s", long5000.c_str(), 0, "tail"), long5000);

    // The output may be one of the arguments.
    std::string out(3000, 'z');
    FormatInto(out, "<%s>", out.c_str());
    EXPECT_EQ(out, "<" + std::string(3000, 'z') + ">");
}

TEST(StringUtils, RejectedFormatGivesAnEmptyText)
{
    int count = 0;
    std::string out = "stale";
    FormatInto(out, "ab%ncd", &count);
    EXPECT_EQ(out, "");
    FormatInto(out, "%s%n", std::string(2000, 'x').c_str(), &count);
    EXPECT_EQ(out, "");
    EXPECT_EQ(count, 0);
    const char16_t lone[] = {0xD800, 0};
    out = "stale";
    FormatInto(out, "%ls", lone);
    EXPECT_EQ(out, "");
}

TEST(StringUtils, FormatsWideText)
{
    EXPECT_EQ(FormatWide(u"%s-%d", u"ab", 3), u"ab-3");
    EXPECT_EQ(FormatWide(u"%hs=%I64d", "\xC3\xA9", int64_t{1} << 33), u"\u00E9=8589934592");
    const std::u16string long3000(3000, u'w');
    EXPECT_EQ(FormatWide(u"%s.", long3000.c_str()), long3000 + u".");
    EXPECT_EQ(FormatWide(u"a%cb", 0), u"a");
    EXPECT_EQ(FormatWide(u"%hs", "\xFF"), u"");
}

TEST(StringUtils, UnescapesNewlinesAndBackslashes)
{
    const std::pair<std::string, std::string> cases[] = {
        {"a\\nb", "a\nb"},   {"\\\\n", "\\n"}, {"end\\", "end\\"}, {"\\t\\x", "\\t\\x"},
        {"\\\\\\n", "\\\n"}, {"", ""},         {"\\n\\n", "\n\n"},
    };
    for (const auto& [input, expected] : cases)
    {
        std::string text = input;
        UnescapeNewlines(text);
        EXPECT_EQ(text, expected) << input;
        std::u16string wide = ToWideString(input);
        UnescapeNewlines(wide);
        EXPECT_EQ(wide, ToWideString(expected)) << input;
    }
}

} // namespace
} // namespace Talon::Util
