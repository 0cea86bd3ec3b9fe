#include "platform/Source/File/FileInterface.h"

#include "platform/Source/File/FileBufferedStdC.h"
#include "platform/Source/File/FileUnbufferedStdC.h"
#include "support/FileProbes.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

namespace Talon
{
namespace
{

namespace fs = std::filesystem;

enum class Kind
{
    Buffered,
    Unbuffered,
};

std::string KindName(const ::testing::TestParamInfo<Kind>& info)
{
    return info.param == Kind::Buffered ? "Buffered" : "Unbuffered";
}

using Testing::OpenDescriptorCount;
using Testing::ReadWholeFile;

template <typename File> std::unique_ptr<FileInterface> OpenAs(const std::string& path, FileOpenMode mode)
{
    auto file = std::make_unique<File>();
    if (!file->Initialize(path, mode))
        return nullptr;
    return file;
}

class FileObject : public ::testing::TestWithParam<Kind>
{
protected:
    void SetUp() override
    {
        fs::create_directories(m_folder.Path() / "Data");
        Write("Digits.bin", "0123456789");
    }

    void Write(const std::string& name, const std::string& content)
    {
        m_folder.Write("Data/" + name, content);
    }

    std::string Path(const std::string& name) const { return m_folder.String("Data/" + name); }
    std::string Content(const std::string& name) const { return ReadWholeFile(Path(name)); }

    std::unique_ptr<FileInterface> Open(const std::string& path, FileOpenMode mode) const
    {
        return GetParam() == Kind::Buffered ? OpenAs<FileBufferedStdC>(path, mode)
                                            : OpenAs<FileUnbufferedStdC>(path, mode);
    }

    bool Buffered() const { return GetParam() == Kind::Buffered; }

    Testing::TempFolder m_folder;
};

INSTANTIATE_TEST_SUITE_P(BothKinds, FileObject, ::testing::Values(Kind::Buffered, Kind::Unbuffered),
                         KindName);

TEST_P(FileObject, EachOpenModeReadsWritesCreatesAndTruncatesAsItsTableSays)
{
    struct Case
    {
        FileOpenMode mode;
        bool createsMissing;
        const char* firstFour; ///< what a read of 4 bytes gets from "0123456789"
        bool writes;
        const char* afterWritingAB;
    };
    // Opened for read-write, the buffered kind writes at the end and the unbuffered one at the position.
    const Case cases[] = {
        {FileModeRead, false, "0123", false, "0123456789"},
        {FileModeWrite, true, "", true, "AB"},
        {FileModeReadWrite, true, "0123", true, Buffered() ? "0123456789AB" : "0123AB6789"},
        {FileModeAppend, Buffered(), "", true, "0123456789AB"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        const std::string missing = "missing" + std::to_string(c.mode);
        EXPECT_EQ(Open(Path(missing), c.mode) != nullptr, c.createsMissing);
        EXPECT_EQ(fs::exists(Path(missing)), c.createsMissing);

        Write("Digits.bin", "0123456789");
        std::unique_ptr<FileInterface> file = Open(Path("Digits.bin"), c.mode);
        ASSERT_NE(file, nullptr);
        char read[5] = {};
        EXPECT_EQ(file->Read(read, 4), std::string(c.firstFour).size());
        EXPECT_STREQ(read, c.firstFour);
        EXPECT_EQ(file->Write("AB", 2), c.writes ? 2u : 0u);
        EXPECT_EQ(file->Close(), 0);
        EXPECT_EQ(Content("Digits.bin"), c.afterWritingAB);
    }
}

TEST_P(FileObject, OpensThroughMixedCaseAndBackslashesButNeverADirectory)
{
    std::unique_ptr<FileInterface> file = Open(m_folder.String() + "\\data\\DIGITS.BIN", FileModeRead);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->GetLength(), 10u);

    for (FileOpenMode mode : {FileModeRead, FileModeWrite, FileModeReadWrite, FileModeAppend})
        EXPECT_EQ(Open(m_folder.String() + "/data", mode), nullptr) << mode;
    EXPECT_TRUE(fs::is_directory(m_folder.Path() / "Data"));
}

TEST_P(FileObject, AnUnknownModeIsLoggedByTheKindThatRefusedIt)
{
    Testing::LogCapture capture;
    EXPECT_EQ(Open(Path("Digits.bin"), static_cast<FileOpenMode>(5)), nullptr);
    EXPECT_EQ(Open(Path("Digits.bin"), static_cast<FileOpenMode>(-1)), nullptr);
    const auto errors = capture.Lines('e');
    ASSERT_EQ(errors.size(), 2u);
    for (const auto& line : errors)
    {
        EXPECT_EQ(line.message, "Unknown file open mode.");
        EXPECT_EQ(line.function, Buffered() ? "Talon::FileBufferedStdC::Initialize"
                                            : "Talon::FileUnbufferedStdC::Initialize");
    }
}

TEST_P(FileObject, LengthLeavesThePositionWhereItWas)
{
    Write("Empty.bin", "");
    std::unique_ptr<FileInterface> empty = Open(Path("Empty.bin"), FileModeRead);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetLength(), 0u);
    EXPECT_EQ(empty->Tell(), 0);

