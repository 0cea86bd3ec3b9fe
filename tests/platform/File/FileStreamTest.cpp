#include "platform/Source/File/FileStream.h"

#include "platform/Source/IO/MemoryStream.h"
#include "support/FileProbes.h"
#include "support/LogCapture.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <tuple>

namespace Talon
{
namespace
{

namespace fs = std::filesystem;

using Testing::OpenDescriptorCount;

class FileStreamFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fs::create_directories(m_folder.Path() / "Game" / "Levels");
        std::ofstream(m_folder.Path() / "Game" / "Levels" / "Map.XML", std::ios::binary) << "0123456789";
    }

    std::string Path(const std::string& rest) const { return m_folder.String() + rest; }

    std::string Content(const std::string& rest) const { return Testing::ReadWholeFile(Path(rest)); }

    Testing::TempFolder m_folder;
};

TEST_F(FileStreamFolder, ModesDecideWhatTheStreamMayDo)
{
    const std::tuple<FileOpenMode, bool, bool> cases[] = {
        {FileModeRead, true, false},
        {FileModeWrite, false, true},
        {FileModeReadWrite, true, true},
        {FileModeAppend, false, true},
    };
    for (FileKind kind : {FileKindDefault, FileKindUnbuffered})
    {
        for (const auto& [mode, canRead, canWrite] : cases)
        {
            SCOPED_TRACE(std::to_string(mode) + " kind " + std::to_string(kind));
            const std::shared_ptr<IStream> stream =
                FileStream::Open(Path("/Game/Levels/Map.XML"), mode, FileLocationDefault, kind);
            ASSERT_NE(stream, nullptr);
            EXPECT_EQ(stream->CanRead(), canRead);
            EXPECT_EQ(stream->CanWrite(), canWrite);
            EXPECT_TRUE(stream->CanSeek());
            EXPECT_EQ(stream->GetData(), nullptr);
            EXPECT_FALSE(stream->SetLength(2));
        }
    }
}

TEST_F(FileStreamFolder, WhatIsWrittenReadsBackThroughAnotherSpellingOfThePath)
{
    const std::shared_ptr<IStream> writer = FileStream::OpenWrite(Path("\\GAME\\levels\\Save.bin"));
    ASSERT_NE(writer, nullptr);
    const std::string bytes("header\xFF\x00tail", 12);
    EXPECT_EQ(writer->Write(bytes.data(), static_cast<uint32_t>(bytes.size())), bytes.size());
    EXPECT_EQ(writer->WriteByte(0x17F), 0x7F) << "the low eight bits are written";
    EXPECT_EQ(writer->GetPosition(), 13u);
    writer->Close();
    EXPECT_TRUE(fs::is_regular_file(m_folder.Path() / "Game" / "Levels" / "Save.bin"))
        << "new names are kept as written";

    const std::shared_ptr<IStream> reader = FileStream::OpenRead(Path("/game/LEVELS/save.BIN"));
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->GetLength(), 13u);
    const std::shared_ptr<IStream> copy = MemoryStream::CreateEmpty("copy");
    ASSERT_TRUE(reader->CopyTo(copy));
    EXPECT_TRUE(reader->IsEndOfStream());
    ASSERT_EQ(copy->GetLength(), 13u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(copy->GetData()), 13), bytes + "\x7F");

    ASSERT_TRUE(reader->Seek(-1, SeekEnd));
    EXPECT_EQ(reader->ReadByte(), 0x7F);
    EXPECT_EQ(reader->ReadByte(), -1);
    ASSERT_TRUE(reader->Seek(6, SeekBegin));
    EXPECT_EQ(reader->ReadByte(), 255);
}

TEST_F(FileStreamFolder, ReadWriteStreamsReadFromTheStartAndAppendTheirWrites)
{
    const std::shared_ptr<IStream> stream = FileStream::Open(Path("/Game/Levels/Map.XML"), FileModeReadWrite);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->GetPosition(), 0u);
    char text[4] = {};
    EXPECT_EQ(stream->Read(text, 3), 3u);
    EXPECT_STREQ(text, "012");
    EXPECT_EQ(stream->Write("AB", 2), 2u);
    stream->Close();
    EXPECT_EQ(Content("/Game/Levels/Map.XML"), "0123456789AB");

    const std::shared_ptr<IStream> append = FileStream::Open(Path("/Game/Levels/Map.XML"), FileModeAppend);
    ASSERT_NE(append, nullptr);
    EXPECT_EQ(append->Write("C", 1), 1u);
    append->Close();
    EXPECT_EQ(Content("/Game/Levels/Map.XML"), "0123456789ABC");
}

TEST_F(FileStreamFolder, OpeningFailsForMissingFilesFoldersAndUnknownModes)
{
    Testing::LogCapture capture;
    EXPECT_EQ(FileStream::OpenRead(Path("/Game/Levels/Missing.xml")), nullptr);
    EXPECT_EQ(FileStream::OpenWrite(Path("/Game/Nofolder/New.xml")), nullptr);
    EXPECT_EQ(FileStream::OpenRead(Path("/Game/Levels")), nullptr);
    EXPECT_EQ(FileStream::OpenRead(""), nullptr);
    EXPECT_TRUE(capture.Lines('e').empty()) << "callers log their own message";

    EXPECT_EQ(FileStream::Open(Path("/Game/Levels/Map.XML"), static_cast<FileOpenMode>(5)), nullptr);
    ASSERT_EQ(capture.Lines('e').size(), 1u);
    EXPECT_EQ(capture.Lines('e')[0].message, "Unknown file open mode.");
    EXPECT_EQ(Content("/Game/Levels/Map.XML"), "0123456789");
}

