#include "layer/shell32/Folders.h"

#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace Talon::Layer::Shell32
{
namespace
{

namespace fs = std::filesystem;

std::string Folder(int id)
{
    std::string path;
    EXPECT_TRUE(GetFolderPath(id, path)) << id;
    return path;
}

class FoldersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_environment.Set("HOME", "/home/tester");
        m_environment.Set("XDG_CONFIG_HOME", m_config.String());
        m_environment.Clear("XDG_DATA_HOME");
        m_environment.Clear("TMPDIR");
    }

    void WriteUserDirs(const std::string& text) { m_config.Write("user-dirs.dirs", text); }

    Testing::TempFolder m_config;
    ::Talon::Testing::ScopedEnvironment m_environment;
};

TEST_F(FoldersTest, AppDataFollowsXdgDataHome)
{
    EXPECT_EQ(Folder(kFolderAppData), "/home/tester/.local/share");
    m_environment.Set("XDG_DATA_HOME", "/data/home/");
    EXPECT_EQ(Folder(kFolderAppData), "/data/home");
    m_environment.Set("XDG_DATA_HOME", "relative/data");
    EXPECT_EQ(Folder(kFolderAppData), "/home/tester/.local/share") << "relative XDG paths are ignored";
}

TEST_F(FoldersTest, DesktopAndDocumentsComeFromTheUserDirs)
{
    WriteUserDirs("# written by xdg-user-dirs-update\n"
                  "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
                  "XDG_DOCUMENTS_DIR=\"/srv/documents/\"\n");
    EXPECT_EQ(Folder(kFolderDesktopDirectory), "/home/tester/Schreibtisch");
    EXPECT_EQ(Folder(kFolderPersonal), "/srv/documents");
}

TEST_F(FoldersTest, DesktopAndDocumentsFallBackToTheHomeFolder)
{
    EXPECT_EQ(Folder(kFolderDesktopDirectory), "/home/tester/Desktop");
    EXPECT_EQ(Folder(kFolderPersonal), "/home/tester/Documents");

    WriteUserDirs("XDG_DESKTOP_DIR=\"Desktop\"\n");
    EXPECT_EQ(Folder(kFolderDesktopDirectory), "/home/tester/Desktop");
}

TEST_F(FoldersTest, WithoutHomeTheAccountsHomeFolderServes)
{
    m_environment.Clear("HOME");
    const std::string appData = Folder(kFolderAppData);
    ASSERT_FALSE(appData.empty());
    EXPECT_EQ(appData[0], '/');
    EXPECT_EQ(fs::path(appData).filename(), "share");
    EXPECT_NE(appData.rfind("/home/tester", 0), 0u) << "the unset variable is not read";

    m_environment.Set("HOME", "relative/home");
    EXPECT_EQ(Folder(kFolderAppData), appData) << "a relative HOME is ignored";
}

TEST_F(FoldersTest, UnknownFolderIsAbsent)
{
    std::string path = "unchanged";
    EXPECT_FALSE(GetFolderPath(35, path));
    EXPECT_EQ(path, "unchanged");
}

TEST_F(FoldersTest, TempFollowsTmpdir)
{
    EXPECT_EQ(GetTempPath(), "/tmp");
    m_environment.Set("TMPDIR", "/var/tmp/");
    EXPECT_EQ(GetTempPath(), "/var/tmp");
    m_environment.Set("TMPDIR", "tmp");
    EXPECT_EQ(GetTempPath(), "/tmp");
}

struct UserDirCase
{
    const char* fileText;
    bool found;
    const char* path;
};

TEST(UserDirs, EntriesAreReadAsXdgUserDirsWritesThem)
{
    const UserDirCase cases[] = {
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"", true, "/home/u/Desktop"},
        {"  XDG_DESKTOP_DIR=\"$HOME/My Desktop\"  \r", true, "/home/u/My Desktop"},
        {"XDG_DESKTOP_DIR=\"$HOME\"", true, "/home/u"},
        {"XDG_DESKTOP_DIR=\"/mnt/desk\"", true, "/mnt/desk"},
        {"XDG_DESKTOP_DIR=\"$HOME/say \\\"hi\\\"\"", true, "/home/u/say \"hi\""},
        {"#XDG_DESKTOP_DIR=\"/commented\"\nXDG_DESKTOP_DIR=\"/real\"", true, "/real"},
        {"XDG_DESKTOP_DIRX=\"/other\"", false, ""},
        {"XDG_DOCUMENTS_DIR=\"/docs\"", false, ""},
        {"XDG_DESKTOP_DIR=\"Desktop\"", false, ""},
        {"XDG_DESKTOP_DIR=\"$HOMER/x\"", false, ""},
        {"XDG_DESKTOP_DIR=$HOME/Desktop", false, ""},
        {"XDG_DESKTOP_DIR=\"", false, ""},
        {"XDG_DESKTOP_DIR=\"\\", false, ""},
        {"", false, ""},
    };
    for (const UserDirCase& entry : cases)
    {
        SCOPED_TRACE(entry.fileText);
        std::string path;
        EXPECT_EQ(FindUserDir(entry.fileText, "XDG_DESKTOP_DIR", "/home/u", path), entry.found);
        if (entry.found)
        {
            EXPECT_EQ(path, entry.path);
        }
    }
}

} // namespace
} // namespace Talon::Layer::Shell32
