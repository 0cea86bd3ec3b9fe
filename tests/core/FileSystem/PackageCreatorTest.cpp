#include "core/Source/FileSystem/PackageCreator.h"

#include "core/Source/FileSystem/FileIndex.h"
#include "core/Source/FileSystem/IFileSystem.h"
#include "core/Source/FileSystem/PackageLoader.h"
#include "platform/Source/File/FileStream.h"
#include "platform/Source/IO/MemoryStream.h"
#include "support/FileProbes.h"
#include "support/LittleEndian.h"
#include "support/LogCapture.h"
#include "support/ScopedLoom.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Talon
{
namespace
{

using Testing::LogCapture;
using Testing::TempFolder;

std::string ReadAll(IStream& stream)
{
    std::string bytes(stream.GetLength(), '\0');
    bytes.resize(stream.Read(bytes.data(), static_cast<uint32_t>(bytes.size())));
    return bytes;
}

/// The files of the package at path + ".lom" by name, as the reader serves them; empty when the
/// package does not load.
std::vector<std::pair<std::string, std::string>> Load(const std::string& path)
{
    CFileIndex index;
    auto loader = std::make_shared<CPackageLoader>(path);
    std::vector<std::pair<std::string, std::string>> files;
    if (!loader->TryToLoadPackage(index, true))
        return files;
    for (const SFileEntry* entry = index.First(); entry != index.End(); entry = entry->next)
        files.emplace_back(entry->path, ReadAll(*CPackageLoader::OpenFile(entry)));
    return files;
}

/// The entry count of the package, unscrambled (protection is on).
uint32_t StoredEntryCount(const std::string& packagePath)
{
    std::string raw = Testing::ReadWholeFile(packagePath);
    if (raw.size() < kPackageHeaderSize)
        return 0;
    ScramblePackageBytes(reinterpret_cast<uint8_t*>(raw.data()), kPackageHeaderSize);
    return Testing::Le32(std::vector<uint8_t>(raw.begin(), raw.begin() + 12), 8);
}

std::shared_ptr<IStream> Source(const std::string& name, const std::string& bytes)
{
    std::string copy = bytes;
    return MemoryStream::CreateFromBuffer(copy.data(), static_cast<uint32_t>(copy.size()), false, true,
                                          name.c_str());
}

using Files = std::vector<std::pair<std::string, std::string>>;

TEST(PackageCreator, CreatePacksTheTreeUnderBareNames)
{
    TempFolder folder;
    folder.Write("Game/top.loombin", "top");
    folder.Write("Game/scenes/deep/Room.loombin", "room");
    folder.Write("Game/scenes/hint.desc", "hint");
    folder.Write("Game/.svn/entries.loombin", "version control");
    folder.Write("Game/empty.loombin", "");
    folder.Write("Game/notes.txt", "not for the game");
    folder.Write("Game/Thumbs.db", "not for the game");

    CPackageCreator creator;
    LogCapture log;
    ASSERT_TRUE(creator.Create(folder.String("Game")));
    EXPECT_TRUE(
        log.Contains("Package for root directory " + folder.String("Game") + " was created correctly"));
    EXPECT_TRUE(log.Lines('e').empty());
    // Each directory is listed in name order, the subdirectories after it.
    EXPECT_EQ(Load(folder.String("Game")),
              (Files{{"top.loombin", "top"}, {"hint.desc", "hint"}, {"Room.loombin", "room"}}));
}

TEST(PackageCreator, FilesOfOneNameInSeveralDirectoriesAllEnterThePackage)
{
    TempFolder folder;
    folder.Write("Game/a/same.loombin", "from a");
    folder.Write("Game/b/same.loombin", "from b");
    CPackageCreator creator;
    ASSERT_TRUE(creator.Create(folder.String("Game")));
    EXPECT_EQ(StoredEntryCount(folder.String("Game.lom")), 2u);
    // The reader keeps the first of them.
    EXPECT_EQ(Load(folder.String("Game")), (Files{{"same.loombin", "from a"}}));
}

TEST(PackageCreator, ATreeWithoutAnAcceptableFileMakesNoPackageAndSucceedsQuietly)
{
    TempFolder folder;
    folder.Write("Game/empty.loombin", "");
    folder.Write("Game/sub/readme.txt", "text");
    CPackageCreator creator;
    LogCapture log;
    EXPECT_TRUE(creator.Create(folder.String("Game")));
    EXPECT_FALSE(std::filesystem::exists(folder.Path("Game.lom")));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(creator.Create(folder.String("Missing")));
}

TEST(PackageCreator, CreateWithoutADirectoryFails)
{
    CPackageCreator creator;
    EXPECT_FALSE(creator.Create(""));
}

TEST(PackageCreator, CreateReportsAPackageFileItCannotWrite)
{
    TempFolder folder;
    folder.Write("Game/a.loombin", "a");
    std::filesystem::create_directory(folder.Path("Game.lom"));
    CPackageCreator creator;
    LogCapture log;
    EXPECT_FALSE(creator.Create(folder.String("Game")));
    EXPECT_TRUE(log.Contains("Package for root directory " + folder.String("Game") + " was not created"));
}

TEST(PackageCreator, WithoutAPackageStreamNothingIsAddedOrSaved)
{
    TempFolder folder;
    CPackageCreator unopened;
    CPackageCreator unopenable(folder.String("missing/dir/Game"), "");
    for (CPackageCreator* creator : {&unopened, &unopenable})
    {
        LogCapture log;
        EXPECT_FALSE(creator->AddFile(Source("a.loombin", "a")));
        EXPECT_FALSE(creator->SavePackage());
        EXPECT_TRUE(log.Contains("Null package stream!"));
    }
}

TEST(PackageCreator, StreamPackageIsWrittenBelowTheOutputDirectoryAndClosedBySave)
{
    TempFolder folder;
    std::filesystem::create_directory(folder.Path("out"));
    CPackageCreator placed("Game", folder.String("out/"));
    ASSERT_TRUE(placed.AddFile(Source("dir/One.loombin", "1")));
    ASSERT_TRUE(placed.SavePackage());
    EXPECT_FALSE(placed.AddFile(Source("two.loombin", "2")));
    EXPECT_EQ(Load(folder.String("out/Game")), (Files{{"One.loombin", "1"}}));
}

TEST(PackageCreator, AddFileLeavesTheCallersBytesAlone)
{
    TempFolder folder;
    std::string bytes = "caller's bytes";
    const std::shared_ptr<IStream> source = MemoryStream::CreateFromBuffer(
        bytes.data(), static_cast<uint32_t>(bytes.size()), false, false, "mine.loombin");
    CPackageCreator creator(folder.String("Game"), "");
    ASSERT_TRUE(creator.AddFile(source));
    ASSERT_TRUE(creator.SavePackage());
    EXPECT_EQ(bytes, "caller's bytes");
    EXPECT_EQ(Load(folder.String("Game")), (Files{{"mine.loombin", "caller's bytes"}}));
}

TEST(PackageCreator, AddFilePacksTheRestOfAFileSourceUnderItsSize)
{
    TempFolder folder;
    const std::string sourcePath = folder.Write("sources/level.loombin", "0123456789abcdef");
    const std::shared_ptr<IStream> source = FileStream::OpenRead(sourcePath);
    ASSERT_TRUE(source->Seek(10, SeekBegin));
    CPackageCreator creator(folder.String("Game"), "");
    ASSERT_TRUE(creator.AddFile(source));
    ASSERT_TRUE(creator.AddFile(Source("after.loombin", "after")));
    ASSERT_TRUE(creator.SavePackage());
    EXPECT_EQ(Load(folder.String("Game")), (Files{{"level.loombin", "abcdef"}, {"after.loombin", "after"}}));
}

TEST(PackageCreator, AnEntryNameHoldsAtMost255Characters)
{
    TempFolder folder;
    const std::string longest = std::string(247, 'n') + ".loombin";
    const std::string tooLong = "n" + longest;
    CPackageCreator creator(folder.String("Game"), "");
    ASSERT_TRUE(creator.AddFile(Source("dir/" + longest, "fits")));
    LogCapture log;
    EXPECT_FALSE(creator.AddFile(Source(tooLong, "does not fit")));
    EXPECT_EQ(log.Lines('e').size(), 1u);
    EXPECT_FALSE(creator.AddFile(Source("dir/", "no name")));
    ASSERT_TRUE(creator.SavePackage());
    // The refused files left nothing behind: the package still loads whole.
    EXPECT_EQ(Load(folder.String("Game")), (Files{{longest, "fits"}}));
}

TEST(PackageCreator, CanAddToPackageTakesWhatEveryDeviceNeeds)
{
    const struct
    {
        const char* name;
        bool taken;
    } cases[] = {
        {"noextension", false},     {"menu.desc", true},
        {"back.dds", true},         {"Back.DDS", true},
        {"back.pvr", true},         {"back.pkm", true},
        {"font_menu.dds", true},    {"FONT_menu.pvr", false},
        {"font_menu.pkm", false},   {"room.png", true},
        {"room.JPG", true},         {"room.bmp", true},
        {"door.snd", true},         {"door.wav", true},
        {"door.caf", false},        {"theme.ogg", true},
        {"scene.loombin", true},    {"image.loomimage", true},
        {"fx.taloneffect", true},   {"menu.loomfont", true},
        {"lips.lipbcha", true},     {"lips.lipbtex", true},
        {"game.loombinproj", true}, {"ui.talonatlas", true},
        {"scene.loommap", false},   {"intro.webm", true},
        {"intro_alpha.webm", true}, {"intro.talonmovie", true},
        {"notes.txt", false},       {"Thumbs.db", false},
        {"archive.lom", false},     {"dotted.name.loombin", true},
    };
    for (const auto& row : cases)
        EXPECT_EQ(CPackageCreator::CanAddToPackage(row.name, nullptr, nullptr), row.taken) << row.name;
}

struct DeviceCase
{
    const char* device;
    bool fontPvr;
    bool fontDds;
    bool fontPkm;
    bool caf;
    bool wav;
    bool ogg;
};

class PackageCreatorByDevice : public ::testing::TestWithParam<DeviceCase>
{
};

TEST_P(PackageCreatorByDevice, TakesTheFontTexturesAndSoundsOfTheDevice)
{
    const DeviceCase& expected = GetParam();
    SCoreInitParams params;
    params.device = expected.device;
    Testing::ScopedLoom loom(params);
    ASSERT_NE(loom.Get(), nullptr);
    EXPECT_EQ(CPackageCreator::CanAddToPackage("font_menu.pvr", nullptr, nullptr), expected.fontPvr);
    EXPECT_EQ(CPackageCreator::CanAddToPackage("font_menu.dds", nullptr, nullptr), expected.fontDds);
    EXPECT_EQ(CPackageCreator::CanAddToPackage("font_menu.pkm", nullptr, nullptr), expected.fontPkm);
    EXPECT_EQ(CPackageCreator::CanAddToPackage("voice.caf", nullptr, nullptr), expected.caf);
    EXPECT_EQ(CPackageCreator::CanAddToPackage("voice.wav", nullptr, nullptr), expected.wav);
    EXPECT_EQ(CPackageCreator::CanAddToPackage("music.ogg", nullptr, nullptr), expected.ogg);
    EXPECT_TRUE(CPackageCreator::CanAddToPackage("back.dds", nullptr, nullptr));
}

INSTANTIATE_TEST_SUITE_P(PackageCreator, PackageCreatorByDevice,
                         ::testing::Values(DeviceCase{"windows", false, true, false, false, true, true},
                                           DeviceCase{"ipad2", true, false, false, true, false, false},
                                           DeviceCase{"android_tablet", true, true, true, false, true, true},
                                           DeviceCase{"kindle_fire", true, true, true, true, false, true},
                                           DeviceCase{"metro", false, true, false, true, false, true}),
                         [](const auto& info) { return std::string(info.param.device); });

TEST(PackageCreator, CanAddToPackageLeavesOutWhatAnotherIndexedFileReplaces)
{
    TempFolder folder;
    for (const char* name : {"fx.taloneffect", "fx.loom_effect", "lonely.loom_effect", "level.loomproject",
                             "level.loombinproj", "solo.loomproject", "intro.ogv", "intro.webm", "outro.ogv"})
        folder.Write(std::string("Game/") + name, "x");
    folder.Write("Game/groups.xml", "<Group name=\"Textures\"/>");
    folder.Write("Game/short.xml", "<Group");
    folder.Write("Game/text.xml", "<texts/>");
    SCoreInitParams params;
    const std::string root = folder.String("Game");
    params.rootPaths = root.c_str();
    params.editorHosted = true;
    Testing::ScopedLoom loom(params);
    ASSERT_NE(loom.Get(), nullptr);
    ASSERT_NE(loom->GetFileSystem(), nullptr);
    ASSERT_TRUE(loom->GetFileSystem()->FileExists("FX.taloneffect"));

    const struct
    {
        const char* name;
        bool taken;
    } cases[] = {
        {"fx.loom_effect", false},  {"lonely.loom_effect", true}, {"level.loomproject", false},
        {"solo.loomproject", true}, {"intro.ogv", false},         {"outro.ogv", true},
        {"groups.xml", false},      {"short.xml", true},          {"text.xml", true},
    };
    LogCapture log;
    for (const auto& row : cases)
        EXPECT_EQ(CPackageCreator::CanAddToPackage(row.name, nullptr, nullptr), row.taken) << row.name;
    EXPECT_TRUE(log.Lines().empty());

    EXPECT_TRUE(CPackageCreator::CanAddToPackage("missing.xml", nullptr, nullptr));
    EXPECT_TRUE(log.Contains("PackageCreator: can not open file: missing.xml"));
}

} // namespace
} // namespace Talon
