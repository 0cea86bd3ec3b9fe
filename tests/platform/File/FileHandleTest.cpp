#include "platform/Source/File/FileHandle.h"

#include "platform/Source/Platform/Platform.h"
#include "platform/Source/Utilities/StringUtils.h"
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

std::string ProgramFolder()
{
    return Util::ToString(Platform::GetModuleDirectory());
}

TEST(FileHandleScheme, SplitsOnlyWhereTwoOrMoreCharactersPrecedeTheFirstColon)
{
    const std::tuple<const char*, const char*, const char*> cases[] = {
        // path, scheme, rest
        {"data:profile/Save_01", "data:", "profile/Save_01"},
        {"program_data:a:b", "program_data:", "a:b"},
        {"ab:", "ab:", ""},
        {"abc:x", "abc:", "x"},
        {"C:\\games\\x", "", "C:\\games\\x"},
        {"x:y", "", "x:y"},
        {":x", "", ":x"},
        {"textures/a", "", "textures/a"},
        {"", "", ""},
    };
    for (const auto& [path, scheme, rest] : cases)
    {
        std::string gotScheme = "old";
        std::string gotRest = "old";
        FileHandle::SplitScheme(path, gotScheme, gotRest);
        EXPECT_EQ(gotScheme, scheme) << path;
        EXPECT_EQ(gotRest, rest) << path;
    }
}

TEST(FileHandleScheme, KnownSchemesGiveTheirLocationAndOthersTheDefault)
{
    const std::pair<const char*, FileLocation> cases[] = {
        {"program_data:", FileLocationData}, {"data:", FileLocationData},   {"cache:", FileLocationCache},
        {"assets:", FileLocationAssets},     {"res:", FileLocationAssets},  {"sdcard:", FileLocationSdcard},
        {"media:", FileLocationMedia},       {"cloud:", FileLocationCloud},
    };
    for (const auto& [scheme, location] : cases)
        EXPECT_EQ(FileHandle::ResolveScheme(scheme, FileLocationMedia), location) << scheme;
    for (const char* other : {"", "DATA:", "data", "abc:", "Data:", "data::"})
    {
        EXPECT_EQ(FileHandle::ResolveScheme(other, FileLocationDefault), FileLocationDefault) << other;
        EXPECT_EQ(FileHandle::ResolveScheme(other, FileLocationData), FileLocationData) << other;
    }
}

TEST(FileHandleScheme, FullPathsLieInTheDataOrTheProgramFolderUnlessAbsolute)
{
    Testing::ScopedEnvironment environment;
    environment.Set("XDG_DATA_HOME", "/srv/appdata");
    const std::string program = ProgramFolder();
    ASSERT_FALSE(program.empty());
    ASSERT_EQ(program.back(), '/');

    const std::tuple<const char*, FileLocation, std::string> cases[] = {
        {"profile/Save_01", FileLocationData, "/srv/appdata/profile/Save_01"},
        {"profile\\Save_01", FileLocationData, "/srv/appdata/profile/Save_01"},
        {"textures/a", FileLocationDefault, program + "textures/a"},
        {"textures/a", FileLocationCache, program + "textures/a"},
        {"textures/a", FileLocationCloud, program + "textures/a"},
        {"a/../b", FileLocationCache, program + "b"},
        {"a//b/", FileLocationDefault, program + "a/b"},
        // An absolute rest stands alone: a drive path as it is, a path from the root as well.
        {"C:/games/x", FileLocationDefault, "C:/games/x"},
        {"x:y", FileLocationData, "x:y"},
        {"/x", FileLocationData, "/x"},
        {"/saves/../x", FileLocationData, "/x"},
    };
    for (const auto& [rest, location, expected] : cases)
        EXPECT_EQ(FileHandle::MakeFullPath(rest, location), expected) << rest << " at " << location;
}

TEST(FileHandleScheme, AFoldingThatClimbsAboveTheFirstPartIsUsedUnfolded)
{
    Testing::ScopedEnvironment environment;
    environment.Set("XDG_DATA_HOME", "/srv/appdata");
    EXPECT_EQ(FileHandle::MakeFullPath("../../../x", FileLocationData), "/srv/appdata//../../../x");
}

TEST(FileHandleScheme, PathPartsSplitAtSlashesOnly)
{
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"a//b/c/", {"a", "b", "c"}}, {"/a", {"a"}}, {"a\\b/c", {"a\\b", "c"}}, {"", {}}, {"///", {}},
    };
    for (const auto& [path, parts] : cases)
        EXPECT_EQ(SplitPathParts(path), parts) << path;
}

class FileHandleOpen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fs::create_directories(m_folder.Path() / "AppData" / "Profile");
        fs::create_directories(m_folder.Path() / "Game");
        std::ofstream(m_folder.Path() / "Game" / "Level.xml") << "<level/>";
        m_environment.Set("XDG_DATA_HOME", (m_folder.Path() / "AppData").string());
    }

    std::string Root() const { return m_folder.String(); }

    Testing::ScopedEnvironment m_environment;
    Testing::TempFolder m_folder;
};

