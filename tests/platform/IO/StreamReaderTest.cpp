#include "platform/Source/IO/StreamReader.h"

#include "platform/Source/IO/MemoryStream.h"
#include "platform/Source/IO/StreamWriter.h"
#include "platform/Source/Utilities/LoomGuid.h"
#include "support/Guids.h"
#include "support/LogCapture.h"
#include "tests/platform/IO/TestStreams.h"

#include <bit>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace Talon
{
namespace
{

using Testing::LogCapture;
using Testing::ObservedMemoryStream;
using Testing::SequentialStream;
using Testing::StreamOver;

std::shared_ptr<IStreamReader> ReaderOver(const std::string& bytes, const char* name = "data")
{
    return StreamReader::Create(StreamOver(bytes, name));
}

LOOM_GUID MakeGuid(uint32_t seed)
{
    return Testing::MakeGuid(seed, seed ^ 0xA5A5A5A5u);
}

// ---- Round trips -------------------------------------------------------------------------------

// Every value kind written in a row and read back in the same order through one stream.
struct Record
{
    int integer = 0;
    uint32_t unsignedInteger = 0;
    int64_t wide = 0;
    float real = 0;
    uint16_t shortValue = 0;
    uint8_t byte = 0;
    char character = 0;
    bool flag = false;
    LOOM_GUID guid;
    std::string text;
    std::string packed;
};

uint32_t WriteRecord(IStreamWriter& writer, const Record& r)
{
    return writer.Write(r.integer) + writer.Write(r.unsignedInteger) + writer.Write(r.wide) +
           writer.Write(r.real) + writer.Write(r.shortValue) + writer.Write(r.byte) +
           writer.Write(r.character) + writer.Write(r.flag) + writer.Write(r.guid) + writer.Write(r.text) +
           writer.WritePacked(r.packed);
}

uint32_t ReadRecord(IStreamReader& reader, Record& r)
{
    return reader.Read(r.integer) + reader.Read(r.unsignedInteger) + reader.Read(r.wide) +
           reader.Read(r.real) + reader.Read(r.shortValue) + reader.Read(r.byte) + reader.Read(r.character) +
           reader.Read(r.flag) + reader.Read(r.guid) + reader.Read(r.text) + reader.ReadPacked(r.packed);
}

TEST(StreamReader, ReadsBackEveryValueTheWriterWrote)
{
    std::vector<Record> records(6);
    records[1] = {-1, 1, -1, -0.0f, 1, 1, 'a', true, MakeGuid(1), "abc", "abc"};
    records[2] = {std::numeric_limits<int>::min(),
                  std::numeric_limits<uint32_t>::max(),
                  std::numeric_limits<int64_t>::min(),
                  std::numeric_limits<float>::max(),
                  0xFFFF,
                  0xFF,
                  '\x80',
                  false,
                  MakeGuid(0xFFFFFFFF),
                  std::string("with\0zero", 9),
                  "\xC5\xBD\xC3\xADvo"};
    records[3] = {std::numeric_limits<int>::max(),
                  0x80000000u,
                  std::numeric_limits<int64_t>::max(),
                  std::numeric_limits<float>::denorm_min(),
                  0x8000,
                  0x80,
                  '\x7F',
                  true,
                  MakeGuid(77),
                  std::string(200, 'x'),
                  std::string(200, 'y')};
    records[4] = {12345,
                  54321,
                  0x0123456789ABCDEF,
                  std::numeric_limits<float>::infinity(),
                  0x1234,
                  0x5A,
                  '\n',
                  true,
                  MakeGuid(1234),
                  std::string(70000, 'l'),
                  std::string(70000, 'p')};
    records[5] = {0, 0, 0, 3.25f, 0, 0, 0, false, MakeGuid(5), "", std::string(2097153, 'h')};

    const auto stream = MemoryStream::CreateEmpty();
    const auto writer = StreamWriter::Create(stream);
    uint32_t written = 0;
    for (const Record& record : records)
        written += WriteRecord(*writer, record);
    EXPECT_EQ(written, stream->GetLength());

    ASSERT_TRUE(stream->Seek(0, SeekBegin));
    const auto reader = StreamReader::Create(stream);
    uint32_t read = 0;
    for (size_t i = 0; i < records.size(); ++i)
    {
        const Record& expected = records[i];
        Record actual;
        actual.text = "stale";
        actual.packed = "stale";
        read += ReadRecord(*reader, actual);
        EXPECT_EQ(actual.integer, expected.integer) << i;
        EXPECT_EQ(actual.unsignedInteger, expected.unsignedInteger) << i;
        EXPECT_EQ(actual.wide, expected.wide) << i;
        EXPECT_EQ(std::bit_cast<uint32_t>(actual.real), std::bit_cast<uint32_t>(expected.real)) << i;
        EXPECT_EQ(actual.shortValue, expected.shortValue) << i;
        EXPECT_EQ(actual.byte, expected.byte) << i;
        EXPECT_EQ(actual.character, expected.character) << i;
        EXPECT_EQ(actual.flag, expected.flag) << i;
        EXPECT_EQ(actual.guid, expected.guid) << i;
        EXPECT_EQ(actual.text, expected.text) << i;
        EXPECT_EQ(actual.packed, expected.packed) << i;
    }
    EXPECT_EQ(read, written);
    EXPECT_TRUE(reader->IsEndOfStream());
}

TEST(StreamReader, NanKeepsItsBitPattern)
{
    const float nan = std::bit_cast<float>(0x7FC01234u);
    const auto stream = MemoryStream::CreateEmpty();
    StreamWriter::Create(stream)->Write(nan);
    ASSERT_TRUE(stream->Seek(0, SeekBegin));
    float back = 0;
    EXPECT_EQ(StreamReader::Create(stream)->Read(back), 4u);
    EXPECT_EQ(std::bit_cast<uint32_t>(back), 0x7FC01234u);
}

TEST(StreamReader, ReadsTheStoredLittleEndianLayout)
{
    const auto reader = ReaderOver(std::string("\xFE\xFF\xFF\xFF"
                                               "\x00\x00\x80\x3F"
                                               "\x34\x12"
                                               "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A"
                                               "\x0B\x0C\x0D\x0E\x0F\x10\x11\x12\x13\x14",
                                               30));
    int integer = 0;
    float real = 0;
    uint16_t shortValue = 0;
    LOOM_GUID guid;
    EXPECT_EQ(reader->Read(integer), 4u);
    EXPECT_EQ(reader->Read(real), 4u);
    EXPECT_EQ(reader->Read(shortValue), 2u);
    EXPECT_EQ(reader->Read(guid), 20u);
    EXPECT_EQ(integer, -2);
    EXPECT_EQ(real, 1.0f);
    EXPECT_EQ(shortValue, 0x1234);
    EXPECT_EQ(guid.Data1, 0x04030201u);
    EXPECT_EQ(guid.Data2, 0x0605);
    EXPECT_EQ(guid.Data3, 0x0807);
    EXPECT_EQ(guid.Data4[0], 0x09);
    EXPECT_EQ(guid.Data4[7], 0x10);
    EXPECT_EQ(guid.copyWord, 0x14131211u);
}

// ---- Short data --------------------------------------------------------------------------------

TEST(StreamReader, ShortReadsChangeOnlyTheBytesThatArrived)
{
    const std::string bytes("\x11\x22\x33\x44\x55\x66\x77", 7);
    for (uint32_t available = 0; available < 4; ++available)
    {
        uint32_t value = 0xAAAAAAAAu;
        EXPECT_EQ(ReaderOver(bytes.substr(0, available))->Read(value), available);
        const uint32_t kept = available == 0 ? 0xAAAAAAAAu : 0xAAAAAAAAu << (8 * available);
        const uint32_t arrived = available == 0 ? 0 : 0x44332211u & (0xFFFFFFFFu >> (32 - 8 * available));
        EXPECT_EQ(value, kept | arrived) << available;
    }

    int64_t wide = -1;
    EXPECT_EQ(ReaderOver(bytes)->Read(wide), 7u);
    EXPECT_EQ(wide, static_cast<int64_t>(0xFF77665544332211u));

    float real = 1.0f; // 00 00 80 3F
    EXPECT_EQ(ReaderOver("\x12\x34")->Read(real), 2u);
    EXPECT_EQ(std::bit_cast<uint32_t>(real), 0x3F803412u);

    uint16_t shortValue = 0xBBBB;
    EXPECT_EQ(ReaderOver("\x01")->Read(shortValue), 1u);
    EXPECT_EQ(shortValue, 0xBB01);

    uint8_t byte = 9;
    char character = 'k';
    bool flag = true;
    EXPECT_EQ(ReaderOver("")->Read(byte), 0u);
    EXPECT_EQ(ReaderOver("")->Read(character), 0u);
    EXPECT_EQ(ReaderOver("")->Read(flag), 0u);
    EXPECT_EQ(byte, 9);
    EXPECT_EQ(character, 'k');
    EXPECT_TRUE(flag);
}

TEST(StreamReader, ShortGuidKeepsTheFieldsThatDidNotArrive)
{
    const LOOM_GUID before = MakeGuid(3);
    const LOOM_GUID stored = MakeGuid(4);
    const auto stream = MemoryStream::CreateEmpty();
    StreamWriter::Create(stream)->Write(stored);
    const std::string bytes = Testing::Contents(*stream);

    LOOM_GUID guid = before;
    EXPECT_EQ(ReaderOver(bytes.substr(0, 10))->Read(guid), 10u);
    EXPECT_EQ(guid.Data1, stored.Data1);
    EXPECT_EQ(guid.Data2, stored.Data2);
    EXPECT_EQ(guid.Data3, stored.Data3);
    EXPECT_EQ(guid.Data4[0], stored.Data4[0]);
    EXPECT_EQ(guid.Data4[1], stored.Data4[1]);
    EXPECT_EQ(guid.Data4[2], before.Data4[2]);
    EXPECT_EQ(guid.copyWord, before.copyWord);

    guid = before;
    EXPECT_EQ(ReaderOver(bytes.substr(0, 18))->Read(guid), 18u);
    EXPECT_EQ(guid.copyWord, (before.copyWord & 0xFFFF0000u) | (stored.copyWord & 0xFFFFu));
}

TEST(StreamReader, AnyNonZeroStoredByteReadsAsTrue)
{
    const auto reader = ReaderOver(std::string("\x00\x01\x02\xFF", 4));
    const bool expected[] = {false, true, true, true};
    for (bool value : expected)
    {
        bool flag = !value;
        EXPECT_EQ(reader->Read(flag), 1u);
        EXPECT_EQ(flag, value);
    }
}

// ---- Strings with a 32-bit length --------------------------------------------------------------

TEST(StreamReader, StringShorterThanItsLengthKeepsWhatArrivedAndLogs)
{
    LogCapture log;
    std::string text = "stale";
    EXPECT_EQ(ReaderOver(std::string("\x0A\0\0\0abcdef", 10), "save")->Read(text), 10u);
    EXPECT_EQ(text, "abcdef");

    const auto errors = log.Lines('e');
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].message, "Failed to read string from save stream.");
    EXPECT_EQ(errors[0].function, "Talon::BaseStreamReader::DoReadString");
}