    std::unique_ptr<FileInterface> file = Open(Path("Digits.bin"), FileModeRead);
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(file->Seek(6, 0));
    EXPECT_EQ(file->GetLength(), 10u);
    EXPECT_EQ(file->Tell(), 6);
    EXPECT_EQ(file->ReadByte(), '6');
    ASSERT_TRUE(file->Seek(20, 0));
    EXPECT_EQ(file->GetLength(), 10u);
    EXPECT_EQ(file->Tell(), 20);
}

TEST_P(FileObject, BytesReadAsUnsignedAndTheEndAsMinusOne)
{
    Write("High.bin", std::string("\xFF\x80", 2));
    std::unique_ptr<FileInterface> file = Open(Path("High.bin"), FileModeRead);
    ASSERT_NE(file, nullptr);
    EXPECT_FALSE(file->IsEndOfFile());
    EXPECT_EQ(file->ReadByte(), 255);
    EXPECT_EQ(file->ReadByte(), 128);
    EXPECT_EQ(file->ReadByte(), -1);
    EXPECT_TRUE(file->IsEndOfFile());
    uint8_t buffer[4];
    EXPECT_EQ(file->Read(buffer, sizeof(buffer)), 0u);
}

TEST_P(FileObject, WritingAByteKeepsItsLowEightBits)
{
    std::unique_ptr<FileInterface> file = Open(Path("Bytes.bin"), FileModeWrite);
    ASSERT_NE(file, nullptr);
    // The buffered kind answers the byte written, the unbuffered one the value it was given.
    EXPECT_EQ(file->WriteByte(0x141), Buffered() ? 0x41 : 0x141);
    EXPECT_EQ(file->WriteByte(0xFF), 0xFF);
    EXPECT_EQ(file->ReadByte(), -1) << "opened for writing only";
    file->Close();
    EXPECT_EQ(Content("Bytes.bin"), "A\xFF");

    std::unique_ptr<FileInterface> readOnly = Open(Path("Bytes.bin"), FileModeRead);
    ASSERT_NE(readOnly, nullptr);
    EXPECT_EQ(readOnly->WriteByte('x'), -1);
}

TEST_P(FileObject, SeekingFollowsTheThreeOriginsAndMayPassTheEnd)
{
    std::unique_ptr<FileInterface> file = Open(Path("Digits.bin"), FileModeReadWrite);
    ASSERT_NE(file, nullptr);
    const std::tuple<int32_t, int, bool, int32_t> steps[] = {
        // offset, origin, succeeds, position afterwards
        {3, 0, true, 3},   {2, 1, true, 5},  {-1, 2, true, 9},  {-9, 1, true, 0},
        {-1, 1, false, 0}, {4, 3, false, 0}, {4, -1, false, 0}, {5, 2, true, 15},
    };
    for (const auto& [offset, origin, succeeds, position] : steps)
    {
        SCOPED_TRACE(std::to_string(offset) + " from " + std::to_string(origin));
        EXPECT_EQ(file->Seek(offset, origin), succeeds);
        EXPECT_EQ(file->Tell(), position);
    }
    EXPECT_FALSE(file->SetLength(4));
    EXPECT_EQ(file->GetLength(), 10u);
}

TEST_P(FileObject, AClosedFileAnswersWithoutTouchingTheSystem)
{
    std::unique_ptr<FileInterface> file = Open(Path("Digits.bin"), FileModeReadWrite);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->Close(), 0);
    EXPECT_EQ(file->Close(), Buffered() ? 0 : -1);

