#include "core/Source/FileSystem/IFileSystem.h"
#include "core/Source/Localization/LocaleEditor.h"
#include "core/Source/Localization/LocaleSystem.h"
#include "support/LogCapture.h"
#include "support/ScopedEnvironment.h"
#include "tests/core/FileSystem/FileSystemTestGame.h"
#include "tests/core/XMLParser/XmlTestStreams.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace Talon
{
namespace
{

using Testing::LogCapture;
using Testing::TestGame;

/// A dictionary file; texts are written as given, so a test escapes what needs escaping.
std::string Spreadsheet(const DictionaryMap& rows, bool openOffice = false)
{
    const std::string worksheet = openOffice ? "ss:Worksheet" : "Worksheet";
    std::string xml = "<?xml version=\"1.0\"?>\n<Workbook>\n <" + worksheet + ">\n  <Table>\n";
    for (const auto& [key, text] : rows)
        xml += "   <Row><Cell><Data>" + key + "</Data></Cell><Cell><Data>" + text + "</Data></Cell></Row>\n";
    return xml + "  </Table>\n </" + worksheet + ">\n</Workbook>\n";
}

const std::string kBroken = "<Workbook><Worksheet><Table><Row><Cell><Data>CUT";

std::shared_ptr<CLocaleSystem> Locale()
{
    return CLoom::Loom()->GetLocaleSystem();
}

size_t CountLines(const LogCapture& log, const std::string& message)
{
    size_t count = 0;
    for (const LogCapture::Line& line : log.Lines())
        count += line.message == message ? 1 : 0;
    return count;
}

/// The system language the file system chooses the current language from.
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

TEST(LocaleSystemFiles, StartUpLoadsTheDevicesDictionaryThroughTheFileSystem)
{
    TestGame game;
    game.Write("data/Game/texts/text.xml",
               Spreadsheet({{"TITLE", "Oakhaven"}, {"HELLO", "Welcome to $(TITLE)"}}));
    LogCapture log;
    ASSERT_NE(game.StartLoose(), nullptr);
    const std::shared_ptr<CLocaleSystem> locale = Locale();
    ASSERT_TRUE(locale);

    EXPECT_EQ(locale->GetText("HELLO"), "Welcome to Oakhaven");
    EXPECT_EQ(locale->GetFirstDictionaryPath(), "text.xml");
    EXPECT_EQ(locale->GetEditor()->GetDictionaryFileName(), "text.xml");
    for (const char* message :
         {"Loading locale files...", "  Loading dictionary file text.xml", "Loading locale files done."})
        EXPECT_EQ(CountLines(log, message), 1u) << message;
    for (const LogCapture::Line& line : log.Lines('e'))
        EXPECT_EQ(line.function.find("Locale"), std::string::npos) << line.message;
}

TEST(LocaleSystemFiles, LaterFilesOverrideEarlierOnesAndBadFilesAreSkipped)
{
    TestGame game;
    game.Write("data/Game/text.xml", Spreadsheet({{"A", "a1"}, {"B", "b1"}}));
    game.Write("data/Game/more.xml", Spreadsheet({{"B", "b2"}, {"C", "c2"}}));
    game.Write("data/Game/broken.xml", kBroken);
    ASSERT_NE(game.StartLoose(), nullptr);
    const std::shared_ptr<CLocaleSystem> locale = Locale();
    ASSERT_TRUE(locale);

    LogCapture log;
    locale->LoadDictionaries(" more.xml ; missing.xml;text.xml;broken.xml ;more.xml");
    DictionaryMap texts;
    locale->CopyTexts(texts);
    EXPECT_EQ(texts, (DictionaryMap{{"A", "a1"}, {"B", "b2"}, {"C", "c2"}}));

    EXPECT_TRUE(log.Contains("Reloading locale files..."));
    EXPECT_EQ(CountLines(log, "Loading locale files..."), 0u);
    EXPECT_EQ(CountLines(log, "  Dictionary file doesn't exists missing.xml"), 1u);
    for (const char* error : {"Invalid Excel format trying OpenOffice.", "Invalid OpenOffice format.",
                              "  File \"broken.xml\" is corrupted..."})
        EXPECT_EQ(CountLines(log, error), 1u) << error;
    EXPECT_EQ(locale->GetFirstDictionaryPath(), "text.xml") << "the first path ever loaded stays";
}

TEST(LocaleSystemFiles, LoadReportsMissingAndCorruptedFilesByHowMuchTheyAreNeeded)
{
    TestGame game;
    game.Write("data/Game/text.xml", Spreadsheet({{"KEPT", "yes"}}));
    game.Write("data/Game/broken.xml", kBroken);
    ASSERT_NE(game.StartLoose(), nullptr);
    const std::shared_ptr<CLocaleSystem> locale = Locale();
    ASSERT_TRUE(locale);

    const struct
    {
        const char* path;
        bool required;
        char kind;
        const char* message;
    } cases[] = {
        {"missing.xml", false, 't', "  Optional file \"missing.xml\" was not found. Skipping..."},
        {"broken.xml", false, 't', "  Optional file \"broken.xml\" is corrupted. Skipping..."},
        {"missing.xml", true, 'e', "  File \"missing.xml\" was not found..."},
        {"broken.xml", true, 'e', "  File \"broken.xml\" is corrupted..."},
    };
    for (const auto& testCase : cases)
    {
        LogCapture log;
        locale->Load(testCase.path, testCase.required);
        const std::vector<LogCapture::Line> lines = log.Lines(testCase.kind);
        ASSERT_FALSE(lines.empty()) << testCase.message;
        EXPECT_EQ(lines.back().message, testCase.message);
        EXPECT_EQ(locale->GetText("KEPT"), "yes") << testCase.message;
    }
}

TEST(LocaleSystemFiles, AnOpenOfficeFileIsReadAfterTheExcelFormFails)
{
    TestGame game;
    game.Write("data/Game/text.xml", Spreadsheet({{"KEY", "excel"}}));
    game.Write("data/Game/calc.xml", Spreadsheet({{"KEY", "calc &amp; co"}}, true));
    ASSERT_NE(game.StartLoose(), nullptr);
    const std::shared_ptr<ILocaleEditor> editor = Locale()->GetEditor();

    LogCapture log;
    DictionaryMap texts;
    ASSERT_TRUE(editor->LoadDictionaryFromXml("calc.xml", texts));
    EXPECT_EQ(texts, (DictionaryMap{{"KEY", "calc & co"}}));
    EXPECT_EQ(CountLines(log, "Invalid Excel format trying OpenOffice."), 1u);
    EXPECT_FALSE(log.Contains("Invalid OpenOffice format."));

    EXPECT_FALSE(editor->LoadDictionaryFromXml("missing.xml", texts));
}

TEST(LocaleSystemFiles, LoadInfoTextsReplaceTheDevicesDictionaries)
{
    TestGame game;
    game.WritePackage("data/Game",
                      {{"loadinfo.xml", R"(<loadinfo><languages><lang name="en" packs=""/></languages>
                           <device name="windows" packages="Game" texts="menu.xml, calc.xml"/></loadinfo>)"},
                       {"menu.xml", Spreadsheet({{"MENU", "Start"}})},
                       // Read from a package: the second attempt rewinds the package's stream.
                       {"calc.xml", Spreadsheet({{"CALC", "Options"}}, true)},
                       {"text.xml", Spreadsheet({{"DEVICE", "not listed by the load info"}})}});
    ASSERT_NE(game.Start(), nullptr);
    const std::shared_ptr<CLocaleSystem> locale = Locale();
    ASSERT_TRUE(locale);

    EXPECT_EQ(locale->GetText("MENU"), "Start");
    EXPECT_EQ(locale->GetText("CALC"), "Options");
    EXPECT_FALSE(locale->HasKey("DEVICE"));
}

TEST(LocaleSystemFiles, DictionaryLoadingFollowsALanguageSwitch)
{
    SystemLanguage system("en_GB.UTF-8");
    TestGame game;
    game.Write("data/Game_en/text.xml", Spreadsheet({{"YES", "Yes"}}));
    game.Write("data/Game_de/text.xml", Spreadsheet({{"YES", "Ja"}}));
    ASSERT_NE(game.StartLoose(), nullptr);
    const std::shared_ptr<CLocaleSystem> locale = Locale();
    ASSERT_TRUE(locale);
    EXPECT_EQ(locale->GetText("YES"), "Yes");

    game.Files().SetLanguage("de");
    locale->LoadDictionaries("");
    EXPECT_EQ(locale->GetText("YES"), "Ja");
}

TEST(LocaleSystemFiles, EditorSavesADictionaryThatReadsBack)
{
    TestGame game;
    game.Write("data/Game/text.xml", Spreadsheet({{"OLD", "old"}}));
    ASSERT_NE(game.StartLoose(), nullptr);
    const std::shared_ptr<ILocaleEditor> editor = Locale()->GetEditor();

    // Add, change and remove through the editor, then save and read the result back.
    editor->SetText("NEW", "Fish & <chips>");
    editor->SetText("OLD", "renewed");
    DictionaryMap edited;
    editor->GetDictionary(edited);
    edited.erase("NEW");
    edited["QUOTE"] = "\"quoted\" 'text'";
    editor->SetDictionary(edited);
    DictionaryMap saved;
    editor->GetDictionary(saved);
    EXPECT_EQ(saved, (DictionaryMap{{"OLD", "renewed"}, {"QUOTE", "\"quoted\" 'text'"}}));

    ASSERT_TRUE(editor->SaveDictionaryToXml("saved.xml", game.GameRoot(), saved));
    DictionaryMap read;
    ASSERT_TRUE(editor->LoadDictionaryFromXml("saved.xml", read));
    EXPECT_EQ(read, saved);

    // Saving over a file the game already has writes it where it lies.
    ASSERT_TRUE(editor->SaveDictionaryToXml("text.xml", "", {{"OVER", "written"}}));
    Locale()->LoadDictionaries("text.xml");
    EXPECT_EQ(Locale()->GetText("OVER"), "written");
    EXPECT_FALSE(Locale()->HasKey("OLD"));
}

TEST(LocaleSystemFiles, DumpsAreWrittenOutsideTheGameFolders)
{
    TestGame game;
    game.Write("data/Game/text.xml", Spreadsheet({{"A", "a"}}));
    ASSERT_NE(game.StartLoose(), nullptr);
    const std::shared_ptr<ILocaleEditor> editor = Locale()->GetEditor();
    const DictionaryMap dictionary{{"A", "a & b"}};

    ASSERT_TRUE(editor->SaveDictionaryToXml("dump.xml", game.Path("dumps/"), dictionary));
    std::ifstream file(game.Path("dumps/dump.xml"), std::ios::binary);
    ASSERT_TRUE(file);
    std::stringstream bytes;
    bytes << file.rdbuf();
    DictionaryMap read;
    ASSERT_TRUE(CLocaleEditor::ReadSpreadsheet(Testing::ReaderOver(bytes.str()), read, false));
    EXPECT_EQ(read, dictionary);
    EXPECT_FALSE(game.Files().FileExists("dump.xml"));

    // Anywhere else outside the game's folders is refused.
    LogCapture log;
    EXPECT_FALSE(editor->SaveDictionaryToXml("elsewhere.xml", game.Path("exports/"), dictionary));
}

TEST(LocaleSystemFiles, LongDictionaryKeepsTheLongestTextOfTheComparableLanguages)
{
    SystemLanguage system("en_GB.UTF-8");
    TestGame game;
    game.Write(
        "data/Game_en/text.xml",
        Spreadsheet({{"A", "Hi"}, {"B", "Open $(C)"}, {"C", "door"}, {"TIE", "same"}, {"ONLY_EN", "x"}}));
    game.Write(
        "data/Game_de/text.xml",
        Spreadsheet({{"A", "Hallo"}, {"B", "Offne"}, {"C", "Tur"}, {"TIE", "four"}, {"ONLY_DE", "y"}}));
    game.Write("data/Game_fr/text.xml", Spreadsheet({{"A", "Bonjour!"}, {"C", "porte"}}));
    game.Write("data/Game_ru/text.xml", Spreadsheet({{"A", "excluded, however long it is"}}));
    game.Write("data/Game/shared.xml", Spreadsheet({{"S", "one file for every language"}}));
    SCoreInitParams params;
    params.longDict = 1;
    ASSERT_NE(game.StartLoose(params), nullptr);
    const std::shared_ptr<CLocaleSystem> locale = Locale();
    ASSERT_TRUE(locale);

    LogCapture log;
    locale->LoadDictionaries("text.xml;shared.xml");
    DictionaryMap texts;
    locale->CopyTexts(texts);
    EXPECT_EQ(texts, (DictionaryMap{{"A", "Bonjour!"},
                                    {"B", "Open door"},
                                    {"C", "porte"},
                                    {"ONLY_EN", "x"},
                                    {"S", "one file for every language"},
                                    {"TIE", "same"}}));
    // Read for en, de and fr; the shared file has no variant of its own and is read once.
    EXPECT_EQ(CountLines(log, "  Loading dictionary file text.xml"), 3u);
    EXPECT_EQ(CountLines(log, "  Loading dictionary file shared.xml"), 1u);
    EXPECT_EQ(game.Files().GetLanguage(), "en");
}

TEST(LocaleSystemFiles, LongDictionaryReadsNoOtherLanguageForAnExcludedOne)
{
    SystemLanguage system("ru_RU.UTF-8");
    TestGame game;
    game.Write("data/Game_ru/text.xml", Spreadsheet({{"A", "$(B) and more"}, {"B", "b"}}));
    game.Write("data/Game_de/text.xml", Spreadsheet({{"A", "a much longer German text"}}));
    SCoreInitParams params;
    params.longDict = 1;
    LogCapture log;
    ASSERT_NE(game.StartLoose(params), nullptr);
    const std::shared_ptr<CLocaleSystem> locale = Locale();
    ASSERT_TRUE(locale);
    ASSERT_EQ(game.Files().GetLanguage(), "ru");

    EXPECT_EQ(CountLines(log, "  Loading dictionary file text.xml"), 1u);
    // The dictionary holds expanded texts now: A, not looked up yet, no longer refers to B.
    locale->SetText("B", "changed");
    EXPECT_EQ(locale->GetText("A"), "b and more");
}

} // namespace
} // namespace Talon
