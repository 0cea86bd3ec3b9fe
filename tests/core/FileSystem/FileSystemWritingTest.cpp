#include "core/Source/FileSystem/FileSystem.h"
#include "platform/Source/IO/StreamWriter.h"
#include "support/LogCapture.h"
#include "support/ScopedEnvironment.h"
#include "tests/core/FileSystem/FileSystemTestGame.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace Talon
{
namespace
{

namespace fs = std::filesystem;
using Testing::LogCapture;
using Testing::TestGame;

std::string ReadDisk(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

/// Writes the text through a stream the file system hands out and closes it.
void WriteAll(const std::shared_ptr<IStreamWriter>& writer, const std::string& text)
{
    ASSERT_NE(writer, nullptr);
    writer->WriteRaw(text);
    writer->Close();
}

/// A loose game with saved.txt in its root directory and a subdirectory.
class FileSystemWriting : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_saved = m_game.Write("data/Game/saved.txt", "old");
        m_game.Write("data/Game/sub/other.txt", "other");
        ASSERT_NE(m_game.StartLoose(), nullptr);
    }

    IFileSystem& Files() { return m_game.Files(); }
    std::string Path(const std::string& relative) const { return m_game.Path(relative); }

    TestGame m_game;
    std::string m_saved;
};

TEST_F(FileSystemWriting, RefusalsLogTheirReasonAndLeaveTheIndexAlone)
{
    using namespace WriteFlag;
    const std::string outside = Path("outside");
    m_game.Write("outside/saved.txt", "outside copy");
    struct Case
    {
        const char* name;
        std::string path;
        uint32_t flags;
        std::string message; ///< empty: refused silently
    };
    const Case cases[] = {
        {"saved.txt", "", AllowDuplicateInRoots,
         "WriteStream failed (file: saved.txt). Can't set AllowDuplicateInRoots without OutsideRootdirs "
         "flag."},
        {"saved.txt", "", ForceNewPath,
         "WriteStream failed (file: saved.txt). ForceNewPath flag set, but path is empty."},
        {"new.txt", outside, 0,
         "WriteStream failed (file: new.txt). OutsideRootdirs flag not set, but path \"" + outside +
             "\" isn't in root path."},
        {"new.txt", "", 0,
         "Path is empty. Writable stream for \"new.txt\" cannot be created. Don't know where to save file."},
        {"new.txt", "", OutsideRootdirs,
         "WriteStream failed (file: new.txt). OutsideRootdirs flag set, but path is empty."},
        {"new.txt", Path("data/Game/sub"), OutsideRootdirs,
         "WriteStream failed (file: new.txt). OutsideRootdirs flag set, but path \"" + Path("data/Game/sub") +
             "\" is in root path."},
        {"saved.txt", outside, OutsideRootdirs,
         "WriteStream failed (file: saved.txt). OutsideRootdirs flag set, but file exists in root path: " +
             m_saved},
        {"saved.txt", "", NoOverwrite, ""},
        {"saved.txt", Path("data/Game/sub"), NoOverwrite | ForceNewPath, ""},
        {"saved.txt", outside, OutsideRootdirs | AllowDuplicateInRoots | NoOverwrite, ""},
    };
    for (const Case& test : cases)
    {
        LogCapture log;
        EXPECT_EQ(Files().WriteStream(test.name, test.path, test.flags), nullptr) << test.message;
        if (test.message.empty())
        {
            EXPECT_TRUE(log.Lines().empty()) << test.name << " " << test.flags;
        }
        else
        {
            ASSERT_EQ(log.Lines('e').size(), 1u) << test.message;
            EXPECT_EQ(log.Lines('e')[0].message, test.message);
        }
        EXPECT_EQ(Files().GetFilePath("saved.txt"), m_saved);
        EXPECT_FALSE(Files().FileExists("new.txt"));
        EXPECT_EQ(ReadDisk(m_saved), "old");
        EXPECT_EQ(ReadDisk(Path("outside/saved.txt")), "outside copy");
        EXPECT_FALSE(fs::exists(Path("outside/new.txt")));
    }
}

TEST_F(FileSystemWriting, AnIndexedFileIsRewrittenWhereItLiesWhateverPathIsGiven)
{
    WriteAll(Files().WriteStream("SAVED.txt", "", 0), "new");
    EXPECT_EQ(ReadDisk(m_saved), "new");

    WriteAll(Files().WriteStream("saved.txt", Path("data/Game/sub"), 0), "newer");
    EXPECT_EQ(ReadDisk(m_saved), "newer");
    EXPECT_FALSE(fs::exists(Path("data/Game/sub/saved.txt")));

    WriteAll(Files().WriteStream("saved.txt", "", WriteFlag::Append), "+more");
    EXPECT_EQ(ReadDisk(m_saved), "newer+more");
    EXPECT_EQ(Files().GetFilePath("saved.txt"), m_saved);
}

TEST_F(FileSystemWriting, ForceNewPathMovesTheFileAndDeletesTheOldCopy)
{
    WriteAll(Files().WriteStream("saved.txt", Path("data/Game/sub/deeper"), WriteFlag::ForceNewPath),
             "moved");
    EXPECT_FALSE(fs::exists(m_saved));
    EXPECT_EQ(Files().GetFilePath("saved.txt"), Path("data/Game/sub/deeper/saved.txt"));
    EXPECT_EQ(m_game.Read("saved.txt"), "moved");

    // Forced to where it already lies, the file is simply rewritten.
    WriteAll(Files().WriteStream("saved.txt", Path("data/Game/sub/deeper/"), WriteFlag::ForceNewPath),
             "again");
    EXPECT_EQ(m_game.Read("saved.txt"), "again");
}

TEST_F(FileSystemWriting, ANewFileIsIndexedAtOnceWithItsDirectoryCreated)
{
    for (const std::string& path : {Path("data/Game/new/deeper"), Path("data/Game/new/deeper/")})
    {
        Files().DeleteFile(Path("data/Game/new/deeper/fresh.txt"));
        Files().RefreshMap(nullptr);
        WriteAll(Files().WriteStream("fresh.txt", path, 0), "fresh");
        EXPECT_EQ(Files().GetFilePath("fresh.txt"), Path("data/Game/new/deeper/fresh.txt")) << path;
        EXPECT_EQ(m_game.Read("fresh.txt"), "fresh") << path;
    }
}

TEST_F(FileSystemWriting, OutsideTheSearchDirectoriesTheIndexIsNotTouched)
{
    using namespace WriteFlag;
    WriteAll(Files().WriteStream("saved.txt", Path("outside/a"), OutsideRootdirs | AllowDuplicateInRoots),
             "dup");
    EXPECT_EQ(ReadDisk(Path("outside/a/saved.txt")), "dup");
    EXPECT_EQ(Files().GetFilePath("saved.txt"), m_saved);

    WriteAll(Files().WriteStream("log.txt", Path("outside/b/"), OutsideRootdirs), "one");
    WriteAll(Files().WriteStream("log.txt", Path("outside/b"), OutsideRootdirs | Append), "+two");
    EXPECT_EQ(ReadDisk(Path("outside/b/log.txt")), "one+two");
    EXPECT_FALSE(Files().FileExists("log.txt"));
}

TEST_F(FileSystemWriting, AFileThatHasGoneIsNoLongerWrittenInPlace)
{
    fs::remove(m_saved);
    LogCapture log;
    EXPECT_EQ(Files().WriteStream("saved.txt", "", 0), nullptr);
    EXPECT_TRUE(log.Contains("Path is empty. Writable stream for \"saved.txt\""));
    EXPECT_FALSE(Files().FileExists("saved.txt"));
}

TEST(FileSystem, WritingAPackagedNameDropsTheEntryAndWritesALooseFile)
{
    TestGame game;
    game.WritePackage("data/Game", {{"save.dat", "packed"}});
    game.Write("data/Game/a.txt", "a");
    ASSERT_NE(game.Start(), nullptr);

    WriteAll(game.Files().WriteStream("save.dat", game.GameRoot(), 0), "loose");
    EXPECT_EQ(game.Files().GetFilePath("save.dat"), game.Path("data/Game/save.dat"));
    EXPECT_EQ(game.Read("save.dat"), "loose");
}

TEST_F(FileSystemWriting, CopiesGoToNativePathsTheDesktopAndTheDocuments)
{
    Testing::ScopedEnvironment environment;
    environment.Set("HOME", Path("home"));
    environment.Set("XDG_CONFIG_HOME", Path("no-config"));
    fs::create_directories(Path("home/Desktop"));
    fs::create_directories(Path("home/Documents"));

    EXPECT_TRUE(Files().CopyFile("saved.txt", Path("outside.txt")));
    EXPECT_EQ(ReadDisk(Path("outside.txt")), "old");
    EXPECT_TRUE(Files().CopyFileToDesktop("saved.txt", ""));
    EXPECT_EQ(ReadDisk(Path("home/Desktop/saved.txt")), "old");
    EXPECT_TRUE(Files().CopyFileToDocuments("other.txt", "renamed.txt"));
    EXPECT_EQ(ReadDisk(Path("home/Documents/renamed.txt")), "other");

    LogCapture log;
    EXPECT_FALSE(Files().CopyFile("missing.txt", Path("x.txt")));
    EXPECT_TRUE(log.Contains("Copied failed! Can't open source file: missing.txt"));
    EXPECT_FALSE(Files().CopyFile("saved.txt", Path("no/such/folder/x.txt")));
    EXPECT_TRUE(
        log.Contains("Copied failed! Can't create destination file: " + Path("no/such/folder/x.txt")));
}

TEST_F(FileSystemWriting, DirectoriesAreCreatedClearedAndDeleted)
{
    EXPECT_FALSE(Files().CreateDirectoryInsideRootDirs(Path("outside/dir")));
    EXPECT_FALSE(fs::exists(Path("outside/dir")));
    EXPECT_TRUE(Files().CreateDirectoryInsideRootDirs(Path("data/Game/a/b/c")));
    EXPECT_TRUE(fs::is_directory(Path("data/Game/a/b/c")));
    EXPECT_TRUE(Files().CreateDirectory(Path("outside/x/y")));
    EXPECT_TRUE(fs::is_directory(Path("outside/x/y")));

    m_game.Write("tree/one.txt", "1");
    m_game.Write("tree/inner/two.txt", "2");
    EXPECT_TRUE(Files().ClearDirectory(Path("tree")));
    EXPECT_TRUE(fs::is_directory(Path("tree")));
    EXPECT_TRUE(fs::is_empty(Path("tree")));
    m_game.Write("tree/three.txt", "3");
    EXPECT_TRUE(Files().DeleteDirectory(Path("tree")));
    EXPECT_FALSE(fs::exists(Path("tree")));

    EXPECT_TRUE(Files().DeleteFile(Path("data/Game/sub/"), "other.txt"));
    EXPECT_FALSE(fs::exists(Path("data/Game/sub/other.txt")));
    EXPECT_TRUE(Files().RenameFile(m_saved, Path("renamed.txt")));
    EXPECT_EQ(ReadDisk(Path("renamed.txt")), "old");
    EXPECT_FALSE(Files().DeleteFile(m_saved));
}

TEST_F(FileSystemWriting, PackageFilesAreDeletedCopiedAndMovedByDirectory)
{
    m_game.WritePackage("data/Extra", {{"extra.txt", "extra"}});
    m_game.WritePackage("data/Spare", {{"spare.txt", "spare"}});
    const std::string extra = Path("data/Extra");

    // Never loaded: the file goes all the same.
    EXPECT_FALSE(Files().DeletePackage(Path("data/Spare")));
    EXPECT_FALSE(fs::exists(Path("data/Spare.lom")));

    ASSERT_TRUE(Files().LoadPackage(extra, false));
    fs::create_directories(Path("copies"));
    EXPECT_TRUE(Files().CopyPackage(extra, Path("copies/Extra")));
    EXPECT_EQ(ReadDisk(Path("copies/Extra.lom")), ReadDisk(Path("data/Extra.lom")));

    EXPECT_TRUE(Files().MovePackage(extra, Path("data/Moved")));
    EXPECT_FALSE(Files().FileExists("extra.txt"));
    EXPECT_FALSE(fs::exists(Path("data/Extra.lom")));
    ASSERT_TRUE(Files().LoadPackage(Path("data/Moved"), true));
    EXPECT_EQ(m_game.Read("extra.txt"), "extra");

    EXPECT_TRUE(Files().DeletePackage(Path("data/Moved")));
    EXPECT_FALSE(Files().FileExists("extra.txt"));
    EXPECT_FALSE(fs::exists(Path("data/Moved.lom")));
}

TEST(FileSystem, CreatePackagesPacksEveryRootAndLanguageDirectoryInOrder)
{
    TestGame game;
    for (const char* directory : {"Game", "Game_en", "Game_de", "Game_hires", "Game_hires_de", "Game_lores"})
        game.Write(std::string("data/") + directory + "/" + directory + ".loombin", directory);
    SCoreInitParams params;
    params.language = "en";
    params.resourceResolution = 2;
    ASSERT_NE(game.StartLoose(params), nullptr);

    LogCapture log;
    EXPECT_TRUE(game.Files().CreatePackages("de", true, true, true));
    const std::string prefix = "Package for root directory ";
    std::vector<std::string> created;
    for (const LogCapture::Line& line : log.Lines())
    {
        if (line.message.compare(0, prefix.size(), prefix) == 0)
            created.push_back(line.message);
    }
    const std::string suffix = " was created correctly";
    std::vector<std::string> expected;
    for (const char* directory : {"Game", "Game_hires", "Game_de", "Game_hires_de"})
        expected.push_back(prefix + game.Path(std::string("data/") + directory) + suffix);
    EXPECT_EQ(created, expected);
    EXPECT_FALSE(fs::exists(game.Path("data/Game_en.lom")));
    EXPECT_FALSE(fs::exists(game.Path("data/Game_lores.lom")));

    // Without a language list every available language is packed.
    EXPECT_TRUE(game.Files().CreatePackages("", true, false, false));
    EXPECT_TRUE(fs::exists(game.Path("data/Game_en.lom")));

    ASSERT_TRUE(game.Files().LoadPackage(game.Path("data/Game_hires_de"), true));
    EXPECT_EQ(game.Read("Game_hires_de.loombin"), "Game_hires_de");
}

TEST(FileSystem, CreatePackageBuildsAPackageFileByFile)
{
    TestGame game;
    game.Write("data/Game/a.txt", "a");
    ASSERT_NE(game.StartLoose(), nullptr);
    fs::create_directories(game.Path("out"));

    std::shared_ptr<IPackageFactory> factory = game.Files().CreatePackage("Built", game.Path("out/"));
    ASSERT_NE(factory, nullptr);
    std::string bytes = "built bytes";
    EXPECT_TRUE(factory->AddFile(MemoryStream::CreateFromBuffer(
        bytes.data(), static_cast<uint32_t>(bytes.size()), false, true, "dir/built.txt")));
    EXPECT_TRUE(factory->SavePackage());

    ASSERT_TRUE(game.Files().LoadPackage(game.Path("out/Built"), true));
    EXPECT_EQ(game.Read("built.txt"), "built bytes");
}

} // namespace
} // namespace Talon
