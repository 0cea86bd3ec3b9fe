#include "core/Source/XMLParser/HelperFileBuffer.h"

#include "platform/Source/IO/Stream.h"
#include "support/LogCapture.h"
#include "tests/core/XMLParser/XmlTestStreams.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

namespace Talon
{
namespace
{

using Testing::ReaderOver;

std::string ReadAll(HelperFileBuffer& buffer)
{
    std::string out;
    char c = 0;
    while (buffer.GetChar(c))
        out += c;
    return out;
}

// A stream that claims a length it cannot deliver, as a damaged package entry might.
class ClaimingStream : public BaseStream
{
public:
    ClaimingStream(std::string data, uint32_t claimedLength)
        : m_data(std::move(data)), m_claimed(claimedLength)
    {
    }

    uint32_t Read(void* buffer, uint32_t count) override
    {
        m_largestRequest = std::max(m_largestRequest, count);
        const uint32_t n = std::min<uint32_t>(count, static_cast<uint32_t>(m_data.size()) - m_position);
        std::memcpy(buffer, m_data.data() + m_position, n);
        m_position += n;
        return n;
    }
    uint32_t GetPosition() override { return m_position; }
    uint32_t GetLength() override { return m_claimed; }
    const char* GetName() override { return "claiming"; }
    uint32_t LargestRequest() const { return m_largestRequest; }

private:
    std::string m_data;
    uint32_t m_claimed;
    uint32_t m_position = 0;
    uint32_t m_largestRequest = 0;
};

TEST(HelperFileBuffer, ReadsTheRestOfTheStreamFromItsPosition)
{
    const auto reader = ReaderOver("skip<a/>", "dir/file.xml");
    ASSERT_TRUE(reader->GetStream()->Seek(4, SeekBegin));

    HelperFileBuffer buffer;
    ASSERT_TRUE(buffer.OpenFile(reader, 0));
    EXPECT_EQ(buffer.GetFileName(), "dir/file.xml");
    EXPECT_EQ(ReadAll(buffer), "<a/>");
}

TEST(HelperFileBuffer, ExplicitSizeReadsOnlyThatMany)
{
    HelperFileBuffer buffer;
    ASSERT_TRUE(buffer.OpenFile(ReaderOver("abcdef"), 3));
    EXPECT_EQ(ReadAll(buffer), "abc");
}

TEST(HelperFileBuffer, NothingToReadFailsSilently)
{
    Testing::LogCapture log;
    HelperFileBuffer buffer;
    EXPECT_FALSE(buffer.OpenFile(nullptr, 0));
    EXPECT_FALSE(buffer.OpenFile(ReaderOver(""), 0));

    const auto atEnd = ReaderOver("abc");
    ASSERT_TRUE(atEnd->GetStream()->Seek(0, SeekEnd));
    EXPECT_FALSE(buffer.OpenFile(atEnd, 0));
    EXPECT_TRUE(log.Lines('e').empty());
}

TEST(HelperFileBuffer, StreamShorterThanTheSizeAskedIsRefused)
{
    Testing::LogCapture log;
    HelperFileBuffer buffer;
    EXPECT_FALSE(buffer.OpenFile(ReaderOver("<a/>"), 9));
    EXPECT_TRUE(log.Contains("Size of read buffer not match. Stream read 4 bytes, should be 9"));

    char c = 0;
    EXPECT_FALSE(buffer.GetChar(c));
    EXPECT_TRUE(buffer.GetFileName().empty());
}

TEST(HelperFileBuffer, StreamClaimingMoreThanItHoldsIsRefusedWithoutAHugeBlock)
{
    const auto stream = std::make_shared<ClaimingStream>("<a/>", 0x7FFFFFF0u);
    Testing::LogCapture log;
    HelperFileBuffer buffer;
    EXPECT_FALSE(buffer.OpenFile(StreamReader::Create(stream), 0));
    EXPECT_TRUE(log.Contains("Stream read 4 bytes, should be 2147483632"));
    // The block for a read is allocated before the read: a request is what was allocated.
    EXPECT_LE(stream->LargestRequest(), 1u << 20);
}

TEST(HelperFileBuffer, StreamLongerThanTheFirstBlockIsReadWhole)
{
    std::string data(3u * 1024u * 1024u + 17u, 'x');
    for (size_t i = 0; i < data.size(); i += 4099)
        data[i] = static_cast<char>('a' + i % 26);

    HelperFileBuffer buffer;
    ASSERT_TRUE(buffer.OpenFile(ReaderOver(data), 0));
    EXPECT_EQ(ReadAll(buffer), data);
}

TEST(HelperFileBuffer, ReplaceLastCharAtTheEndOverwritesTheLastByte)
{
    const std::string text = "ab";
    HelperFileBuffer buffer;
    ASSERT_TRUE(buffer.OpenFile(ReaderOver(text), 0));
    const char* first = buffer.GetCursor();

    buffer.ReplaceLastChar('!');
    EXPECT_EQ(std::string(first, 2), "ab") << "nothing read yet: nothing to replace";

    char c = 0;
    ASSERT_TRUE(buffer.GetChar(c));
    buffer.ReplaceLastChar('A');
    EXPECT_EQ(std::string(first, 2), "Ab");

    EXPECT_FALSE(buffer.SkipUntil('z'));
    buffer.ReplaceLastChar('\0');
    EXPECT_EQ(std::string(first, 2), std::string("A\0", 2));
    EXPECT_FALSE(buffer.GetChar(c));
}

TEST(HelperFileBuffer, UngetCharStepsBackOntoTheLastByteRead)
{
    HelperFileBuffer buffer;
    ASSERT_TRUE(buffer.OpenFile(ReaderOver("  \t\nxy"), 0));
    char c = 0;
    ASSERT_TRUE(buffer.SkipWhitespace(c));
    EXPECT_EQ(c, 'x');
    buffer.UngetChar();
    EXPECT_EQ(ReadAll(buffer), "xy");
}

TEST(HelperFileBuffer, WhitespaceIsEveryByteUpTo32AndNothingAbove)
{
    const std::string text = std::string("\x01\x1F \x7F", 4) + "\xC3\xA9";
    HelperFileBuffer buffer;
    ASSERT_TRUE(buffer.OpenFile(ReaderOver(text), 0));
    char c = 0;
    ASSERT_TRUE(buffer.SkipWhitespace(c));
    EXPECT_EQ(c, '\x7F');
    ASSERT_TRUE(buffer.SkipWhitespace(c));
    EXPECT_EQ(c, '\xC3') << "UTF-8 bytes are signed chars here; they are not blanks";

    ASSERT_TRUE(buffer.OpenFile(ReaderOver(" \r\n "), 0));
    EXPECT_FALSE(buffer.SkipWhitespace(c));
}

TEST(HelperFileBuffer, SkipUntilStringFindsOverlappingMatchesAfterTheCursorOnly)
{
    struct Case
    {
        std::string text;
        bool found;
        std::string rest;
    };
    const Case cases[] = {
        {"--->rest", true, "rest"},
        {"a-b--c-->rest", true, "rest"},
        {"->", false, ""},
        {"--", false, ""},
        {"", false, ""},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.text);
        // A leading "-" already read must not count towards the match.
        HelperFileBuffer buffer;
        ASSERT_TRUE(buffer.OpenFile(ReaderOver("-" + test.text), 0));
        char c = 0;
        ASSERT_TRUE(buffer.GetChar(c));
        EXPECT_EQ(buffer.SkipUntilString("-->", 3), test.found);
        EXPECT_EQ(ReadAll(buffer), test.rest);
    }
}

TEST(HelperFileBuffer, LineNumberCountsLineFeedsBeforeTheCursor)
{
    HelperFileBuffer buffer;
    ASSERT_TRUE(buffer.OpenFile(ReaderOver("a\r\nb\nc"), 0));
    EXPECT_EQ(buffer.GetLineNumber(), 1);
    ASSERT_TRUE(buffer.SkipUntil('b'));
    EXPECT_EQ(buffer.GetLineNumber(), 2);
    ReadAll(buffer);
    EXPECT_EQ(buffer.GetLineNumber(), 3);
}

TEST(HelperFileBuffer, IsInBufferCoversExactlyTheReadBytes)
{
    HelperFileBuffer buffer;
    ASSERT_TRUE(buffer.OpenFile(ReaderOver("abc"), 0));
    const char* begin = buffer.GetCursor();
    EXPECT_TRUE(buffer.IsInBuffer(begin));
    EXPECT_TRUE(buffer.IsInBuffer(begin + 2));
    EXPECT_FALSE(buffer.IsInBuffer(begin + 3));
    EXPECT_FALSE(buffer.IsInBuffer(nullptr));
    const std::string elsewhere = "abc";
    EXPECT_FALSE(buffer.IsInBuffer(elsewhere.c_str()));

    buffer.Close();
    EXPECT_FALSE(buffer.IsInBuffer(begin));
    EXPECT_EQ(buffer.GetLineNumber(), 1);
}

} // namespace
} // namespace Talon
