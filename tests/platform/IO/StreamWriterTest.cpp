#include "platform/Source/IO/StreamWriter.h"

#include "platform/Source/IO/MemoryStream.h"
#include "platform/Source/Utilities/LoomGuid.h"
#include "support/LogCapture.h"
#include "tests/platform/IO/TestStreams.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace Talon
{
namespace
{

using Testing::Contents;
using Testing::LogCapture;
using Testing::ObservedMemoryStream;
using Testing::SequentialStream;

LOOM_GUID SampleGuid()
{
    LOOM_GUID guid;
    guid.Data1 = 0x04030201;
    guid.Data2 = 0x0605;
    guid.Data3 = 0x0807;
    for (uint8_t i = 0; i < 8; ++i)
        guid.Data4[i] = static_cast<uint8_t>(0x09 + i);
    guid.copyWord = 0x14131211;
    return guid;
}

// ---- Byte layout -------------------------------------------------------------------------------

TEST(StreamWriter, WritesEveryValueInItsStoredLayout)
{
    struct Case
    {
        const char* what;
        std::function<uint32_t(IStreamWriter&)> write;
        std::string bytes;
    };
    const Case cases[] = {
        {"int -2", [](IStreamWriter& w) { return w.Write(-2); }, "\xFE\xFF\xFF\xFF"},
        {"int min", [](IStreamWriter& w) { return w.Write(std::numeric_limits<int>::min()); },
         std::string("\0\0\0\x80", 4)},
        {"float 1", [](IStreamWriter& w) { return w.Write(1.0f); }, std::string("\0\0\x80\x3F", 4)},
        {"float -0.5", [](IStreamWriter& w) { return w.Write(-0.5f); }, std::string("\0\0\0\xBF", 4)},
        {"uint16", [](IStreamWriter& w) { return w.Write(uint16_t{0x1234}); }, "\x34\x12"},
        {"uint32", [](IStreamWriter& w) { return w.Write(uint32_t{0xDEADBEEF}); }, "\xEF\xBE\xAD\xDE"},
        {"int64", [](IStreamWriter& w) { return w.Write(int64_t{0x0102030405060708}); },
         "\x08\x07\x06\x05\x04\x03\x02\x01"},
        {"int64 -1", [](IStreamWriter& w) { return w.Write(int64_t{-1}); }, std::string(8, '\xFF')},
        {"uint8", [](IStreamWriter& w) { return w.Write(uint8_t{0xAB}); }, "\xAB"},
        {"char", [](IStreamWriter& w) { return w.Write('\x9C'); }, "\x9C"},
        {"true", [](IStreamWriter& w) { return w.Write(true); }, "\x01"},
        {"false", [](IStreamWriter& w) { return w.Write(false); }, std::string(1, '\0')},
        {"guid", [](IStreamWriter& w) { return w.Write(SampleGuid()); },
         "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F\x10\x11\x12\x13\x14"},
        {"string", [](IStreamWriter& w) { return w.Write(std::string("abc")); },
         std::string("\x03\0\0\0abc", 7)},
        {"empty string", [](IStreamWriter& w) { return w.Write(std::string()); }, std::string(4, '\0')},
        {"string with a zero", [](IStreamWriter& w) { return w.Write(std::string("a\0b", 3)); },
         std::string("\x03\0\0\0a\0b", 7)},
        {"packed string", [](IStreamWriter& w) { return w.WritePacked("abc"); },
         "\x03"
         "abc"},
        {"empty packed string", [](IStreamWriter& w) { return w.WritePacked(""); }, std::string(1, '\0')},
        {"raw C string", [](IStreamWriter& w) { return w.WriteRaw("line"); }, "line"},
        {"raw string", [](IStreamWriter& w) { return w.WriteRaw(std::string("x\0y", 3)); },
         std::string("x\0y", 3)},
        {"raw bytes", [](IStreamWriter& w) { return w.Write("\x01\x00\x02", 3); },
         std::string("\x01\0\x02", 3)},
    };
    for (const Case& c : cases)
    {
        const auto stream = MemoryStream::CreateEmpty();
        const auto writer = StreamWriter::Create(stream);
        ASSERT_NE(writer, nullptr);
        EXPECT_EQ(c.write(*writer), c.bytes.size()) << c.what;
        EXPECT_EQ(Contents(*stream), c.bytes) << c.what;
    }
}

TEST(StreamWriter, PackedLengthTakesMoreBytesAsStringsGrow)
{
    struct Case
    {
        size_t length;
        std::string prefix;
    };
    const Case cases[] = {
        {127, "\x7F"},
        {128, "\x80\x80"},
        {200, "\x80\xC8"},
        {16383, "\xBF\xFF"},
        {16384, std::string("\xC0\x40\x00", 3)},
        {70000, "\xC1\x11\x70"},
        {2097152, std::string("\xE0\x20\x00\x00", 4)},
    };
    for (const Case& c : cases)
    {
        const auto stream = MemoryStream::CreateEmpty();
        const std::string text(c.length, 'q');
        EXPECT_EQ(StreamWriter::Create(stream)->WritePacked(text), c.prefix.size() + c.length) << c.length;
        const std::string bytes = Contents(*stream);
        EXPECT_EQ(bytes.substr(0, c.prefix.size()), c.prefix) << c.length;
        EXPECT_EQ(bytes.substr(c.prefix.size()), text) << c.length;
    }
}

// ---- String failures ---------------------------------------------------------------------------

TEST(StreamWriter, StringIntoAFullStreamLogsWhatFailedAndReturnsThePartialCount)
{
    struct Case
    {
        uint32_t room;
        uint32_t count;
        const char* message;
    };
    const Case cases[] = {
        {2, 2, "Failed to write string length to fixed stream."},
        {6, 6, "Failed to write string to fixed stream."},
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        std::string room(c.room, '\0');
        const auto stream = MemoryStream::CreateFromBuffer(room.data(), c.room, true, false, "fixed");

        EXPECT_EQ(StreamWriter::Create(stream)->Write(std::string("abcdef")), c.count) << c.room;

        const auto errors = log.Lines('e');
        ASSERT_EQ(errors.size(), 1u) << c.room;
        EXPECT_EQ(errors[0].message, c.message);
        EXPECT_EQ(errors[0].function, "Talon::BaseStreamWriter::Write");
    }
}

TEST(StreamWriter, CompleteWritesLogNothing)
{
    LogCapture log;
    const auto writer = StreamWriter::Create(MemoryStream::CreateEmpty());
    writer->Write(std::string());
    writer->Write(std::string("text"));
    writer->WritePacked("text");
    EXPECT_TRUE(log.Lines().empty());
}

// ---- Writing at a position ---------------------------------------------------------------------

TEST(StreamWriter, WriteAtPosFillsInEarlierBytesAndComesBack)
{
    LogCapture log;
    const auto stream = MemoryStream::CreateWithSize(60, true);
    ASSERT_TRUE(stream->Seek(50, SeekBegin));
    const auto writer = StreamWriter::Create(stream);

    EXPECT_EQ(writer->WriteAtPos("SIZE", 4, 10), 4u);

    EXPECT_EQ(stream->GetPosition(), 50u);
    EXPECT_EQ(Contents(*stream).substr(8, 8), std::string("\0\0SIZE\0\0", 8));
    EXPECT_TRUE(log.Lines().empty());
}

TEST(StreamWriter, WriteAtPosReportsEachFailingStep)
{
    struct Case
    {
        const char* what;
        bool seekable;
        int seeksAllowed;
        uint32_t position;
        uint32_t count;
        const char* message;
    };
    const Case cases[] = {
        {"unseekable", false, 0, 2, 0, "sequential: Failed to write at position. Stream is not seekable."},
        {"past the end", true, INT32_MAX, 30, 0, "observed: Failed to write at position. Seek failed."},
        {"above 2 GB", true, INT32_MAX, 0x80000000u, 0,
         "observed: Failed to write at position. Seek failed."},
        {"no way back", true, 1, 2, 2, "observed: Failed to restore previous write position."},
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        std::shared_ptr<IStream> stream;
        if (c.seekable)
        {
            auto observed = std::make_shared<ObservedMemoryStream>("0123456789");
            observed->seeksAllowed = c.seeksAllowed;
            stream = observed;
        }
        else
        {
            stream = std::make_shared<SequentialStream>("0123456789");
        }

        EXPECT_EQ(StreamWriter::Create(stream)->WriteAtPos("ab", 2, c.position), c.count) << c.what;

        const auto errors = log.Lines('e');
        ASSERT_EQ(errors.size(), 1u) << c.what;
        EXPECT_EQ(errors[0].message, c.message) << c.what;
        EXPECT_EQ(errors[0].function, "Talon::BaseStreamWriter::WriteAtPos") << c.what;
    }
}

// ---- Creation and lifetime ---------------------------------------------------------------------

TEST(StreamWriter, CreateNeedsAStream)
{
    EXPECT_EQ(StreamWriter::Create(nullptr), nullptr);
    EXPECT_EQ(StreamWriter::Create(nullptr, true), nullptr);
}

TEST(StreamWriter, HandsOutItselfAndItsStream)
{
    const auto stream = MemoryStream::CreateEmpty();
    const auto writer = StreamWriter::Create(stream);
    EXPECT_EQ(writer->GetSharedThis(), writer);
    EXPECT_EQ(writer->GetStream(), stream);
}

TEST(StreamWriter, ClosesItsStreamOnDestructionOnlyWhenAsked)
{
    for (bool closeOnDestroy : {false, true})
    {
        const auto stream = std::make_shared<ObservedMemoryStream>();
        {
            const auto writer = StreamWriter::Create(stream, closeOnDestroy);
            writer->Write(1);
            EXPECT_EQ(stream->closeCount, 0);
        }
        EXPECT_EQ(stream->closeCount, closeOnDestroy ? 1 : 0) << closeOnDestroy;
    }
}

TEST(StreamWriter, CloseClosesTheStream)
{
    const auto stream = std::make_shared<ObservedMemoryStream>();
    StreamWriter::Create(stream)->Close();
    EXPECT_EQ(stream->closeCount, 1);
}

} // namespace
} // namespace Talon
