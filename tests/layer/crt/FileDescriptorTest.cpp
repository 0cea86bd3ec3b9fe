#include "layer/crt/FileDescriptor.h"

#include "support/TempFolder.h"

#include <cerrno>
#include <cstdint>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace Talon::Layer::Crt
{
namespace
{

class FileDescriptor : public ::testing::Test
{
protected:
    void SetUp() override { m_folder.Write("Saves/Slot1.dat", "0123456789"); }

    std::string Path(const std::string& rest) const { return m_folder.String() + rest; }

    Testing::TempFolder m_folder;
};

TEST_F(FileDescriptor, OpensThroughTheMixedCaseFallbackAndRefusesDirectories)
{
    const int descriptor = OpenDescriptor(Path("\\saves\\SLOT1.DAT"), kOpenReadOnly | kOpenBinary, 0);
    ASSERT_NE(descriptor, -1);
    char text[4] = {};
    EXPECT_EQ(ReadDescriptor(descriptor, text, 3), 3);
    EXPECT_STREQ(text, "012");
    EXPECT_EQ(CloseDescriptor(descriptor), 0);

    EXPECT_EQ(OpenDescriptor(Path("/saves"), kOpenReadOnly, 0), -1);
    EXPECT_EQ(OpenDescriptor(Path("/saves/missing.dat"), kOpenReadOnly, 0), -1);
    EXPECT_EQ(OpenDescriptor(Path("/saves/missing.dat"), kOpenWriteOnly | kOpenAppend, 0), -1)
        << "appending never creates";
    errno = 0;
    EXPECT_EQ(OpenDescriptor(Path("/saves/x.dat"), 3, 0), -1) << "no such access mode";
    EXPECT_EQ(errno, EINVAL);
}

TEST_F(FileDescriptor, CreatedFilesTakeTheirPermissionUnderTheFileMask)
{
    const mode_t previousMask = ::umask(022);
    const int readWrite = OpenDescriptor(Path("/saves/New.dat"), kOpenWriteOnly | kOpenCreate | kOpenTruncate,
                                         kPermissionRead | kPermissionWrite);
    const int readOnly =
        OpenDescriptor(Path("/SAVES/Locked.dat"), kOpenWriteOnly | kOpenCreate, kPermissionRead);
    ::umask(previousMask);
    ASSERT_NE(readWrite, -1);
    ASSERT_NE(readOnly, -1);
    CloseDescriptor(readWrite);
    CloseDescriptor(readOnly);

    struct stat status;
    ASSERT_EQ(::stat(Path("/Saves/New.dat").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0644u);
    ASSERT_EQ(::stat(Path("/Saves/Locked.dat").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0444u);
}

TEST_F(FileDescriptor, PositionsAreThirtyTwoBitAndTheEndIsReportedExactly)
{
    const int descriptor = OpenDescriptor(Path("/Saves/Slot1.dat"), kOpenReadWrite, 0);
    ASSERT_NE(descriptor, -1);
    EXPECT_EQ(IsDescriptorAtEnd(descriptor), 0);
    EXPECT_EQ(SeekDescriptor(descriptor, -2, 2), 8);
    EXPECT_EQ(IsDescriptorAtEnd(descriptor), 0);
    EXPECT_EQ(SeekDescriptor(descriptor, 2, 1), 10);
    EXPECT_EQ(IsDescriptorAtEnd(descriptor), 1);
    EXPECT_EQ(SeekDescriptor(descriptor, 5, 1), 15);
    EXPECT_EQ(IsDescriptorAtEnd(descriptor), 0) << "past the end is not the end";
    EXPECT_EQ(SeekDescriptor(descriptor, 0, 1), 15) << "the end test leaves the position";

    EXPECT_EQ(SeekDescriptor(descriptor, -1, 0), -1);
    EXPECT_EQ(SeekDescriptor(descriptor, 0, 3), -1);
    EXPECT_EQ(SeekDescriptor(descriptor, INT32_MAX, 0), INT32_MAX);
    EXPECT_EQ(SeekDescriptor(descriptor, 1, 1), -1) << "2 GB does not fit the runtime's long";
    EXPECT_EQ(CloseDescriptor(descriptor), 0);

    EXPECT_EQ(CloseDescriptor(-1), -1);
    EXPECT_EQ(IsDescriptorAtEnd(-1), -1);
    EXPECT_EQ(ReadDescriptor(-1, nullptr, 0), -1);
}

} // namespace
} // namespace Talon::Layer::Crt
