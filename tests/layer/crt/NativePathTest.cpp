#include "layer/crt/NativePath.h"

#include "support/FileProbes.h"
#include "support/TempFolder.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>

namespace Talon::Layer::Crt
{
namespace
{

namespace fs = std::filesystem;

using Testing::ReadWholeFile;

// A fresh folder per test, laid out the way Windows-authored data arrives: names in mixed case.
class NativePath : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_folder.Write("Data/Textures/Stone.PNG", "stone");
        m_folder.Write("Data/readme.txt", "readme");
    }

    std::string Root() const { return m_folder.String(); }

    Testing::TempFolder m_folder;
};

TEST_F(NativePath, ComponentsFallBackToTheEntryThatMatchesWithoutCase)
{
    const std::string root = Root();
    const std::pair<std::string, std::string> cases[] = {
        {"/Data/Textures/Stone.PNG", "/Data/Textures/Stone.PNG"},
        {"/data/textures/stone.png", "/Data/Textures/Stone.PNG"},
        {"\\DATA\\TEXTURES\\STONE.png", "/Data/Textures/Stone.PNG"},
        {"/data\\Textures/stone.PNG", "/Data/Textures/Stone.PNG"},
        {"/data/./textures/../README.TXT", "/Data/./Textures/../readme.txt"},
        {"/data/textures/", "/Data/Textures/"},
        {"//data//textures//stone.png", "//Data//Textures//Stone.PNG"},
        // From the first component that matches nothing, the rest stays as written: a file or
        // folder about to be created keeps its own name.
        {"/data/textures/New.png", "/Data/Textures/New.png"},
        {"/data/Missing/stone.png", "/Data/Missing/stone.png"},
        {"/DATA/readme.txt/x", "/Data/readme.txt/x"},
    };
    for (const auto& [written, expected] : cases)
        EXPECT_EQ(ToNativePath(root + written), root + expected) << written;
}

TEST_F(NativePath, AnExactNameWinsOverOnesThatDifferInCase)
{
    m_folder.Write("Data/README.TXT", "upper");
    m_folder.Write("Data/ReadMe.txt", "mixed");
    EXPECT_EQ(ToNativePath(Root() + "/Data/README.TXT"), Root() + "/Data/README.TXT");
    EXPECT_EQ(ToNativePath(Root() + "/Data/readme.txt"), Root() + "/Data/readme.txt");
    // No exact name: the first in byte order, whatever order the directory lists them in.
    EXPECT_EQ(ToNativePath(Root() + "/Data/readme.TXT"), Root() + "/Data/README.TXT");

    // The same holds for the folders on the way to a name that does not exist yet.
    fs::create_directory(m_folder.Path() / "DATA");
    EXPECT_EQ(ToNativePath(Root() + "/Data/new.txt"), Root() + "/Data/new.txt");
    EXPECT_EQ(ToNativePath(Root() + "/DATA/new.txt"), Root() + "/DATA/new.txt");
    EXPECT_EQ(ToNativePath(Root() + "/data/new.txt"), Root() + "/DATA/new.txt");
}

TEST_F(NativePath, OnlyAsciiLettersFoldTheirCase)
{
    m_folder.Write("Data/\xC3\xA9t\xC3\xA9.txt", "x"); // "été.txt"
    EXPECT_EQ(ToNativePath(Root() + "/data/\xC3\xA9T\xC3\xA9.TXT"), Root() + "/Data/\xC3\xA9t\xC3\xA9.txt");
    // "ÉTÉ" differs in bytes beyond ASCII: it names another file.
    EXPECT_EQ(ToNativePath(Root() + "/data/\xC3\x89T\xC3\x89.txt"), Root() + "/Data/\xC3\x89T\xC3\x89.txt");
}

TEST_F(NativePath, ARelativePathStartsInTheWorkingDirectory)
{
    const fs::path previous = fs::current_path();
    fs::current_path(m_folder.Path());
    const std::string resolved = ToNativePath("data\\TEXTURES\\stone.png");
    std::FILE* file = OpenNativeFile("DATA/textures/STONE.PNG", "rb");
    fs::current_path(previous);

    EXPECT_EQ(resolved, "Data/Textures/Stone.PNG");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
}

TEST_F(NativePath, OpeningReadsAndCreatesThroughMixedCaseFolders)
{
    std::FILE* read = OpenNativeFile(Root() + "\\data\\textures\\STONE.png", "rb");
    ASSERT_NE(read, nullptr);
    char text[8] = {};
    EXPECT_EQ(std::fread(text, 1, sizeof(text), read), 5u);
    EXPECT_STREQ(text, "stone");
    std::fclose(read);

    std::FILE* created = OpenNativeFile(Root() + "/DATA/textures/Grass.Png", "wb");
    ASSERT_NE(created, nullptr);
    std::fclose(created);
    EXPECT_TRUE(fs::is_regular_file(m_folder.Path() / "Data" / "Textures" / "Grass.Png"));

    // As on Windows, writing to another spelling of an existing file rewrites that file.
    std::FILE* rewritten = OpenNativeFile(Root() + "/data/README.txt", "wb");
    ASSERT_NE(rewritten, nullptr);
    std::fputs("new", rewritten);
    std::fclose(rewritten);
    EXPECT_EQ(ReadWholeFile(m_folder.Path() / "Data" / "readme.txt"), "new");
    EXPECT_FALSE(fs::exists(m_folder.Path() / "Data" / "README.txt"));
}