TEST_F(FileStreamFolder, TheNameIsThePathAsTheCallerGaveIt)
{
    for (const std::string& path : {"data:" + Path("\\Game\\Levels\\map.xml"),
                                    "assets:" + Path("/game/levels/MAP.xml"), Path("/Game/Levels/Map.XML")})
    {
        const std::shared_ptr<IStream> stream = FileStream::OpenRead(path);
        ASSERT_NE(stream, nullptr) << path;
        EXPECT_STREQ(stream->GetName(), path.c_str());
    }
}

TEST_F(FileStreamFolder, AClosedStreamAnswersLikeAnEmptyOneAndNeverCountsAFailure)
{
    for (FileKind kind : {FileKindDefault, FileKindUnbuffered})
    {
        SCOPED_TRACE(kind);
        const std::shared_ptr<IStream> stream =
            FileStream::Open(Path("/Game/Levels/Map.XML"), FileModeReadWrite, FileLocationDefault, kind);
        ASSERT_NE(stream, nullptr);
        ASSERT_TRUE(stream->Seek(4, SeekBegin));
        stream->Close();
        stream->Close();

        char buffer[4];
        EXPECT_EQ(stream->Read(buffer, sizeof(buffer)), 0u);
        EXPECT_EQ(stream->Write("x", 1), 0u);
        EXPECT_EQ(stream->ReadByte(), -1);
        EXPECT_EQ(stream->WriteByte('x'), -1);
        EXPECT_FALSE(stream->Seek(0, SeekBegin));
        EXPECT_EQ(stream->GetPosition(), 0u);
        EXPECT_EQ(stream->GetLength(), 0u);
        EXPECT_TRUE(stream->IsEndOfStream());
        EXPECT_FALSE(stream->SetLength(0));
        EXPECT_TRUE(stream->CanRead()) << "the mode stays";
        EXPECT_EQ(Content("/Game/Levels/Map.XML"), "0123456789");
    }
}

TEST_F(FileStreamFolder, ClosingTheStreamOrLettingItGoReleasesTheFile)
{
    const size_t before = OpenDescriptorCount();
    {
        const std::shared_ptr<IStream> stream = FileStream::OpenRead(Path("/Game/Levels/Map.XML"));
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(OpenDescriptorCount(), before + 1);
        stream->Close();
        EXPECT_EQ(OpenDescriptorCount(), before);
    }
    {
        const std::shared_ptr<IStream> stream =
            FileStream::OpenRead(Path("/Game/Levels/Map.XML"), FileLocationDefault, FileKindUnbuffered);
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(OpenDescriptorCount(), before + 1);
    }
    EXPECT_EQ(OpenDescriptorCount(), before);
}

TEST_F(FileStreamFolder, FileExistsOpensForReadingAndClosesAgain)
{
    std::ofstream(m_folder.Path() / "Game" / "empty.txt");
    const size_t before = OpenDescriptorCount();
    const std::pair<std::string, bool> cases[] = {
        {Path("/Game/Levels/Map.XML"), true},
        {Path("\\game\\levels\\map.xml"), true},
        {"cache:" + Path("/Game/empty.txt"), true},
        {Path("/Game/Levels"), false},
        {Path("/Game/Levels/"), false},
        {Path("/Game/Levels/Missing.xml"), false},
        {Path("/Game/Levels/Map.XML/x"), false},
        {"", false},
    };
    for (const auto& [path, exists] : cases)
        EXPECT_EQ(FileExists(path), exists) << path;
    EXPECT_EQ(OpenDescriptorCount(), before);
    EXPECT_EQ(Content("/Game/Levels/Map.XML"), "0123456789");
}

TEST(FileStreamScheme, DataPathsOpenInTheApplicationDataFolder)
{
    const Testing::TempFolder temp;
    const fs::path& root = temp.Path();
    fs::create_directories(root / "Profile");
    Testing::ScopedEnvironment environment;
    environment.Set("XDG_DATA_HOME", root.string());

    const std::shared_ptr<IStream> writer = FileStream::OpenWrite("data:profile/Save_01");
    ASSERT_NE(writer, nullptr);
    EXPECT_EQ(writer->Write("save", 4), 4u);
    writer->Close();
    EXPECT_TRUE(fs::is_regular_file(root / "Profile" / "Save_01"));
    EXPECT_TRUE(FileExists("program_data:PROFILE\\save_01"));
    EXPECT_TRUE(FileExists("Profile/Save_01", FileLocationData));
    EXPECT_FALSE(FileExists("DATA:profile/Save_01"))
        << "schemes are case-sensitive: this is the program folder";
}

} // namespace
} // namespace Talon
