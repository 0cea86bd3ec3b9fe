#include "layer/crt/Unicode.h"

#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace Talon::Layer::Crt
{
namespace
{

// A heap copy without a terminator, so that AddressSanitizer sees any read past its bytes.
template <typename CharT> std::unique_ptr<CharT[]> Unterminated(const std::basic_string<CharT>& text)
{
    auto copy = std::make_unique<CharT[]>(text.size());
    std::memcpy(copy.get(), text.data(), text.size() * sizeof(CharT));
    return copy;
}

TEST(CrtUnicode, NextUtf8ReadsOneCodePoint)
{
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
    const auto bytes = Unterminated(text);
    const char* p = bytes.get();
    const char* const end = p + text.size();
    uint32_t codePoint = 0;
    for (const uint32_t expected : {0x61u, 0xE9u, 0x20ACu, 0x1F600u})
    {
        ASSERT_TRUE(NextUtf8(p, end, codePoint));
        EXPECT_EQ(codePoint, expected);
    }
    EXPECT_EQ(p, end);
}

TEST(CrtUnicode, NextUtf8InZeroTerminatedTextReadsNoFurtherThanTheSequence)
{
    // No terminator after these: the lead byte says how far the character goes.
    for (const std::string text : {"a", "\xC3\xA9", "\xF0\x9F\x98\x80"})
    {
        const auto bytes = Unterminated(text);
        const char* p = bytes.get();
        uint32_t codePoint = 0;
        EXPECT_TRUE(NextUtf8(p, nullptr, codePoint));
        EXPECT_EQ(p, bytes.get() + text.size());
    }
}

TEST(CrtUnicode, NextUtf8RefusesInvalidSequencesAndLeavesThePosition)
{
    const char* invalid[] = {"\x80",  "\xFF", "\xC0\x80", "\xE0\x80\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                             "\xC3(", "\xC3", "\xE2\x82"};
    for (const char* text : invalid)
    {
        const char* p = text;
        uint32_t codePoint = 0;
        EXPECT_FALSE(NextUtf8(p, nullptr, codePoint)) << text;
        EXPECT_EQ(p, text);
        EXPECT_FALSE(NextUtf8(p, text + std::strlen(text), codePoint)) << text;
        EXPECT_EQ(p, text);
    }
    // An end inside a sequence cuts it.
    const char* p = "\xC3\xA9";
    uint32_t codePoint = 0;
    EXPECT_FALSE(NextUtf8(p, p + 1, codePoint));
}

TEST(CrtUnicode, NextUtf16CombinesPairsAndRefusesLoneSurrogates)
{
    const std::u16string text = u"a\U0001F600";
    const auto units = Unterminated(text);
    const char16_t* p = units.get();
    const char16_t* const end = p + text.size();
    uint32_t codePoint = 0;
    ASSERT_TRUE(NextUtf16(p, end, codePoint));
    EXPECT_EQ(codePoint, 0x61u);
    ASSERT_TRUE(NextUtf16(p, end, codePoint));
    EXPECT_EQ(codePoint, 0x1F600u);
    EXPECT_EQ(p, end);

    // A high surrogate at the end of a counted text is lone: the unit after the end is not read.
    const char16_t* cut = units.get() + 1;
    EXPECT_FALSE(NextUtf16(cut, cut + 1, codePoint));
    EXPECT_EQ(cut, units.get() + 1);

    const std::u16string lone[] = {{0xDC00, 0xD800}, {0xD800, u'a'}, {0xD800}};
    for (const std::u16string& text : lone)
    {
        const char16_t* q = text.c_str();
        EXPECT_FALSE(NextUtf16(q, nullptr, codePoint));
        EXPECT_EQ(q, text.c_str());
    }
}

TEST(CrtUnicode, AppendsCodePoints)
{
    std::string utf8 = "x";
    EXPECT_TRUE(AppendUtf8(utf8, 0xE9));
    EXPECT_TRUE(AppendUtf8(utf8, 0x1F600));
    EXPECT_FALSE(AppendUtf8(utf8, 0xD800));
    EXPECT_FALSE(AppendUtf8(utf8, 0x110000));
    EXPECT_EQ(utf8, "x\xC3\xA9\xF0\x9F\x98\x80");

    std::u16string utf16;
    AppendUtf16(utf16, 0xFFFF);
    AppendUtf16(utf16, 0x10000);
    AppendUtf16(utf16, 0x10FFFF);
    EXPECT_EQ(utf16, (std::u16string{0xFFFF, 0xD800, 0xDC00, 0xDBFF, 0xDFFF}));
}

} // namespace
} // namespace Talon::Layer::Crt
