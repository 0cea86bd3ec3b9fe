#include "platform/Source/IO/Stream.h"

#include "platform/Source/IO/MemoryStream.h"
#include "support/LogCapture.h"
#include "tests/platform/IO/TestStreams.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Talon
{
namespace
{

using Testing::Contents;
using Testing::LogCapture;
using Testing::ObservedMemoryStream;
using Testing::SequentialStream;
using Testing::StreamOver;

std::string Pattern(size_t size)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 7 + i / 251);
    return bytes;
}

// ---- Defaults ----------------------------------------------------------------------------------

TEST(BaseStream, DefaultsSupportNothingAndStandAtTheEnd)
{
    BaseStream stream;
    uint8_t byte = 0x5A;
    EXPECT_EQ(stream.GetData(), nullptr);
    EXPECT_EQ(stream.Read(&byte, 1), 0u);
    EXPECT_EQ(stream.Write(&byte, 1), 0u);
    EXPECT_EQ(stream.ReadByte(), -1);
    EXPECT_EQ(stream.WriteByte(1), 0);
    EXPECT_FALSE(stream.Seek(0, SeekBegin));
    EXPECT_EQ(stream.GetPosition(), 0u);
    EXPECT_FALSE(stream.CanRead());
    EXPECT_FALSE(stream.CanWrite());
    EXPECT_FALSE(stream.CanSeek());
    EXPECT_FALSE(stream.SetLength(4));
    EXPECT_EQ(stream.GetLength(), 0u);
    EXPECT_TRUE(stream.IsEndOfStream());
    EXPECT_STREQ(stream.GetName(), "");
    EXPECT_EQ(byte, 0x5A);
}

TEST(BaseStream, ReadByteGivesEveryByteValueAndMinusOneOnlyWhenNothingArrives)
{
    SequentialStream stream(std::string("\xFF\x00\x80", 3));
    EXPECT_EQ(stream.ReadByte(), 255);
    EXPECT_EQ(stream.ReadByte(), 0);
    EXPECT_EQ(stream.ReadByte(), 128);
    EXPECT_EQ(stream.ReadByte(), -1);

    // A stream that claims more but delivers nothing still reports the end.
    stream.alwaysReadable = true;
    EXPECT_EQ(stream.ReadByte(), -1);
}

TEST(BaseStream, WriteByteWritesTheLowEightBitsOnlyWhenTheStreamCanWrite)
{
    SequentialStream stream;
    EXPECT_EQ(stream.WriteByte(0x1FF), 1);
    EXPECT_EQ(stream.WriteByte(-2), 1);
    EXPECT_EQ(stream.written, std::string("\xFF\xFE", 2));

    stream.capacity = 2;
    EXPECT_EQ(stream.WriteByte(7), 0);

    stream.writable = false;
    stream.capacity = UINT32_MAX;
    EXPECT_EQ(stream.WriteByte(7), 0);
    EXPECT_EQ(stream.written.size(), 2u);
}

// ---- CopyTo ------------------------------------------------------------------------------------

TEST(BaseStream, CopyToCopiesFromThePositionToTheEndAndMovesBothStreams)
{
    const std::string bytes = Pattern(10000);
    const auto source = StreamOver(bytes);
    ASSERT_TRUE(source->Seek(100, SeekBegin));
    const auto target = MemoryStream::CreateEmpty("target");
    target->Write("head", 4);

    EXPECT_TRUE(source->CopyTo(target));

    EXPECT_EQ(Contents(*target), "head" + bytes.substr(100));
    EXPECT_EQ(source->GetPosition(), 10000u);
    EXPECT_EQ(target->GetPosition(), 4u + 9900u);
}

