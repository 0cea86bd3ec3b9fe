#include "core/Source/JSON/JSONManager.h"

#include "core/Source/JSON/JSONNode.h"
#include "platform/Source/Platform/Platform.h"
#include "platform/Source/Utilities/StringUtils.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace Talon
{
namespace
{

namespace fs = std::filesystem;
using Testing::LogCapture;

// A manager whose current language the test sets, as the file system will for the engine root.
class JSONManagerTest : public ::testing::Test
{
protected:
    void Add(const std::vector<const char*>& documents)
    {
        for (const char* document : documents)
            m_manager.AddText(document);
    }

    std::string m_language;
    CJSONManager m_manager{[this] { return m_language; }};
};

struct LookupCase
{
    const char* what;
    std::vector<const char*> documents; ///< oldest first
    const char* language;
    const char* name;
    std::optional<std::string> expected;
};

TEST(JSONManager, LooksUpTheLanguageThenAPlainStringThenAnyTextNewestDocumentFirst)
{
    const char* const perLanguage = R"({"URL":{"en":"e","de":"d"}})";
    const LookupCase cases[] = {
        {"the current language's text", {perLanguage}, "en", "URL", "e"},
        {"another language takes the first text in name order", {perLanguage}, "fr", "URL", "d"},
        {"no language takes the first text too", {perLanguage}, "", "URL", "d"},
        {"a plain string", {R"({"URL":"x"})"}, "en", "URL", "x"},
        {"a newer text in the language beats an older plain string",
         {R"({"URL":"x"})", R"({"URL":{"en":"e"}})"},
         "en",
         "URL",
         "e"},
        {"an older plain string beats a newer object without the language",
         {R"({"URL":"x"})", R"({"URL":{"en":"e"}})"},
         "fr",
         "URL",
         "x"},
        {"the language in an older document beats a newer plain string",
         {R"({"URL":{"fr":"f"}})", R"({"URL":"plain"})"},
         "fr",
         "URL",
         "f"},
        {"the newer of two plain strings", {R"({"URL":"old"})", R"({"URL":"new"})"}, "en", "URL", "new"},
        {"the newer of two texts in the language",
         {R"({"URL":{"en":"old"}})", R"({"URL":{"en":"new"}})"},
         "en",
         "URL",
         "new"},
        {"the newer of two fallback texts",
         {R"({"URL":{"de":"old"}})", R"({"URL":{"it":"new"}})"},
         "fr",
         "URL",
         "new"},
        {"names are case-sensitive", {R"({"Url":"x","url":{"en":"e"}})"}, "en", "URL", std::nullopt},
        {"language codes are case-sensitive",
         {R"({"URL":{"en":"lower","DE":"upper"}})"},
         "EN",
         "URL",
         "upper"},
        {"an object holding only objects has no text",
         {R"({"URL":{"en":{"a":"b"}}})"},
         "en",
         "URL",
         std::nullopt},
        {"an array is no text", {R"({"URL":[{"en":"e"}]})"}, "en", "URL", std::nullopt},
        {"a member of a nested object is no setting",
         {R"({"group":{"URL":"x"}})"},
         "en",
         "URL",
         std::nullopt},
        {"a text without an object adds nothing", {R"("URL":"x")"}, "en", "URL", std::nullopt},
        {"no documents", {}, "en", "URL", std::nullopt},
    };
    for (const LookupCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        CJSONManager manager([&c] { return std::string(c.language); });
        for (const char* document : c.documents)
            manager.AddText(document);

        std::string out = "untouched";
        EXPECT_EQ(manager.GetValue(c.name, out), c.expected.has_value());
        EXPECT_EQ(out, c.expected.value_or("untouched"));
        EXPECT_EQ(manager.GetValue(c.name), c.expected.value_or(""));
    }
}

TEST_F(JSONManagerTest, ALanguageSwitchTakesEffectAtTheNextLookup)
{
    Add({R"({"Title":{"en":"Manor","de":"Herrenhaus"}})"});
    m_language = "en";
    EXPECT_EQ(m_manager.GetValue("Title"), "Manor");
    m_language = "de";
    EXPECT_EQ(m_manager.GetValue("Title"), "Herrenhaus");
}

TEST(JSONManager, WithoutALanguageSourceOnlyPlainStringsAndFallbacksAreFound)
{
    CJSONManager manager;
    manager.AddText(R"({"a":"plain","b":{"en":"e","de":"d"}})");
    EXPECT_EQ(manager.GetValue("a"), "plain");
    EXPECT_EQ(manager.GetValue("b"), "d");
}

TEST_F(JSONManagerTest, FoundTextsStayValidWhileMoreDocumentsAreAdded)
{
    Add({R"({"URL":"first"})"});
    const std::string& found = m_manager.GetValue("URL");
    for (int i = 0; i < 64; ++i)
        m_manager.AddText(R"({"other":"value"})");
    EXPECT_EQ(found, "first");
    EXPECT_EQ(&m_manager.GetValue("URL"), &found);
}

TEST_F(JSONManagerTest, ArraysAreCountedAndTheirItemsReadByField)
{
    Add({R"({"list":[{"a":"1"},{"a":"2","b":"3"}],"obj":{"a":"1"},"s":"x"})"});
    EXPECT_EQ(m_manager.GetArraySize("list"), 2);
    EXPECT_EQ(m_manager.GetArraySize("obj"), 0);
    EXPECT_EQ(m_manager.GetArraySize("s"), 0);
    EXPECT_EQ(m_manager.GetArraySize("missing"), 0);
    EXPECT_EQ(m_manager.GetArraySize("List"), 0);

    struct Item
    {
        const char* name;
        int index;
        const char* field;
        const char* expected;
    };
    const Item items[] = {
        {"list", 0, "a", "1"}, {"list", 1, "a", "2"},   {"list", 1, "b", "3"}, {"list", 0, "b", ""},
        {"list", 2, "a", ""},  {"list", -1, "a", ""},   {"list", 1, "A", ""},  {"obj", 0, "a", ""},
        {"s", 0, "a", ""},     {"missing", 0, "a", ""},
    };
    for (const Item& item : items)
    {
        EXPECT_EQ(m_manager.GetArrayValue(item.name, item.index, item.field), item.expected)
            << item.name << "[" << item.index << "]." << item.field;
    }
}

TEST_F(JSONManagerTest, NodesAreTakenPerLanguageAcrossAllDocumentsBeforeByName)
{
    Add({R"({"list":{"de":[{"a":"d"}],"en":[{"a":"e1"},{"a":"e2"}]},"cfg":{"en":{"k":"v"}},"s":"x"})",
         R"({"news":{"en":[{"t":"old"}]}})", R"({"news":[{"t":"new"}]})"});
    struct Case
    {
        const char* language;
        const char* name;
        int size;
        const char* field;
        const char* firstItemField;
    };
    const Case cases[] = {
        {"de", "list", 1, "a", "d"},
        {"en", "list", 2, "a", "e1"},
        // No member for the language: the per-language object itself, which has no items.
        {"fr", "list", 0, "a", ""},
        // The language's array in the older document comes before the newer plain array.
        {"en", "news", 1, "t", "old"},
        {"fr", "news", 1, "t", "new"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.language) + " " + c.name);
        m_language = c.language;
        EXPECT_EQ(m_manager.GetArraySize(c.name), c.size);
        EXPECT_EQ(m_manager.GetArrayValue(c.name, 0, c.field), c.firstItemField);
    }

    m_language = "en";
    const auto cfg = m_manager.GetNode("cfg");
    ASSERT_NE(cfg, nullptr);
    EXPECT_EQ(cfg->GetValue("k"), "v");
    m_language = "de";
    ASSERT_NE(m_manager.GetNode("cfg"), nullptr);
    EXPECT_TRUE(m_manager.GetNode("cfg")->HasChild("en"));
    EXPECT_EQ(m_manager.GetNode("s"), nullptr);
    EXPECT_EQ(m_manager.GetNode("missing"), nullptr);
}

class JSONManagerFiles : public JSONManagerTest
{
protected:
    Testing::TempFolder m_folder;
};

// The platform file layer places a bare "game.json" in the program's folder. This is the one test
// that writes there, and it leaves a file it did not write alone.
TEST(JSONManagerCreation, ReadsGameJsonBesideTheProgramAndLogsNothingWithoutIt)
{
    const fs::path gameJson = fs::path(Util::ToString(Platform::GetModuleDirectory())) / "game.json";
    if (fs::exists(gameJson))
        GTEST_SKIP() << gameJson << " belongs to someone else";

    {
        LogCapture log;
        const auto manager = CJSONManager::Create();
        std::string out = "untouched";
        EXPECT_FALSE(manager->GetValue("Publisher", out));
        EXPECT_EQ(out, "untouched");
        EXPECT_EQ(manager->GetArraySize("list"), 0);
        EXPECT_TRUE(log.Lines().empty());
    }

    std::ofstream(gameJson, std::ios::binary)
        << R"({"Publisher":"Studio","URL":{"en":"https://e","de":"https://d"}})";
    std::string language = "de";
    const auto manager = CJSONManager::Create([&language] { return language; });
    fs::remove(gameJson);
    EXPECT_EQ(manager->GetValue("Publisher"), "Studio");
    EXPECT_EQ(manager->GetValue("URL"), "https://d");

    manager->AddText(R"({"Publisher":"Other"})");
    EXPECT_EQ(manager->GetValue("Publisher"), "Other");
    EXPECT_EQ(manager->GetValue("URL"), "https://d");
}

TEST_F(JSONManagerFiles, AMissingFileAddsNothingAndLogsNothing)
{
    LogCapture log;
    m_manager.AddFile(m_folder.String("missing.json"));
    m_manager.AddFile(m_folder.Write("empty.json", ""));
    std::string out = "untouched";
    EXPECT_FALSE(m_manager.GetValue("URL", out));
    EXPECT_EQ(out, "untouched");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(JSONManagerFiles, AnAddedFileIsTheNewestDocument)
{
    const std::string path = m_folder.Write("extra.json", R"({"URL":"from file"})");
    m_manager.AddText(R"({"URL":"from text"})");
    m_manager.AddFile(path);
    EXPECT_EQ(m_manager.GetValue("URL"), "from file");
    m_manager.AddText(R"({"URL":"newer text"})");
    EXPECT_EQ(m_manager.GetValue("URL"), "newer text");
}

} // namespace
} // namespace Talon
