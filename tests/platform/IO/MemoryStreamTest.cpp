#include "platform/Source/IO/MemoryStream.h"

#include "tests/platform/IO/TestStreams.h"

#include <climits>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace Talon
{
namespace
{

using Testing::Contents;

std::string ReadAll(IStream& stream, uint32_t count)
{
    std::string bytes(count, '\0');
    bytes.resize(stream.Read(bytes.data(), count));
    return bytes;
}

// ---- Creation ----------------------------------------------------------------------------------

TEST(MemoryStream, EmptyStreamGrowsAsItIsWrittenAndReadsBackAfterASeek)
{
    const auto stream = MemoryStream::CreateEmpty("save");
    EXPECT_EQ(stream->GetData(), nullptr);
    EXPECT_STREQ(stream->GetName(), "save");
    EXPECT_TRUE(stream->CanWrite());
    EXPECT_TRUE(stream->CanSeek());

    EXPECT_EQ(stream->Write("0123456789", 10), 10u);
    EXPECT_EQ(stream->GetLength(), 10u);
    EXPECT_EQ(stream->GetPosition(), 10u);
    EXPECT_FALSE(stream->CanRead());
    EXPECT_TRUE(stream->IsEndOfStream());
    EXPECT_NE(stream->GetData(), nullptr);

    ASSERT_TRUE(stream->Seek(0, SeekBegin));
    EXPECT_TRUE(stream->CanRead());
    EXPECT_EQ(ReadAll(*stream, 100), "0123456789");
    EXPECT_EQ(stream->Read(nullptr, 0), 0u);
}

TEST(MemoryStream, NamesDefaultToEmpty)
{
    EXPECT_STREQ(MemoryStream::CreateEmpty()->GetName(), "");
    EXPECT_STREQ(MemoryStream::CreateWithSize(4, true)->GetName(), "");
    EXPECT_STREQ(MemoryStream::CreateFromBuffer(nullptr, 0, true, false, nullptr)->GetName(), "");
}

TEST(MemoryStream, SizedStreamHoldsZerosAndStillGrows)
{
    const auto stream = MemoryStream::CreateWithSize(16, false, "image");
    EXPECT_EQ(stream->GetLength(), 16u);
    EXPECT_EQ(stream->GetPosition(), 0u);
    EXPECT_FALSE(stream->CanWrite());
    EXPECT_EQ(Contents(*stream), std::string(16, '\0'));

    ASSERT_TRUE(stream->Seek(0, SeekEnd));
    EXPECT_EQ(stream->Write("xy", 2), 2u);
    EXPECT_EQ(stream->GetLength(), 18u);
}

TEST(MemoryStream, NullDataMakesASizedStreamWhateverTheCopyFlag)
{
    for (bool copy : {false, true})
    {
        const auto stream = MemoryStream::CreateFromBuffer(nullptr, 8, true, copy);
        EXPECT_EQ(Contents(*stream), std::string(8, '\0')) << copy;
        EXPECT_TRUE(stream->SetLength(12)) << copy;
    }
}

TEST(MemoryStream, CopiedBufferIsTheStreamsOwnAndLeavesTheCallersBytesAlone)
{
    char caller[] = "abcdef";
    const auto stream = MemoryStream::CreateFromBuffer(caller, 6, true, true);
    EXPECT_NE(stream->GetData(), reinterpret_cast<uint8_t*>(caller));

    EXPECT_EQ(stream->Write("XYZXYZXYZ", 9), 9u);
    EXPECT_STREQ(caller, "abcdef");
    EXPECT_EQ(Contents(*stream), "XYZXYZXYZ");
    EXPECT_TRUE(stream->SetLength(2));
}

TEST(MemoryStream, CallersBufferIsWrittenInPlaceAndNeverResized)
{
    char caller[8] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'};
    const auto stream = MemoryStream::CreateFromBuffer(caller, sizeof(caller), true, false);
    EXPECT_EQ(stream->GetData(), reinterpret_cast<uint8_t*>(caller));

    ASSERT_TRUE(stream->Seek(4, SeekBegin));
    EXPECT_EQ(stream->Write("0123456789AB", 12), 4u);
    EXPECT_EQ(std::string(caller, 8), "abcd0123");
    EXPECT_EQ(stream->GetPosition(), 8u);
    EXPECT_EQ(stream->Write("Z", 1), 0u);

    EXPECT_FALSE(stream->SetLength(4));
    EXPECT_FALSE(stream->SetLength(16));
    EXPECT_EQ(stream->GetLength(), 8u);
    EXPECT_EQ(stream->GetPosition(), 8u);
}

TEST(MemoryStream, ReadOnlyFlagRefusesWriteByteButNotWrite)
{
    char caller[4] = {};
    const auto stream = MemoryStream::CreateFromBuffer(caller, sizeof(caller), false, false);
    EXPECT_FALSE(stream->CanWrite());
    EXPECT_EQ(stream->WriteByte('q'), 0);
    EXPECT_EQ(stream->GetPosition(), 0u);
    EXPECT_EQ(stream->Write("pq", 2), 2u);
    EXPECT_EQ(std::string(caller, 2), "pq");
}

// ---- Reading and writing -----------------------------------------------------------------------

TEST(MemoryStream, ReadByteAndWriteByteMoveOneByteAndReportTheEnd)
{
    const auto stream = MemoryStream::CreateEmpty();
    EXPECT_EQ(stream->WriteByte(0xFF), 1);
    EXPECT_EQ(stream->WriteByte(0x100), 1);
    EXPECT_EQ(stream->ReadByte(), -1);

    ASSERT_TRUE(stream->Seek(0, SeekBegin));
    EXPECT_EQ(stream->ReadByte(), 255);
    EXPECT_EQ(stream->ReadByte(), 0);
    EXPECT_EQ(stream->ReadByte(), -1);
}

TEST(MemoryStream, WriteInsideTheDataOverwritesAndAcrossTheEndGrows)
{
    const auto stream = MemoryStream::CreateEmpty();
    stream->Write("abcdef", 6);
    ASSERT_TRUE(stream->Seek(2, SeekBegin));
    EXPECT_EQ(stream->Write("XY", 2), 2u);
    EXPECT_EQ(stream->GetLength(), 6u);
    EXPECT_EQ(stream->Write("1234", 4), 4u);
    EXPECT_EQ(stream->GetLength(), 8u);
    EXPECT_EQ(Contents(*stream), "abXY1234");
    EXPECT_EQ(stream->Write("", 0), 0u);
    EXPECT_EQ(stream->GetLength(), 8u);
}

TEST(MemoryStream, ManySmallWritesKeepEveryByte)
{
    const auto stream = MemoryStream::CreateEmpty();
    std::string expected;
    for (int i = 0; i < 100000; ++i)
    {
        const char byte = static_cast<char>(i * 31);
        ASSERT_EQ(stream->Write(&byte, 1), 1u);
        expected += byte;
    }
    EXPECT_EQ(Contents(*stream), expected);
}

TEST(MemoryStream, ReadStopsAtTheEndAndLeavesTheRestOfTheBufferAlone)
{
    char caller[] = "abcdef";
    const auto stream = MemoryStream::CreateFromBuffer(caller, 6, false, false);
    ASSERT_TRUE(stream->Seek(4, SeekBegin));
    char out[6] = {'-', '-', '-', '-', '-', '-'};
    EXPECT_EQ(stream->Read(out, sizeof(out)), 2u);
    EXPECT_EQ(std::string(out, 6), "ef----");
    EXPECT_EQ(stream->Read(out, sizeof(out)), 0u);
}

// ---- Seeking -----------------------------------------------------------------------------------

TEST(MemoryStream, SeekMovesWithinTheDataAndRefusesEverythingElse)
{
    struct Case
    {
        int32_t offset;
        int origin;
        bool succeeds;
        uint32_t position; // afterwards; a refused seek keeps 4
    };
    const Case cases[] = {
        {0, SeekBegin, true, 0},
        {10, SeekBegin, true, 10},
        {11, SeekBegin, false, 4},
        {-1, SeekBegin, false, 4},
        {INT32_MIN, SeekBegin, false, 4},
        {3, SeekCurrent, true, 7},
        {-4, SeekCurrent, true, 0},
        {-5, SeekCurrent, false, 4},
        {7, SeekCurrent, false, 4},
        {-2, SeekEnd, true, 8},
        {0, SeekEnd, true, 10},
        {1, SeekEnd, false, 4},
        {INT32_MAX, SeekEnd, false, 4},
        {0, 3, false, 4},
        {0, -1, false, 4},
    };
    for (const Case& c : cases)
    {
        const auto stream = MemoryStream::CreateWithSize(10, true);
        ASSERT_TRUE(stream->Seek(4, SeekBegin));
        EXPECT_EQ(stream->Seek(c.offset, c.origin), c.succeeds) << c.offset << " from " << c.origin;
        EXPECT_EQ(stream->GetPosition(), c.position) << c.offset << " from " << c.origin;
    }
}

TEST(MemoryStream, AtTheLengthTheStreamIsAtItsEnd)
{
    const auto stream = MemoryStream::CreateWithSize(3, true);
    EXPECT_FALSE(stream->IsEndOfStream());
    ASSERT_TRUE(stream->Seek(3, SeekBegin));
    EXPECT_TRUE(stream->IsEndOfStream());
    EXPECT_FALSE(stream->CanRead());
}

// ---- Length ------------------------------------------------------------------------------------

TEST(MemoryStream, SetLengthCutsThePositionBackAndPadsWithZeros)
{
    const auto stream = MemoryStream::CreateEmpty();
    stream->Write("abcdefghij", 10);

    EXPECT_TRUE(stream->SetLength(3));
    EXPECT_EQ(stream->GetPosition(), 3u);
    EXPECT_EQ(Contents(*stream), "abc");

    // Bytes cut off earlier must not come back when the stream grows again.
    EXPECT_TRUE(stream->SetLength(6));
    EXPECT_EQ(Contents(*stream), std::string("abc\0\0\0", 6));
    EXPECT_EQ(stream->GetPosition(), 3u);
}

TEST(MemoryStream, SetLengthToZeroLeavesNoData)
{
    const auto stream = MemoryStream::CreateEmpty();
    EXPECT_TRUE(stream->SetLength(5));
    EXPECT_NE(stream->GetData(), nullptr);
    EXPECT_TRUE(stream->SetLength(0));
    EXPECT_EQ(stream->GetData(), nullptr);
    EXPECT_EQ(stream->GetLength(), 0u);
    EXPECT_EQ(stream->GetPosition(), 0u);
    EXPECT_EQ(stream->ReadByte(), -1);
}

} // namespace
} // namespace Talon