TEST(StreamReader, StringWithoutAWholeLengthIsEmptiedAndLogged)
{
    const std::string length("\x05\0\0", 3);
    for (uint32_t available = 0; available < 4; ++available)
    {
        LogCapture log;
        std::string text = "stale";
        EXPECT_EQ(ReaderOver(length.substr(0, available), "save")->Read(text), available);
        EXPECT_EQ(text, "") << available;

        const auto errors = log.Lines('e');
        ASSERT_EQ(errors.size(), 1u) << available;
        EXPECT_EQ(errors[0].message, "Failed to read string length from save stream.");
        EXPECT_EQ(errors[0].function, "Talon::BaseStreamReader::Read");
    }
}

TEST(StreamReader, DamagedHugeLengthsReserveOnlyWhatTheStreamCanDeliver)
{
    const std::string bytes = std::string("\xF0\xFF\xFF\xFF", 4) + "abc";
    LogCapture log;

    std::string fromMemory;
    EXPECT_EQ(ReaderOver(bytes)->Read(fromMemory), 7u);
    EXPECT_EQ(fromMemory, "abc");
    EXPECT_LT(fromMemory.capacity(), 1u << 20);

    std::string fromPipe;
    EXPECT_EQ(StreamReader::Create(std::make_shared<SequentialStream>(bytes))->Read(fromPipe), 7u);
    EXPECT_EQ(fromPipe, "abc");
    EXPECT_LT(fromPipe.capacity(), 1u << 20);

    std::string packed;
    EXPECT_EQ(ReaderOver(std::string("\xF0\xFF\xFF\xFF\xFF", 5) + "xy")->ReadPacked(packed), 7u);
    EXPECT_EQ(packed, "xy");
    EXPECT_LT(packed.capacity(), 1u << 20);

    EXPECT_EQ(log.Lines('e').size(), 3u);
}