TEST_F(FileHandleOpen, DataSchemesLandInTheApplicationDataFolder)
{
    for (const char* scheme : {"data:", "program_data:"})
    {
        SCOPED_TRACE(scheme);
        FileHandle handle;
        ASSERT_TRUE(handle.Open(std::string(scheme) + "profile\\Save_01", FileModeWrite));
        EXPECT_EQ(handle.WriteByte('s'), 's');
        EXPECT_EQ(handle.GetLocation(), FileLocationData);
        EXPECT_EQ(handle.GetMode(), FileModeWrite);
        EXPECT_EQ(handle.GetKind(), FileKindBuffered);
        EXPECT_EQ(handle.Close(), 0);
        EXPECT_TRUE(fs::is_regular_file(m_folder.Path() / "AppData" / "Profile" / "Save_01"))
            << "the folder's other spelling is found";
    }

    FileHandle relative;
    ASSERT_TRUE(relative.Open("profile/Save_01", FileModeRead, FileLocationData));
    EXPECT_EQ(relative.GetLocation(), FileLocationData) << "the caller's default location applies";
}

TEST_F(FileHandleOpen, AbsoluteRestsStandAloneAndRecordTheirSchemesLocation)
{
    const std::pair<std::string, FileLocation> cases[] = {
        {Root() + "/game/LEVEL.XML", FileLocationDefault},
        {"data:" + Root() + "/Game/Level.xml", FileLocationData},
        {"assets:" + Root() + "/Game/Level.xml", FileLocationDefault},
        {"res:" + Root() + "/Game/Level.xml", FileLocationDefault},
        {"cache:" + Root() + "/Game/Level.xml", FileLocationCache},
        {"media:" + Root() + "\\Game\\Level.xml", FileLocationMedia},
        {"abc:" + Root() + "/Game/Level.xml", FileLocationDefault},
        {"cache:" + Root() + "/Game/../Game/Level.xml", FileLocationCache},
    };
    for (const auto& [path, location] : cases)
    {
        FileHandle handle;
        ASSERT_TRUE(handle.Open(path, FileModeRead)) << path;
        EXPECT_EQ(handle.GetLocation(), location) << path;
        EXPECT_EQ(handle.GetLength(), 8u) << path;
    }
}

TEST_F(FileHandleOpen, KindZeroBecomesBufferedAndAnyOtherValueUnbuffered)
{
    const std::pair<FileKind, FileKind> cases[] = {
        {FileKindDefault, FileKindBuffered},
        {FileKindBuffered, FileKindBuffered},
        {FileKindUnbuffered, FileKindUnbuffered},
        {static_cast<FileKind>(7), static_cast<FileKind>(7)},
    };
    for (const auto& [asked, used] : cases)
    {
        FileHandle handle;
        ASSERT_TRUE(handle.Open(Root() + "/Game/Level.xml", FileModeAppend, FileLocationDefault, asked));
        EXPECT_EQ(handle.GetKind(), used);
        // Appending tells the kinds apart: only the buffered one creates a missing file.
        FileHandle missing;
        EXPECT_EQ(missing.Open(Root() + "/Game/New" + std::to_string(asked), FileModeAppend,
                               FileLocationDefault, asked),
                  used == FileKindBuffered);
    }
}

TEST_F(FileHandleOpen, AFailedOpenLeavesTheHandleAsItWas)
{
    FileHandle handle;
    ASSERT_TRUE(handle.Open("cache:" + Root() + "/Game/Level.xml", FileModeRead, FileLocationDefault,
                            FileKindUnbuffered));
    for (const std::string& path : {std::string(), Root() + "/Nofolder/x.xml", Root() + "/Game"})
    {
        EXPECT_FALSE(handle.Open(path, FileModeWrite)) << path;
        EXPECT_TRUE(handle.IsOpen());
        EXPECT_EQ(handle.GetMode(), FileModeRead);
        EXPECT_EQ(handle.GetKind(), FileKindUnbuffered);
        EXPECT_EQ(handle.GetLocation(), FileLocationCache);
    }
    EXPECT_FALSE(handle.Open(Root() + "/Game/Level.xml", static_cast<FileOpenMode>(5)));
    char text[9] = {};
    EXPECT_EQ(handle.Read(text, 8), 8u);
    EXPECT_STREQ(text, "<level/>");
    EXPECT_TRUE(handle.IsEndOfFile());
}

TEST_F(FileHandleOpen, WithoutAFileTheForwardersAnswerEmpty)
{
    FileHandle handle;
    char buffer[4];
    EXPECT_FALSE(handle.IsOpen());
    EXPECT_EQ(handle.Read(buffer, sizeof(buffer)), 0u);
    EXPECT_EQ(handle.GetLength(), 0u);
    EXPECT_EQ(handle.WriteByte('x'), -1);
    EXPECT_FALSE(handle.IsEndOfFile());
    EXPECT_EQ(handle.GetFile(), nullptr);
    EXPECT_EQ(handle.Close(), 0);

    ASSERT_TRUE(handle.Open(Root() + "/Game/Level.xml", FileModeRead));
    EXPECT_NE(handle.GetFile(), nullptr);
    EXPECT_EQ(handle.Close(), 0);
    EXPECT_FALSE(handle.IsOpen());
    EXPECT_EQ(handle.GetLength(), 0u);
}

} // namespace
} // namespace Talon
