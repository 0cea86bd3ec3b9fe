#include "core/Source/BuildSystem/LoadInfo.h"
#include "core/Source/FileSystem/FileSystem.h"
#include "core/Source/JSON/JSONManager.h"
#include "core/Source/XMLParser/XMLNodeEx.h"
#include "platform/Source/IO/MemoryStream.h"
#include "platform/Source/Utilities/StringUtils.h"
#include "support/LogCapture.h"
#include "support/ScopedEnvironment.h"
#include "tests/core/FileSystem/FileSystemTestGame.h"

#include <gtest/gtest.h>

namespace Talon
{
namespace
{

using Testing::LogCapture;
using Testing::TestGame;

std::vector<std::string> Languages(IFileSystem& fileSystem)
{
    std::vector<std::string> languages;
    for (uint32_t index = 0; index < fileSystem.GetLanguageCount(); ++index)
        languages.push_back(fileSystem.GetLanguage(index));
    return languages;
}

/// The user's interface language as the system reports it.
class SystemLanguage
{
public:
    explicit SystemLanguage(const std::string& locale)
    {
        m_environment.Clear("LC_MESSAGES");
        m_environment.Clear("LANG");
        m_environment.Set("LC_ALL", locale);
    }

private:
    Testing::ScopedEnvironment m_environment;
};

TEST(FileSystemLanguages, GameSettingsListTheLanguagesWithoutLookingAtTheDisk)
{
    TestGame game;
    game.Write("data/Game/a.txt", "a");
    game.Write("data/Game_it/a.txt", "a");
    ASSERT_NE(game.StartLoose(), nullptr);
    CLoom::Loom()->GetJSONManager()->AddText(R"({"languages":"en, de, fr"})");

    LogCapture log;
    CFileSystem fileSystem;
    ASSERT_TRUE(fileSystem.Initialize(false, false));
    EXPECT_EQ(Languages(fileSystem), (std::vector<std::string>{"en", "de", "fr"}));
    EXPECT_FALSE(log.Contains("Available languages"));
}

TEST(FileSystemLanguages, LanguageDirectoriesAndPackagesBesideTheGameRootAreFound)
{
    struct Case
    {
        const char* root;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"data/Game", {"de", "fr", "it", "it"}},
        // The root must be named exactly "Game".
        {"data/Game/", {}},
        {"data/game", {}},
        {"data/Other", {}},
    };
    for (const Case& test : cases)
    {
        TestGame game;
        game.Write("data/Game/a.txt", "a");
        game.Write("data/Game_de/a.txt", "a");
        game.Write("data/Game_FR.lom", "not read");
        game.Write("data/Game_es.lom.bak", "wrong length");
        game.Write("data/Game_it.lom", "counted twice");
        game.Write("data/Game_it/a.txt", "a");
        game.Write("data/Game_pt.LOM", "the extension is compared with its case");
        game.Write("data/Game_xyz/a.txt", "too long");
        game.Write("data/Gamex_de/a.txt", "no underscore after Game");
        const std::string root = game.Path(test.root);
        SCoreInitParams params;
        params.rootPaths = root.c_str();
        LogCapture log;
        ASSERT_NE(game.StartLoose(params), nullptr);

        EXPECT_EQ(Languages(game.Files()), test.expected) << test.root;
        if (!test.expected.empty())
        {
            EXPECT_TRUE(log.Contains("Available languages: de, fr, it, it")) << test.root;
        }
    }
}

TEST(FileSystemLanguages, LoadInfoLanguagesNeedAllTheirPacks)
{
    TestGame game;
    game.Write("data/Game/a.txt", "a");
    game.Write("data/Game_en.lom", "package file");
    game.Write("data/Voices_fr/packageInfo.bin", "package directory");
    ASSERT_NE(game.StartLoose(), nullptr);
    std::shared_ptr<CXMLNodeEx> root = CreateXMLNodeEx();
    std::string xml = R"(<loadinfo><languages>
        <lang name="de" packs="Game_en.lom, Game_de.lom"/>
        <lang name="en" packs="Game_en.lom"/>
        <lang name="fr" packs="Voices_fr.lom"/>
        <lang name="it" packs=""/>
    </languages><device name="windows"/></loadinfo>)";
    root->LoadFromStream(StreamReader::Create(MemoryStream::CreateFromBuffer(
                             xml.data(), static_cast<uint32_t>(xml.size()), false, true, "loadinfo.xml")),
                         0);
    ASSERT_TRUE(CLoom::Loom()->GetLoadInfo()->ParseLoadInfoFile(root));

    CFileSystem fileSystem;
    ASSERT_TRUE(fileSystem.Initialize(false, false));
    EXPECT_EQ(Languages(fileSystem), (std::vector<std::string>{"en", "fr", "it"}));
}