TEST(StreamReader, LongStringArrivesWholeFromAStreamThatCannotSeek)
{
    std::string text(5000, '\0');
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char>('a' + i % 26);
    const auto stream = MemoryStream::CreateEmpty();
    StreamWriter::Create(stream)->Write(text);

    std::string back;
    const auto reader = StreamReader::Create(std::make_shared<SequentialStream>(Testing::Contents(*stream)));
    EXPECT_EQ(reader->Read(back), 5004u);
    EXPECT_EQ(back, text);
}

// ---- Strings with a packed length --------------------------------------------------------------

TEST(StreamReader, PackedStringReadsItsLengthThenItsCharacters)
{
    struct Case
    {
        std::string bytes;
        uint32_t count;
        std::string text;
    };
    const Case cases[] = {
        {"\x03"
         "abc",
         4, "abc"},
        {std::string(1, '\0'), 1, ""},
        {"\x80\x05"
         "hello!",
         7, "hello"},
        {std::string("\xF0\0\0\0\x02", 5) + "ok", 7, "ok"},
        // An invalid first byte is followed by the longest form's worth of bytes and no text.
        {"\xF8\x01\x02\x03\x04\x05"
         "abc",
         6, ""},
        {"\xFF\x01\x02\x03\x04\x05", 6, ""},
    };
    for (const Case& c : cases)
    {
        std::string text = "stale";
        const auto reader = ReaderOver(c.bytes);
        EXPECT_EQ(reader->ReadPacked(text), c.count) << c.text;
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(reader->GetStream()->GetPosition(), c.count) << c.text;
    }
}

