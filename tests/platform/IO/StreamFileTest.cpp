#include "platform/Source/IO/Stream.h"
#include "platform/Source/IO/StreamReader.h"
#include "platform/Source/IO/StreamWriter.h"
#include "platform/Source/Utilities/LoomGuid.h"
#include "support/FileProbes.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace Talon
{
namespace
{

using Testing::LogCapture;
using Testing::ReadWholeFile;

// Each test writes into a folder of its own, so tests may run in parallel.
class StreamFiles : public ::testing::Test
{
protected:
    std::string PathOf(const std::string& name) const { return m_folder.String(name); }

    static void Store(const std::string& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }

private:
    Testing::TempFolder m_folder;
};

const FileKind kKinds[] = {FileKindDefault, FileKindBuffered, FileKindUnbuffered};

TEST_F(StreamFiles, ValuesWrittenToAFileReadBackWithEitherKind)
{
    LOOM_GUID guid;
    guid.Data1 = 0xCAFEF00D;
    guid.Data4[7] = 0x77;
    guid.copyWord = 3;

    for (FileKind kind : kKinds)
    {
        const std::string path = PathOf("values.bin");
        {
            const auto writer = StreamWriter::OpenFile(path, FileModeWrite, FileLocationDefault, kind);
            ASSERT_NE(writer, nullptr) << kind;
            EXPECT_EQ(writer->Write(-7) + writer->Write(std::string("name")) +
                          writer->WritePacked(std::string(200, 'p')) + writer->Write(guid) +
                          writer->Write(2.5f),
                      4u + 8u + 202u + 20u + 4u);
        }

        const auto reader = StreamReader::OpenFile(path, FileModeRead, FileLocationDefault, kind);
        ASSERT_NE(reader, nullptr) << kind;
        int integer = 0;
        std::string text;
        std::string packed;
        LOOM_GUID guidBack;
        float real = 0;
        EXPECT_EQ(reader->Read(integer) + reader->Read(text) + reader->ReadPacked(packed) +
                      reader->Read(guidBack) + reader->Read(real),
                  238u);
        EXPECT_EQ(integer, -7);
        EXPECT_EQ(text, "name");
        EXPECT_EQ(packed, std::string(200, 'p'));
        EXPECT_EQ(guidBack, guid);
        EXPECT_EQ(real, 2.5f);

        // A file opened for reading keeps answering that it can read; the count of 0 ends the data.
        EXPECT_FALSE(reader->IsEndOfStream());
        EXPECT_EQ(reader->Read(integer), 0u);
    }
}

TEST_F(StreamFiles, WriteModeTruncatesAndAppendModeAddsAtTheEnd)
{
    for (FileKind kind : kKinds)
    {
        const std::string path = PathOf("log.txt");
        Store(path, "old contents");
        EXPECT_EQ(StreamWriter::OpenFile(path, FileModeWrite, FileLocationDefault, kind)->WriteRaw("first"),
                  5u);
        EXPECT_EQ(ReadWholeFile(path), "first") << kind;

        EXPECT_EQ(
            StreamWriter::OpenFile(path, FileModeAppend, FileLocationDefault, kind)->WriteRaw(" second"), 7u);
        EXPECT_EQ(ReadWholeFile(path), "first second") << kind;
    }
}

TEST_F(StreamFiles, ReadWriteModeReadsFromTheStart)
{
    const std::string path = PathOf("both.bin");
    Store(path, "hello");

    const auto reader = StreamReader::OpenFile(path, FileModeReadWrite);
    ASSERT_NE(reader, nullptr);
    EXPECT_TRUE(reader->GetStream()->CanRead());
    EXPECT_TRUE(reader->GetStream()->CanWrite());
    EXPECT_EQ(reader->ReadToEnd(), "hello");
}

TEST_F(StreamFiles, ReadWriteModeWritesWhereTheFileKindPutsThem)
{
    // The C stream opened for update appends every write; a descriptor writes at its position.
    struct Case
    {
        FileKind kind;
        const char* contents;
    };
    const Case cases[] = {{FileKindDefault, "helloXY"}, {FileKindUnbuffered, "XYllo"}};
    for (const Case& c : cases)
    {
        const std::string path = PathOf("both.bin");
        Store(path, "hello");
        EXPECT_EQ(
            StreamWriter::OpenFile(path, FileModeReadWrite, FileLocationDefault, c.kind)->WriteRaw("XY"), 2u);
        EXPECT_EQ(ReadWholeFile(path), c.contents) << c.kind;
    }
}

TEST_F(StreamFiles, ModesThatDoNotFitTheFactoryMoveNothing)
{
    const std::string path = PathOf("fixed.bin");
    Store(path, "keep");

    const auto writer = StreamWriter::OpenFile(path, FileModeRead);
    ASSERT_NE(writer, nullptr);
    EXPECT_FALSE(writer->GetStream()->CanWrite());
    EXPECT_EQ(writer->WriteRaw("lost"), 0u);

    const auto reader = StreamReader::OpenFile(PathOf("new.bin"), FileModeWrite);
    ASSERT_NE(reader, nullptr);
    EXPECT_TRUE(reader->IsEndOfStream());
    EXPECT_EQ(reader->ReadToEnd(), "");

    EXPECT_EQ(ReadWholeFile(path), "keep");
}

TEST_F(StreamFiles, FilesThatCannotBeOpenedGiveNoReaderOrWriter)
{
    EXPECT_EQ(StreamReader::OpenFile(PathOf("missing.bin")), nullptr);
    EXPECT_EQ(StreamWriter::OpenFile(PathOf("missing/folder/out.bin")), nullptr);
    EXPECT_EQ(StreamReader::OpenFile(""), nullptr);

    LogCapture log;
    EXPECT_EQ(StreamWriter::OpenFile(PathOf("out.bin"), static_cast<FileOpenMode>(5)), nullptr);
    EXPECT_TRUE(log.Contains("Unknown file open mode."));
}

TEST_F(StreamFiles, FileClosesWhenItsReaderOrWriterGoesEvenIfTheStreamIsStillHeld)
{
    const std::string path = PathOf("held.bin");

    std::shared_ptr<IStream> written;
    {
        const auto writer = StreamWriter::OpenFile(path);
        writer->WriteRaw("flushed");
        written = writer->GetStream();
    }
    EXPECT_EQ(ReadWholeFile(path), "flushed");
    written->Write("lost", 4);
    EXPECT_EQ(ReadWholeFile(path), "flushed");

    std::shared_ptr<IStream> read;
    {
        const auto reader = StreamReader::OpenFile(path);
        read = reader->GetStream();
        EXPECT_EQ(read->GetLength(), 7u);
    }
    char byte = 0;
    EXPECT_EQ(read->Read(&byte, 1), 0u);
}

} // namespace
} // namespace Talon
