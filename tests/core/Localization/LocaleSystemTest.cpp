#include "core/Source/Localization/LocaleSystem.h"

#include "core/Source/JSON/JSONManager.h"
#include "core/Source/Localization/LocaleEditor.h"
#include "support/LogCapture.h"
#include "support/ScopedLoom.h"
#include "tests/core/XMLParser/XmlTestStreams.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace Talon
{
namespace
{

using Testing::LogCapture;

constexpr const char* kCycleError = "The key \"%s\" causes a cyclical reference in the dictionary!";

std::string CycleError(const std::string& key)
{
    std::string message = kCycleError;
    message.replace(message.find("%s"), 2, key);
    return message;
}

/// A started locale system without an engine root: no dictionary file can be found, so its texts
/// come from the test.
class LocaleSystemTexts : public ::testing::Test
{
protected:
    LocaleSystemTexts()
    {
        LogCapture quiet;
        m_system = CLocaleSystem::CreateLocaleSystem();
    }

    void SetUp() override { ASSERT_TRUE(m_system); }

    std::shared_ptr<CLocaleSystem> m_system;
};

TEST(LocaleSystem, StartsEmptyWhenNoDictionaryIsNamed)
{
    LogCapture log;
    auto system = std::make_shared<CLocaleSystem>();
    ASSERT_TRUE(system->Initialize(system));
    EXPECT_TRUE(log.Contains("Dictionary list is empty"));
    EXPECT_FALSE(system->HasKey("ANY"));
    EXPECT_TRUE(system->GetUsedCharacters().empty());
    EXPECT_TRUE(system->GetEditor());
    EXPECT_EQ(system->GetFirstDictionaryPath(), "");

    auto unstarted = std::make_shared<CLocaleSystem>();
    EXPECT_FALSE(unstarted->Initialize(nullptr));
    EXPECT_FALSE(unstarted->GetEditor());
}

TEST_F(LocaleSystemTexts, LookupAnswersTheTextOrTheKey)
{
    m_system->SetText("HELLO", "Hello");
    std::string out = "untouched";

    EXPECT_FALSE(m_system->GetText("", out));
    EXPECT_EQ(out, "untouched");
    EXPECT_FALSE(m_system->GetText("NOPE", out));
    EXPECT_EQ(out, "NOPE");
    EXPECT_TRUE(m_system->GetText("HELLO", out));
    EXPECT_EQ(out, "Hello");
    EXPECT_FALSE(m_system->GetText("hello", out)) << "keys are case-sensitive";

    EXPECT_EQ(m_system->GetText("HELLO"), "Hello");
    EXPECT_EQ(m_system->GetText("NOPE"), "NOPE");
    EXPECT_EQ(m_system->GetText(""), "");
    EXPECT_TRUE(m_system->HasKey("HELLO"));
    EXPECT_FALSE(m_system->HasKey(""));
}

struct ExpandCase
{
    const char* in;
    const char* out;
};

void PrintTo(const ExpandCase& testCase, std::ostream* out)
{
    *out << ::testing::PrintToString(std::string(testCase.in));
}

class LocaleSystemExpand : public LocaleSystemTexts, public ::testing::WithParamInterface<ExpandCase>
{
};

TEST_P(LocaleSystemExpand, ReplacesEveryResolvableReference)
{
    m_system->SetTexts({{"B", "x"},
                        {"LONG", "a much longer text"},
                        {"NESTED", "<$(B)>"},
                        {"DEEP", "[$(NESTED)$(NESTED)]"},
                        {"A$(B", "odd key"},
                        {"EMPTY", ""}});
    LogCapture log;
    EXPECT_EQ(m_system->Expand(GetParam().in), GetParam().out);
    EXPECT_TRUE(log.Lines('e').empty());
}

INSTANTIATE_TEST_SUITE_P(
    LocaleSystem, LocaleSystemExpand,
    ::testing::Values(ExpandCase{"no references", "no references"}, ExpandCase{"$(B) and $(B)", "x and x"},
                      ExpandCase{"$(LONG)/$(B)/$(LONG)", "a much longer text/x/a much longer text"},
                      ExpandCase{"$(DEEP)", "[<x><x>]"}, ExpandCase{"$(UNKNOWN) $(B)", "$(UNKNOWN) x"},
                      ExpandCase{"$(", "$("}, ExpandCase{"$(B", "$(B"}, ExpandCase{"B)$(", "B)$("},
                      ExpandCase{"$()", "$()"}, ExpandCase{"[$(EMPTY)]", "[]"},
                      // References do not nest: the first ")" ends one.
                      ExpandCase{"$(A$(B))", "odd key)"}, ExpandCase{"$(json:NAME)", "$(json:NAME)"},
                      ExpandCase{"$$(B))", "$x)"}));

TEST_F(LocaleSystemTexts, TextsAreExpandedOnceAndKeptUntilSetAgain)
{
    m_system->SetTexts({{"A", "Hello $(B)"}, {"B", "World"}, {"C", "plain"}});
    EXPECT_EQ(m_system->GetText("A"), "Hello World");
    EXPECT_EQ(m_system->GetText("C"), "plain");

    // A expanded before B changed and keeps what it had.
    m_system->SetText("B", "Moon");
    EXPECT_EQ(m_system->GetText("A"), "Hello World");
    EXPECT_EQ(m_system->Expand("$(B)"), "Moon");

    m_system->SetText("A", "Bye $(B)");
    EXPECT_EQ(m_system->GetText("A"), "Bye Moon");
    m_system->SetText("C", "changed");
    EXPECT_EQ(m_system->GetText("C"), "changed");
}

TEST_F(LocaleSystemTexts, ACycleIsReportedAndEndsWithTheTextAsFarAsItWasExpanded)
{
    {
        m_system->SetTexts({{"A", "$(B)"}, {"B", "$(A)"}});
        LogCapture log;
        EXPECT_EQ(m_system->GetText("A"), "$(B)");
        ASSERT_EQ(log.Lines('e').size(), 1u);
        EXPECT_EQ(log.Lines('e')[0].message, CycleError("B"));
        // B took A's unexpanded text while A was being expanded.
        EXPECT_EQ(m_system->GetText("B"), "$(B)");
    }
    {
        m_system->SetText("SELF", "x $(SELF)");
        LogCapture log;
        EXPECT_EQ(m_system->GetText("SELF"), "x $(SELF)");
        ASSERT_EQ(log.Lines('e').size(), 1u);
        EXPECT_EQ(log.Lines('e')[0].message, CycleError("SELF"));
        log.Clear();
        EXPECT_EQ(m_system->GetText("SELF"), "x $(SELF)");
        EXPECT_TRUE(log.Lines('e').empty()) << "the expanded text is kept, the cycle reported once";
    }
}

TEST_F(LocaleSystemTexts, ALongChainOfReferencesEndsInALoggedErrorNotAnExhaustedStack)
{
    constexpr int kLength = 5000;
    for (int i = 0; i < kLength; ++i)
        m_system->SetText("K" + std::to_string(i), "$(K" + std::to_string(i + 1) + ")");
    m_system->SetText("K" + std::to_string(kLength), "end");

    LogCapture log;
    const std::string text = m_system->GetText("K0");
    EXPECT_FALSE(log.Lines('e').empty());
    EXPECT_NE(text.find("$(K"), std::string::npos) << "the reference that went too deep stays";

    // A short chain is fully expanded.
    EXPECT_EQ(m_system->GetText("K" + std::to_string(kLength - 10)), "end");
}

TEST_F(LocaleSystemTexts, TextsThatDoubleWithEveryReferenceStopAtABoundedSize)
{
    constexpr int kLevels = 40;
    m_system->SetText("L0", "0123456789abcdef");
    for (int i = 1; i <= kLevels; ++i)
    {
        const std::string below = "$(L" + std::to_string(i - 1) + ")";
        m_system->SetText("L" + std::to_string(i), below + below);
    }

    LogCapture log;
    const std::string top = m_system->GetText("L" + std::to_string(kLevels));
    EXPECT_FALSE(log.Lines('e').empty());
    EXPECT_LE(top.size(), size_t{1} << 21);
    EXPECT_EQ(m_system->GetText("L4").size(), 16u << 4) << "small expansions are unaffected";
}

TEST_F(LocaleSystemTexts, ShowingKeysAnswersKeysWithoutSpoilingTheKeptTexts)
{
    m_system->SetTexts({{"A", "alpha"}, {"B", "[$(A)]"}});
    m_system->SetShowKeys(true);
    EXPECT_TRUE(m_system->IsShowingKeys());

    std::string out;
    EXPECT_TRUE(m_system->GetText("A", out));
    EXPECT_EQ(out, "A");
    EXPECT_FALSE(m_system->GetText("MISSING", out));
    EXPECT_EQ(out, "MISSING");
    EXPECT_EQ(m_system->Expand("[$(A)]"), "[A]");

    // Expanding every entry while keys are shown must not keep the keys in the texts.
    DictionaryMap copy;
    m_system->CopyTexts(copy);
    EXPECT_EQ(copy.at("B"), "[alpha]");
    const CodePointSet characters = m_system->GetUsedCharacters();
    EXPECT_EQ(characters.count('A'), 0u);

    m_system->SetShowKeys(false);
    EXPECT_FALSE(m_system->IsShowingKeys());
    EXPECT_EQ(m_system->GetText("B"), "[alpha]");
}

TEST_F(LocaleSystemTexts, UsedCharactersAreTheCodePointsOfTheExpandedTexts)
{
    m_system->SetTexts(
        {{"A", "ab"}, {"B", "\xC5\xBC$(C)"}, {"C", "\xE2\x98\xBA"}, {"KEYS_DO_NOT_COUNT", ""}});
    const CodePointSet characters = m_system->GetUsedCharacters();
    EXPECT_EQ(characters.size(), 4u);
    for (uint32_t codePoint : {uint32_t{'a'}, uint32_t{'b'}, 0x17Cu, 0x263Au})
        EXPECT_EQ(characters.count(codePoint), 1u) << codePoint;

    m_system->SetText("A", "z");
    const CodePointSet rebuilt = m_system->GetUsedCharacters();
    EXPECT_EQ(rebuilt.count('z'), 1u);
    EXPECT_EQ(rebuilt.count('a'), 0u);

    m_system->Clear();
    EXPECT_TRUE(m_system->GetUsedCharacters().empty());
}

TEST_F(LocaleSystemTexts, DictionaryOperationsSetReplaceClearAndCopy)
{
    m_system->SetTexts({{"A", "1"}, {"B", "$(A)2"}});
    m_system->SetTexts({{"B", "two"}, {"C", "$(B)!"}});

    DictionaryMap copy{{"STALE", "x"}};
    m_system->CopyTexts(copy);
    EXPECT_EQ(copy, (DictionaryMap{{"A", "1"}, {"B", "two"}, {"C", "two!"}}));

    m_system->ReplaceTexts({{"D", "four"}});
    m_system->CopyTexts(copy);
    EXPECT_EQ(copy, (DictionaryMap{{"D", "four"}}));

    m_system->Clear();
    m_system->CopyTexts(copy);
    EXPECT_TRUE(copy.empty());
    EXPECT_FALSE(m_system->HasKey("D"));
}

TEST_F(LocaleSystemTexts, ReloadWithAnEmptyListEmptiesTheDictionary)
{
    m_system->SetText("A", "1");
    LogCapture log;
    m_system->Reload({});
    EXPECT_TRUE(log.Contains("Dictionary list is empty"));
    EXPECT_FALSE(m_system->HasKey("A"));
}

TEST_F(LocaleSystemTexts, ADictionaryReadFromASpreadsheetIsLookedUp)
{
    const std::string document =
        "<Workbook><Worksheet><Table>"
        "<Row><Cell><Data>TITLE</Data></Cell><Cell><Data>Welcome, $(PLAYER) &amp; friends</Data></Cell></Row>"
        "<Row><Cell><Data>PLAYER</Data></Cell><Cell><Data>Ann</Data></Cell></Row>"
        "</Table></Worksheet></Workbook>";
    DictionaryMap texts;
    ASSERT_TRUE(CLocaleEditor::ReadSpreadsheet(Testing::ReaderOver(document), texts, false));
    m_system->SetTexts(texts);
    EXPECT_EQ(m_system->GetText("TITLE"), "Welcome, Ann & friends");
}

std::shared_ptr<CLocaleSystem> StartedUnder(const Testing::ScopedLoom& loom)
{
    if (loom.Get() == nullptr)
        return nullptr;
    LogCapture quiet;
    return CLocaleSystem::CreateLocaleSystem();
}

TEST(LocaleSystem, JsonReferencesTakeTheJsonSettings)
{
    Testing::ScopedLoom loom;
    const std::shared_ptr<CLocaleSystem> system = StartedUnder(loom);
    ASSERT_TRUE(system);
    loom->GetJSONManager()->AddText(
        R"json({"URL":"example.org","SELF":"see $(json:SELF)","KEY":"$(B)"})json");
    system->SetTexts({{"LINK", "Visit $(json:URL)!"}, {"B", "bee"}});

    EXPECT_EQ(system->GetText("LINK"), "Visit example.org!");
    EXPECT_EQ(system->Expand("$(json:MISSING) $(json:URL)"), "$(json:MISSING) example.org");
    EXPECT_EQ(system->Expand("$(json:KEY)"), "$(B)") << "a JSON value is inserted as it is";

    LogCapture log;
    EXPECT_EQ(system->Expand("$(json:SELF)"), "$(json:SELF)");
    ASSERT_EQ(log.Lines('e').size(), 1u);
    EXPECT_EQ(log.Lines('e')[0].message, CycleError("json:SELF"));
}

struct LengthenCase
{
    const char* text;
    const char* lengthened;
};

void PrintTo(const LengthenCase& testCase, std::ostream* out)
{
    *out << ::testing::PrintToString(std::string(testCase.text));
}

class LocaleSystemFakeLongTexts : public ::testing::TestWithParam<LengthenCase>
{
};

TEST_P(LocaleSystemFakeLongTexts, LookupsLengthenTheTextButKeepItStored)
{
    SCoreInitParams params;
    params.fakeDe = 1;
    Testing::ScopedLoom loom(params);
    const std::shared_ptr<CLocaleSystem> system = StartedUnder(loom);
    ASSERT_TRUE(system);
    system->SetText("T", GetParam().text);

    EXPECT_EQ(system->GetText("T"), GetParam().lengthened);
    DictionaryMap copy;
    system->CopyTexts(copy);
    EXPECT_EQ(copy.at("T"), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    LocaleSystem, LocaleSystemFakeLongTexts,
    ::testing::Values(LengthenCase{"abcdef", "abbccdeeff"}, LengthenCase{"ab cd", "abb  ccd"},
                      // The character after a backslash is never doubled, so "\n" survives.
                      LengthenCase{"a\\nb", "a\\nbb"}, LengthenCase{"", ""},
                      // A character is one UTF-8 sequence, doubled whole.
                      LengthenCase{"\xC5\xBC\xC3\xB3\xC5\x82w", "\xC5\xBC\xC3\xB3\xC3\xB3\xC5\x82\xC5\x82w"},
                      // A sequence cut off by the end of the text is not read past it.
                      LengthenCase{"a\xE2\x98", "a\xE2\x98\xE2\x98"}));

TEST(LocaleSystem, FakeLongTextsApplyToInsertedTextsAndNotWithoutTheOption)
{
    {
        SCoreInitParams params;
        params.fakeDe = 1;
        Testing::ScopedLoom loom(params);
        const std::shared_ptr<CLocaleSystem> system = StartedUnder(loom);
        ASSERT_TRUE(system);
        system->SetTexts({{"B", "bcd"}, {"A", "$(B)"}});
        EXPECT_EQ(system->Expand("[$(B)]"), "[bccdd]");
    }
    {
        Testing::ScopedLoom loom;
        const std::shared_ptr<CLocaleSystem> system = StartedUnder(loom);
        ASSERT_TRUE(system);
        system->SetText("T", "abcdef");
        EXPECT_EQ(system->GetText("T"), "abcdef");
    }
}

} // namespace
} // namespace Talon