TEST(BaseStream, CopyToAtTheEndCopiesNothingAndSucceeds)
{
    LogCapture log;
    const auto source = StreamOver("abc");
    ASSERT_TRUE(source->Seek(0, SeekEnd));
    const auto target = MemoryStream::CreateEmpty();

    EXPECT_TRUE(source->CopyTo(target));
    EXPECT_EQ(target->GetLength(), 0u);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(BaseStream, CopyToStopsQuietlyWhenASourceThatClaimsMoreDeliversNothing)
{
    LogCapture log;
    SequentialStream source("tail");
    source.alwaysReadable = true;
    const auto target = MemoryStream::CreateEmpty();

    EXPECT_TRUE(source.CopyTo(target));
    EXPECT_EQ(Contents(*target), "tail");
    EXPECT_TRUE(log.Lines().empty());
}

TEST(BaseStream, CopyToATooSmallFixedStreamLogsTheTargetAndKeepsWhatFitted)
{
    LogCapture log;
    const std::string bytes = Pattern(100);
    const auto source = StreamOver(bytes);
    char small[10] = {};
    const auto target = MemoryStream::CreateFromBuffer(small, sizeof(small), true, false, "small");

    EXPECT_FALSE(source->CopyTo(target));

    EXPECT_EQ(std::string(small, sizeof(small)), bytes.substr(0, 10));
    const auto errors = log.Lines('e');
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].message, "Failed to write to small stream.");
    EXPECT_EQ(errors[0].function, "Talon::BaseStream::CopyTo");
}

// ---- CopyFragmentTo ----------------------------------------------------------------------------

TEST(BaseStream, CopyFragmentToCopiesExactlyTheCountInPiecesOfAtMost4096)
{
    const std::string bytes = Pattern(6000);
    SequentialStream source(bytes);
    const auto target = MemoryStream::CreateEmpty();

    EXPECT_TRUE(source.CopyFragmentTo(target, 5000));

    EXPECT_EQ(Contents(*target), bytes.substr(0, 5000));
    EXPECT_EQ(source.requests, (std::vector<uint32_t>{4096, 904}));
    EXPECT_EQ(source.GetPosition(), 5000u);
}

TEST(BaseStream, CopyFragmentToOfNothingTouchesNeitherStream)
{
    SequentialStream source("abc");
    const auto target = MemoryStream::CreateEmpty();
    EXPECT_TRUE(source.CopyFragmentTo(target, 0));
    EXPECT_TRUE(source.requests.empty());
    EXPECT_EQ(target->GetLength(), 0u);
}

TEST(BaseStream, CopyFragmentToBeyondTheSourceCopiesWhatThereWasThenLogsTheSource)
{
    LogCapture log;
    const auto source = StreamOver("abcdef", "short");
    const auto target = MemoryStream::CreateEmpty("target");

    EXPECT_FALSE(source->CopyFragmentTo(target, 10));

    EXPECT_EQ(Contents(*target), "abcdef");
    const auto errors = log.Lines('e');
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].message, "Failed to read from short stream.");
    EXPECT_EQ(errors[0].function, "Talon::BaseStream::CopyFragmentTo");
}

TEST(BaseStream, CopyFragmentToAShortTargetLogsTheTarget)
{
    LogCapture log;
    const auto source = StreamOver(Pattern(50));
    auto target = std::make_shared<SequentialStream>();
    target->capacity = 20;

    EXPECT_FALSE(source->CopyFragmentTo(target, 50));

    EXPECT_EQ(target->written.size(), 20u);
    ASSERT_EQ(log.Lines('e').size(), 1u);
    EXPECT_EQ(log.Lines('e')[0].message, "Failed to write to sequential stream.");
}

TEST(BaseStream, CopiesWorkBetweenDifferentStreamClasses)
{
    const std::string bytes = Pattern(9000);
    const auto memory = StreamOver(bytes);
    auto sequential = std::make_shared<SequentialStream>();
    EXPECT_TRUE(memory->CopyTo(sequential));
    EXPECT_EQ(sequential->written, bytes);

    auto observed = std::make_shared<ObservedMemoryStream>();
    SequentialStream source(bytes);
    EXPECT_TRUE(source.CopyTo(observed));
    EXPECT_EQ(Contents(*observed), bytes);
}

} // namespace
} // namespace Talon