TEST(StreamReader, PackedStringFromAnEmptyOrTruncatedStream)
{
    LogCapture log;
    std::string text = "stale";
    EXPECT_EQ(ReaderOver("")->ReadPacked(text), 0u);
    EXPECT_EQ(text, "");
    EXPECT_TRUE(log.Lines().empty());

    text = "stale";
    EXPECT_EQ(ReaderOver("\x82")->ReadPacked(text), 1u);
    EXPECT_EQ(text, "");
    EXPECT_TRUE(log.Contains("Failed to read string from data stream."));
}

// ---- Skip, ReadToEnd, end of stream ------------------------------------------------------------

TEST(StreamReader, SkipReadsAwayUnseekableStreamsInPiecesOfAtMost4096)
{
    const auto stream = std::make_shared<SequentialStream>(std::string(6000, 's'));
    const auto reader = StreamReader::Create(stream);

    EXPECT_EQ(reader->Skip(5000), 5000u);
    EXPECT_EQ(stream->requests, (std::vector<uint32_t>{4096, 904}));
    EXPECT_EQ(reader->Skip(5000), 1000u);
    EXPECT_EQ(reader->Skip(0), 0u);
}

TEST(StreamReader, SkipSeeksWhenItCan)
{
    const auto stream = std::make_shared<ObservedMemoryStream>(std::string(100, 'm'));
    const auto reader = StreamReader::Create(stream);

    EXPECT_EQ(reader->Skip(60), 60u);
    EXPECT_EQ(stream->GetPosition(), 60u);
    EXPECT_EQ(reader->Skip(41), 0u);
    EXPECT_EQ(reader->Skip(0xFFFFFFF0u), 0u);
    EXPECT_EQ(stream->GetPosition(), 60u);
    EXPECT_EQ(reader->Skip(40), 40u);

    stream->seeksAllowed = 0;
    ASSERT_TRUE(stream->SetLength(200));
    EXPECT_EQ(reader->Skip(10), 0u);
    EXPECT_EQ(stream->GetPosition(), 100u);
}