TEST_F(NativePath, OpeningRefusesDirectoriesMissingFilesAndEmbeddedNul)
{
    for (const char* mode : {"rb", "ab+", "wb"})
    {
        errno = 0;
        EXPECT_EQ(OpenNativeFile(Root() + "/data/textures", mode), nullptr) << mode;
        EXPECT_NE(errno, 0) << mode;
    }
    EXPECT_EQ(OpenNativeFile(Root() + "/data/missing.png", "rb"), nullptr);
    EXPECT_EQ(OpenNativeFile(Root() + "/nofolder/new.png", "wb"), nullptr);
    EXPECT_EQ(OpenNativeFile("", "rb"), nullptr);

    // Cut at the NUL, this path would name the existing readme.
    const std::string withNul = Root() + "/Data/readme.txt" + std::string(1, '\0') + "x";
    EXPECT_EQ(ToNativePath(withNul), withNul);
    EXPECT_EQ(OpenNativeFile(withNul, "rb"), nullptr);
    EXPECT_FALSE(IsNativeFile(withNul));
    EXPECT_FALSE(RemoveNativeFile(withNul));
    EXPECT_EQ(MakeNativeDirectory(withNul), EINVAL);
    EXPECT_TRUE(fs::exists(m_folder.Path() / "Data" / "readme.txt"));
}

TEST_F(NativePath, StatusQueriesFollowTheFallbackAndLinks)
{
    fs::create_directory_symlink(m_folder.Path() / "Data" / "Textures", m_folder.Path() / "Linked");
    const std::tuple<std::string, bool, bool> cases[] = {
        {"/data/textures/stone.png", true, false},
        {"\\DATA\\TEXTURES", false, true},
        {"/linked", false, true},
        {"/LINKED/STONE.PNG", true, false},
        {"/data/missing", false, false},
        {"", false, false},
    };
    for (const auto& [path, isFile, isDirectory] : cases)
    {
        const std::string full = path.empty() ? path : Root() + path;
        EXPECT_EQ(IsNativeFile(full), isFile) << path;
        EXPECT_EQ(IsNativeDirectory(full), isDirectory) << path;
    }
}

TEST_F(NativePath, RemovingTakesFilesAndLinksButNeverWhatALinkPointsTo)
{
    fs::create_directory_symlink(m_folder.Path() / "Data" / "Textures", m_folder.Path() / "Linked");

    EXPECT_FALSE(RemoveNativeFile(Root() + "/data/textures")) << "a directory is no file";
    EXPECT_FALSE(RemoveNativeDirectory(Root() + "/linked")) << "a link is no directory";
    EXPECT_FALSE(RemoveNativeDirectory(Root() + "/data/textures")) << "not empty";
    EXPECT_TRUE(RemoveNativeFile(Root() + "/LINKED"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(m_folder.Path() / "Linked")));
    EXPECT_TRUE(fs::exists(m_folder.Path() / "Data" / "Textures" / "Stone.PNG"));

    EXPECT_TRUE(RemoveNativeFile(Root() + "\\data\\textures\\stone.png"));
    EXPECT_FALSE(fs::exists(m_folder.Path() / "Data" / "Textures" / "Stone.PNG"));
    EXPECT_FALSE(RemoveNativeFile(Root() + "/data/textures/stone.png"));
    EXPECT_TRUE(RemoveNativeDirectory(Root() + "/DATA/Textures"));
    EXPECT_FALSE(fs::exists(m_folder.Path() / "Data" / "Textures"));
}

TEST_F(NativePath, MakingADirectoryReportsAMissingParent)
{
    EXPECT_EQ(MakeNativeDirectory(Root() + "/data/Sounds"), 0);
    EXPECT_TRUE(fs::is_directory(m_folder.Path() / "Data" / "Sounds"));
    EXPECT_EQ(MakeNativeDirectory(Root() + "/DATA/SOUNDS"), EEXIST) << "the same folder, spelled otherwise";
    EXPECT_EQ(MakeNativeDirectory(Root() + "/data/a/b"), ENOENT);
    EXPECT_FALSE(fs::exists(m_folder.Path() / "Data" / "a"));
}

TEST_F(NativePath, RenamingResolvesBothPathsAndCanChangeOnlyTheCase)
{
    EXPECT_TRUE(RenameNative(Root() + "/data/README.TXT", Root() + "\\data\\textures\\Notes.txt"));
    EXPECT_EQ(ReadWholeFile(m_folder.Path() / "Data" / "Textures" / "Notes.txt"), "readme");
    EXPECT_FALSE(fs::exists(m_folder.Path() / "Data" / "readme.txt"));

    EXPECT_TRUE(RenameNative(Root() + "/data/textures/notes.txt", Root() + "/data/textures/NOTES.TXT"));
    EXPECT_TRUE(fs::exists(m_folder.Path() / "Data" / "Textures" / "NOTES.TXT"));
    EXPECT_FALSE(fs::exists(m_folder.Path() / "Data" / "Textures" / "Notes.txt"));

    // Another file matching the new name without case is the one replaced.
    EXPECT_TRUE(RenameNative(Root() + "/data/textures/NOTES.TXT", Root() + "/data/textures/stone.png"));
    EXPECT_EQ(ReadWholeFile(m_folder.Path() / "Data" / "Textures" / "Stone.PNG"), "readme");
    EXPECT_EQ(std::distance(fs::directory_iterator(m_folder.Path() / "Data" / "Textures"),
                            fs::directory_iterator()),
              1);

    EXPECT_FALSE(RenameNative(Root() + "/data/missing", Root() + "/data/other"));
}

} // namespace
} // namespace Talon::Layer::Crt
