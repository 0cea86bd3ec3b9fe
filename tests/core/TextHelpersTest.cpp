#include "core/Source/TextHelpers.h"

#include "platform/Source/IO/MemoryStream.h"
#include "platform/Source/IO/StreamReader.h"
#include "support/LittleEndian.h"
#include "support/LogCapture.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

namespace Talon
{
namespace
{

TEST(TextHelpers, InsertNameSuffixGoesBeforeTheLastDotOrAtTheEnd)
{
    struct Case
    {
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        {"dir/name.ext", "dir/name_hd.ext"},
        {"a.b.c", "a.b_hd.c"},
        // The last dot is taken even when it sits in a folder name.
        {"a.b/c", "a_hd.b/c"},
        {"name", "name_hd"},
        {"", "_hd"},
        {".hidden", "_hd.hidden"},
        {"name.", "name_hd."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InsertNameSuffix(c.path, "_hd"), c.expected) << c.path;
}

TEST(TextHelpers, ParseStringValueCopiesTheWholeText)
{
    std::string value = "old";
    EXPECT_TRUE(ParseStringValue(value, "new value"));
    EXPECT_EQ(value, "new value");
    EXPECT_TRUE(ParseStringValue(value, ""));
    EXPECT_EQ(value, "");
    value = "old";
    EXPECT_TRUE(ParseStringValue(value, nullptr));
    EXPECT_EQ(value, "");
}

TEST(TextHelpers, SplitStringKeepsEveryPieceBetweenSeparators)
{
    struct Case
    {
        const char* text;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"a,b,c", {"a", "b", "c"}}, {"a,,b", {"a", "", "b"}}, {"a,", {"a", ""}},           {",", {"", ""}},
        {",a", {"", "a"}},          {"abc", {"abc"}},         {" a , b ", {" a ", " b "}}, {"", {}},
    };
    for (const Case& c : cases)
    {
        std::vector<std::string> pieces;
        SplitString(pieces, ',', c.text);
        EXPECT_EQ(pieces, c.expected) << '"' << c.text << '"';
    }
}

TEST(TextHelpers, SplitStringAppendsToWhatTheListHolds)
{
    std::vector<std::string> pieces = {"kept"};
    SplitString(pieces, ';', "x;y");
    SplitString(pieces, ';', "");
    EXPECT_EQ(pieces, (std::vector<std::string>{"kept", "x", "y"}));
}

/// Stored form of a text list: a 32-bit count, then each text as a 32-bit length and its bytes.
std::vector<uint8_t> TextListBytes(uint32_t count, const std::vector<std::string>& texts)
{
    std::vector<uint8_t> bytes;
    Testing::AppendLe32(bytes, count);
    for (const std::string& text : texts)
    {
        Testing::AppendLe32(bytes, static_cast<uint32_t>(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
    }
    return bytes;
}

std::shared_ptr<IStreamReader> ReaderOver(std::vector<uint8_t> bytes)
{
    return StreamReader::Create(MemoryStream::CreateFromBuffer(
        bytes.data(), static_cast<uint32_t>(bytes.size()), false, true, "list"));
}

/// Cannot seek or tell its length, as a network or decompressing stream would.
class ForwardOnlyStream : public BaseStream
{
public:
    explicit ForwardOnlyStream(std::vector<uint8_t> bytes) : m_bytes(std::move(bytes)) {}

    uint32_t Read(void* buffer, uint32_t count) override
    {
        const uint32_t available = static_cast<uint32_t>(m_bytes.size() - m_position);
        const uint32_t delivered = std::min(count, available);
        std::memcpy(buffer, m_bytes.data() + m_position, delivered);
        m_position += delivered;
        return delivered;
    }
    bool CanRead() override { return m_position < m_bytes.size(); }
    const char* GetName() override { return "forward"; }

private:
    std::vector<uint8_t> m_bytes;
    size_t m_position = 0;
};

TEST(TextHelpers, ReadTextListReplacesTheListAndCountsEveryByte)
{
    const std::vector<std::string> texts = {"first", "", "third text"};
    const std::vector<uint8_t> bytes = TextListBytes(3, texts);
    std::vector<std::string> list = {"stale", "entries", "from", "before"};
    Testing::LogCapture log;

    EXPECT_EQ(ReadTextList(*ReaderOver(bytes), list), bytes.size());
    EXPECT_EQ(list, texts);
    EXPECT_TRUE(log.Lines('e').empty());

    EXPECT_EQ(ReadTextList(*ReaderOver(TextListBytes(0, {})), list), 4u);
    EXPECT_TRUE(list.empty());
}

TEST(TextHelpers, ReadTextListLeavesTheRestOfTheStreamUnread)
{
    std::vector<uint8_t> bytes = TextListBytes(1, {"one"});
    bytes.push_back(0x7f);
    const auto reader = ReaderOver(bytes);
    std::vector<std::string> list;

    EXPECT_EQ(ReadTextList(*reader, list), bytes.size() - 1);
    uint8_t next = 0;
    EXPECT_EQ(reader->Read(next), 1u);
    EXPECT_EQ(next, 0x7f);
}

TEST(TextHelpers, ReadTextListRefusesACountTheStreamCannotHold)
{
    // Two texts follow, but the count claims four billion: sizing the list by it would exhaust memory.
    const std::vector<uint8_t> bytes = TextListBytes(0xFFFFFFF0u, {"a", "b"});
    std::vector<std::string> list = {"stale"};
    Testing::LogCapture log;

    EXPECT_EQ(ReadTextList(*ReaderOver(bytes), list), 4u);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(log.Lines('e').size(), 1u);
}

TEST(TextHelpers, ReadTextListStopsWhereAForwardOnlyStreamEnds)
{
    const std::vector<uint8_t> bytes = TextListBytes(0xFFFFFFF0u, {"alpha", "beta"});
    const auto reader = StreamReader::Create(std::make_shared<ForwardOnlyStream>(bytes));
    std::vector<std::string> list;
    Testing::LogCapture log;

    EXPECT_EQ(ReadTextList(*reader, list), bytes.size());
    EXPECT_EQ(list, (std::vector<std::string>{"alpha", "beta"}));
    EXPECT_TRUE(log.Contains("ends after 2 of 4294967280 entries"));
}

TEST(TextHelpers, ReadTextListKeepsWhatArrivedOfATruncatedList)
{
    // The count fits what remains, but the second text's length promises more than follows.
    std::vector<uint8_t> bytes = TextListBytes(3, {"one", "two"});
    bytes.resize(bytes.size() - 1);
    std::vector<std::string> list;
    Testing::LogCapture log;

    EXPECT_EQ(ReadTextList(*ReaderOver(bytes), list), bytes.size());
    EXPECT_EQ(list, (std::vector<std::string>{"one", "tw"}));
    EXPECT_FALSE(log.Lines('e').empty());
}

TEST(TextHelpers, ReadTextListOfAStreamWithoutACountIsEmpty)
{
    std::vector<std::string> list = {"stale"};
    Testing::LogCapture log;

    EXPECT_EQ(ReadTextList(*ReaderOver({0x01, 0x00}), list), 2u);
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(log.Contains("Failed to read text list count"));
}

} // namespace
} // namespace Talon
