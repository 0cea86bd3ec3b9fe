#include "layer/kernel32/DebugOutput.h"

#include "support/FileProbes.h"

#include <gtest/gtest.h>
#include <string>

namespace Talon::Layer::Kernel32
{
namespace
{

std::string Written(const char16_t* text)
{
    std::FILE* out = std::tmpfile();
    EXPECT_NE(out, nullptr);
    if (out == nullptr)
        return "";
    WriteDebugString(out, text);
    std::string result = Testing::ReadFromStart(out);
    std::fclose(out);
    return result;
}

TEST(DebugOutput, WritesTheWideTextAsUtf8)
{
    const struct
    {
        const char16_t* text;
        const char* written;
    } cases[] = {
        {u"plain line\n", "plain line\n"},
        {u"\u0160koda \u00e9", "\xC5\xA0koda \xC3\xA9"},
        {u"\u20ac", "\xE2\x82\xAC"},
        {u"\U0001F600", "\xF0\x9F\x98\x80"},
        {u"a\xD800"
         "b",
         "a\xEF\xBF\xBD"
         "b"},                       // a lone high surrogate
        {u"\xDC00", "\xEF\xBF\xBD"}, // a lone low surrogate
        {u"\xD83D", "\xEF\xBF\xBD"}, // a pair cut off by the end
        {u"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Written(c.text), c.written);
    EXPECT_EQ(Written(nullptr), "");
}

TEST(DebugOutput, GoesToStandardError)
{
    testing::internal::CaptureStderr();
    OutputDebugStringW(u"to the debugger\n");
    OutputDebugStringW(nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "to the debugger\n");
}

} // namespace
} // namespace Talon::Layer::Kernel32