TEST(StreamReader, ReadToEndCollectsEverythingFromThePosition)
{
    std::string bytes(3000, '\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i);
    const auto reader = ReaderOver(bytes);
    ASSERT_EQ(reader->Skip(3), 3u);
    EXPECT_EQ(reader->ReadToEnd(), bytes.substr(3));
    EXPECT_EQ(reader->ReadToEnd(), "");

    const auto pipe = std::make_shared<SequentialStream>(bytes);
    EXPECT_EQ(StreamReader::Create(pipe)->ReadToEnd(), bytes);
    EXPECT_EQ(pipe->requests, (std::vector<uint32_t>{1024, 1024, 1024, 1024}));
}

TEST(StreamReader, EndOfStreamFollowsTheStreamsCanRead)
{
    const auto reader = ReaderOver("ab");
    EXPECT_FALSE(reader->IsEndOfStream());
    char bytes[2];
    EXPECT_EQ(reader->Read(bytes, 2), 2u);
    EXPECT_TRUE(reader->IsEndOfStream());

    // File and package streams keep answering that they can read: callers stop on a count of 0.
    const auto stream = std::make_shared<SequentialStream>("ab");
    stream->alwaysReadable = true;
    const auto fileLike = StreamReader::Create(stream);
    EXPECT_EQ(fileLike->Read(bytes, 2), 2u);
    EXPECT_FALSE(fileLike->IsEndOfStream());
    EXPECT_EQ(fileLike->Read(bytes, 2), 0u);
}

// ---- Creation and lifetime ---------------------------------------------------------------------

TEST(StreamReader, CreateNeedsAStream)
{
    EXPECT_EQ(StreamReader::Create(nullptr), nullptr);
    EXPECT_EQ(StreamReader::Create(nullptr, true), nullptr);
}

TEST(StreamReader, HandsOutItselfAndItsStream)
{
    const auto stream = MemoryStream::CreateEmpty();
    const auto reader = StreamReader::Create(stream);
    EXPECT_EQ(reader->GetSharedThis(), reader);
    EXPECT_EQ(reader->GetStream(), stream);
}

TEST(StreamReader, ClosesItsStreamOnDestructionOnlyWhenAsked)
{
    for (bool closeOnDestroy : {false, true})
    {
        const auto stream = std::make_shared<ObservedMemoryStream>("abcd");
        {
            const auto reader = StreamReader::Create(stream, closeOnDestroy);
            int value = 0;
            reader->Read(value);
            EXPECT_EQ(stream->closeCount, 0);
        }
        EXPECT_EQ(stream->closeCount, closeOnDestroy ? 1 : 0) << closeOnDestroy;
    }

    const auto stream = std::make_shared<ObservedMemoryStream>();
    StreamReader::Create(stream)->Close();
    EXPECT_EQ(stream->closeCount, 1);
}

} // namespace
} // namespace Talon