    uint8_t buffer[4];
    EXPECT_EQ(file->Read(buffer, sizeof(buffer)), 0u);
    EXPECT_EQ(file->Write("x", 1), 0u);
    EXPECT_EQ(file->ReadByte(), -1);
    EXPECT_EQ(file->WriteByte('x'), -1);
    EXPECT_FALSE(file->Seek(0, 0));
    EXPECT_EQ(file->Tell(), -1);
    EXPECT_EQ(file->GetLength(), 0u);
    EXPECT_FALSE(file->IsEndOfFile());
    EXPECT_EQ(Content("Digits.bin"), "0123456789");
}

TEST_P(FileObject, ReopeningAnOpenObjectReleasesTheFirstFile)
{
    Write("Other.bin", "abc");
    FileBufferedStdC buffered;
    FileUnbufferedStdC unbuffered;
    FileInterface& object = Buffered() ? static_cast<FileInterface&>(buffered) : unbuffered;
    auto initialize = [&](const std::string& path) {
        return Buffered() ? buffered.Initialize(path, FileModeRead)
                          : unbuffered.Initialize(path, FileModeRead);
    };

    const size_t before = OpenDescriptorCount();
    ASSERT_TRUE(initialize(Path("Digits.bin")));
    ASSERT_TRUE(initialize(Path("Other.bin")));
    EXPECT_EQ(OpenDescriptorCount(), before + 1);
    EXPECT_EQ(object.GetLength(), 3u);
    EXPECT_FALSE(initialize(Path("missing.bin")));
    EXPECT_EQ(OpenDescriptorCount(), before);
    EXPECT_EQ(object.Tell(), -1) << "a failed open leaves the object closed";
}

TEST(FileBufferedReadWrite, ReadsFromTheStartAndWritesAtTheEndWithoutStaleBytes)
{
    const Testing::TempFolder temp;
    const fs::path path = temp.Path("readwrite.bin");
    std::ofstream(path, std::ios::binary) << "0123456789";

    FileBufferedStdC file;
    ASSERT_TRUE(file.Initialize(path.string(), FileModeReadWrite));
    char text[16] = {};
    EXPECT_EQ(file.Read(text, 2), 2u);
    EXPECT_STREQ(text, "01");
    EXPECT_EQ(file.Write("XY", 2), 2u);
    // After a write the position is the end: nothing of the earlier read buffer comes back.
    EXPECT_EQ(file.Read(text, sizeof(text)), 0u);
    EXPECT_EQ(file.WriteByte('Z'), 'Z');
    ASSERT_TRUE(file.Seek(0, 0));
    EXPECT_EQ(file.Read(text, sizeof(text)), 13u);
    EXPECT_EQ(std::string(text, 13), "0123456789XYZ");
    EXPECT_EQ(file.Close(), 0);
    EXPECT_EQ(ReadWholeFile(path), "0123456789XYZ");
}

} // namespace
} // namespace Talon
