#include "core/Source/ValueHelpers.h"

#include "core/Source/ValueText.h"
#include "platform/Source/IO/MemoryStream.h"
#include "platform/Source/IO/Stream.h"
#include "platform/Source/IO/StreamWriter.h"

#include <gtest/gtest.h>
#include <vector>

namespace Talon
{
namespace
{

TEST(ValueHelpers, ToArgbPacksTruncatedChannelsAlphaFirst)
{
    struct Case
    {
        color value;
        uint32_t word;
    };
    const Case cases[] = {
        {{1.0f, 1.0f, 1.0f, 1.0f}, 0xFFFFFFFFu},
        {{1.0f, 0.0f, 0.0f, 1.0f}, 0xFFFF0000u},
        {{1.0f, 0.5f, 0.0f, 1.0f}, 0xFFFF7F00u},
        {{0.5f, 0.5f, 0.5f, 0.5f}, 0x7F7F7F7Fu},
        {{0.0f, 0.0f, 0.0f, 0.0f}, 0x00000000u},
        {{0.0f, 0.0f, 1.0f, 0.0f}, 0x000000FFu},
        {{0.0f, 1.0f, 0.0f, 0.0f}, 0x0000FF00u},
        {{0.0f, 0.0f, 0.0f, 1.0f}, 0xFF000000u},
        // 0.999 * 255 = 254.7: truncated, not rounded.
        {{0.999f, 0.2f, 0.1f, 0.75f}, 0xBFFE3319u},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Float4ToString(c.value));
        EXPECT_EQ(Color::ToARGB(c.value), c.word);
    }
}

TEST(ValueHelpers, InitIdentityMatrixOverwritesEveryElement)
{
    matrix4 matrix;
    for (int i = 0; i < 16; ++i)
        matrix.m[i] = static_cast<float>(i + 7);
    matrix4& result = InitIdentityMatrix(matrix);
    EXPECT_EQ(&result, &matrix);
    EXPECT_EQ(Matrix4ToString(matrix), "1:0:0:0:0:1:0:0:0:0:1:0:0:0:0:1");
    EXPECT_EQ(Matrix4ToString(matrix4()), Matrix4ToString(matrix)) << "a matrix made without a value";
}

// Reads back everything written to the memory stream.
std::vector<uint8_t> WrittenBytes(const std::shared_ptr<IStream>& stream)
{
    std::vector<uint8_t> bytes(stream->GetLength());
    stream->Seek(0, SeekBegin);
    if (!bytes.empty())
        stream->Read(bytes.data(), static_cast<uint32_t>(bytes.size()));
    return bytes;
}

TEST(ValueHelpers, WriteStringListWritesTheCountThenEachStringWithItsLength)
{
    struct Case
    {
        std::vector<std::string> list;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {{}, {0, 0, 0, 0}},
        {{"ab"}, {1, 0, 0, 0, /* "ab" */ 2, 0, 0, 0, 'a', 'b'}},
        {{"", "xyz"}, {2, 0, 0, 0, /* "" */ 0, 0, 0, 0, /* "xyz" */ 3, 0, 0, 0, 'x', 'y', 'z'}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.list.size());
        const std::shared_ptr<IStream> stream = MemoryStream::CreateEmpty("strings");
        const std::shared_ptr<IStreamWriter> writer = StreamWriter::Create(stream);
        ASSERT_NE(writer, nullptr);
        EXPECT_EQ(WriteStringList(*writer, c.list), static_cast<int32_t>(c.bytes.size()));
        EXPECT_EQ(WrittenBytes(stream), c.bytes);
    }
}

// A writer that reports a scripted number of bytes for each string.
class ShortWriter : public BaseStreamWriter
{
public:
    using BaseStreamWriter::Write;

    uint32_t Write(int value) override
    {
        m_count = value;
        return 4;
    }
    uint32_t Write(const std::string& text) override
    {
        m_strings.push_back(text);
        const uint32_t reported = m_reports.front();
        m_reports.erase(m_reports.begin());
        return reported;
    }

    std::vector<uint32_t> m_reports;
    int m_count = -1;
    std::vector<std::string> m_strings;
};

TEST(ValueHelpers, WriteStringListAddsWhatAFailedWriteReportedAndGoesOn)
{
    ShortWriter writer;
    writer.m_reports = {6, 0, 3, 7};
    EXPECT_EQ(WriteStringList(writer, {"ab", "cd", "efg", "hij"}), 4 + 6 + 0 + 3 + 7);
    EXPECT_EQ(writer.m_count, 4);
    EXPECT_EQ(writer.m_strings, (std::vector<std::string>{"ab", "cd", "efg", "hij"}));
}

} // namespace
} // namespace Talon