TEST(FileSystemLanguages, TheConfiguredLanguageWinsWhenItIsAvailable)
{
    struct Case
    {
        const char* configured;
        const char* selected;
        bool refused;
    };
    const Case cases[] = {{"DE", "de", false}, {"fr", "fr", false}, {"xx", "en", true}};
    for (const Case& test : cases)
    {
        SystemLanguage system("en_US.UTF-8");
        TestGame game;
        for (const char* directory : {"Game", "Game_de", "Game_en", "Game_fr"})
            game.Write(std::string("data/") + directory + "/a.txt", "a");
        LogCapture log;
        SCoreInitParams params;
        params.language = test.configured;
        ASSERT_NE(game.StartLoose(params), nullptr);

        EXPECT_EQ(game.Files().GetLanguage(), test.selected) << test.configured;
        EXPECT_EQ(CLoom::Loom()->GetCurrentLanguage(), test.selected) << test.configured;
        EXPECT_TRUE(
            log.Contains("Language forced by configuration file to: " + Util::ToLowerString(test.configured)))
            << test.configured;
        EXPECT_EQ(log.Contains("Forced language is not available. Regular detection method will be applied."),
                  test.refused)
            << test.configured;
        EXPECT_TRUE(log.Contains(std::string("Selected language: ") + test.selected)) << test.configured;
    }
}

TEST(FileSystemLanguages, TheSystemLanguageIsPickedWhenAvailableElseEnglishElseTheFirst)
{
    struct Case
    {
        const char* locale;
        std::vector<std::string> available;
        const char* selected;
    };
    const Case cases[] = {
        {"pt_PT.UTF-8", {"de", "pp"}, "pp"},
        {"zh_TW", {"zh", "zt"}, "zt"},
        {"fr_FR.UTF-8", {"de", "fr"}, "fr"},
        {"en_US.UTF-8", {"de", "fr"}, "de"},
        {"it_IT", {"de", "en"}, "en"},
        {"C", {"fr"}, "fr"},
        {"de_DE", {}, "en"},
    };
    for (const Case& test : cases)
    {
        SystemLanguage system(test.locale);
        TestGame game;
        game.Write("data/Game/a.txt", "a");
        for (const std::string& language : test.available)
            game.Write("data/Game_" + language + "/a.txt", "a");
        ASSERT_NE(game.StartLoose(), nullptr);
        EXPECT_EQ(game.Files().GetLanguage(), test.selected) << test.locale;
    }
}

TEST(FileSystemLanguages, LanguageByIndexClampsToTheLastAndIsEmptyWithoutLanguages)
{
    {
        TestGame game;
        game.Write("data/Game/a.txt", "a");
        ASSERT_NE(game.StartLoose(), nullptr);
        EXPECT_EQ(game.Files().GetLanguageCount(), 0u);
        EXPECT_EQ(game.Files().GetLanguage(0), "");
        EXPECT_EQ(game.Files().GetLanguage(), "en");
    }
    {
        SystemLanguage system("fr_FR");
        TestGame game;
        game.Write("data/Game/a.txt", "a");
        game.Write("data/Game_de/a.txt", "a");
        game.Write("data/Game_de.lom", "a language present both ways counts twice");
        game.Write("data/Game_fr/a.txt", "a");
        ASSERT_NE(game.StartLoose(), nullptr);
        EXPECT_EQ(Languages(game.Files()), (std::vector<std::string>{"de", "de", "fr"}));
        EXPECT_EQ(game.Files().GetLanguage(99), "fr");
    }
}

TEST(FileSystemLanguages, SetLanguageSwitchesTheLanguageDirectoriesAtOnce)
{
    SystemLanguage system("en_GB.UTF-8");
    TestGame game;
    game.Write("data/Game/menu.xml", "menu");
    game.Write("data/Game_en/voice.ogg", "english");
    game.Write("data/Game_de/voice.ogg", "deutsch");
    game.Write("data/Game_de/only_de.txt", "nur deutsch");
    ASSERT_NE(game.StartLoose(), nullptr);
    IFileSystem& files = game.Files();
    ASSERT_EQ(files.GetLanguage(), "en");
    EXPECT_EQ(game.Read("voice.ogg"), "english");
    EXPECT_TRUE(files.IsInLanguageDirectory("voice.ogg"));
    EXPECT_FALSE(files.IsInLanguageDirectory("menu.xml"));

    LogCapture log;
    files.SetLanguage("de");
    EXPECT_TRUE(log.Contains("Selected language: de"));
    EXPECT_TRUE(log.Contains("Removing search directories:"));
    EXPECT_EQ(files.GetLanguage(), "de");
    EXPECT_EQ(game.Read("voice.ogg"), "deutsch");
    EXPECT_TRUE(files.FileExists("only_de.txt"));
    EXPECT_TRUE(files.IsInLanguageDirectory("voice.ogg"));
    EXPECT_FALSE(files.IsInLanguageDirectory("menu.xml"));
    // The list found at start-up stays.
    EXPECT_EQ(Languages(files), (std::vector<std::string>{"de", "en"}));
}

} // namespace
} // namespace Talon
