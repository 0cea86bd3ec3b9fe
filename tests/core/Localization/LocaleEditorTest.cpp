#include "core/Source/Localization/LocaleEditor.h"

#include "core/Source/Localization/LocaleSystem.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace Talon
{
namespace
{

using Testing::LogCapture;

std::shared_ptr<CLocaleSystem> QuietLocaleSystem()
{
    LogCapture quiet;
    return CLocaleSystem::CreateLocaleSystem();
}

TEST(LocaleEditor, NeedsItselfAndALocaleSystem)
{
    {
        LogCapture log;
        EXPECT_FALSE(CLocaleEditor::CreateLocaleEditor(nullptr));
        EXPECT_TRUE(log.Contains("Failed to initialize locale editor. Locale system was not provided."));
    }
    {
        const std::shared_ptr<CLocaleSystem> system = QuietLocaleSystem();
        auto editor = std::make_shared<CLocaleEditor>();
        LogCapture log;
        EXPECT_FALSE(editor->Initialize(nullptr, system));
        EXPECT_TRUE(log.Contains("Failed to initialize locale editor. Out of memory."));
        EXPECT_TRUE(editor->Initialize(editor, system));
    }
}

TEST(LocaleEditor, AddsChangesAndRemovesTextsOfItsLocaleSystem)
{
    const std::shared_ptr<CLocaleSystem> system = QuietLocaleSystem();
    ASSERT_TRUE(system);
    const std::shared_ptr<ILocaleEditor> editor = system->GetEditor();
    ASSERT_TRUE(editor);

    editor->SetText("NAME", "Ann");
    editor->SetText("GREETING", "Hi $(NAME)");
    EXPECT_TRUE(editor->HasKey("NAME"));
    EXPECT_EQ(system->GetText("GREETING"), "Hi Ann");
    std::string out;
    EXPECT_TRUE(editor->GetText("GREETING", out));
    EXPECT_EQ(out, "Hi Ann");

    editor->SetText("NAME", "Bob");
    EXPECT_EQ(editor->GetText("NAME"), "Bob");

    DictionaryMap dictionary;
    editor->GetDictionary(dictionary);
    EXPECT_EQ(dictionary, (DictionaryMap{{"GREETING", "Hi Ann"}, {"NAME", "Bob"}}));

    dictionary.erase("GREETING");
    dictionary["FAREWELL"] = "Bye $(NAME)";
    editor->SetDictionary(dictionary);
    EXPECT_FALSE(system->HasKey("GREETING"));
    EXPECT_EQ(system->GetText("FAREWELL"), "Bye Bob");

    editor->Clear();
    EXPECT_FALSE(system->HasKey("NAME"));
    editor->ReservedHook(1);
    editor->ReservedHook(1, 2);
}

TEST(LocaleEditor, ActsAsIfEveryKeyWereUnknownOnceTheLocaleSystemIsGone)
{
    std::shared_ptr<CLocaleSystem> system = QuietLocaleSystem();
    ASSERT_TRUE(system);
    system->SetText("KEY", "text");
    const std::shared_ptr<ILocaleEditor> editor = system->GetEditor();
    system.reset();

    editor->SetText("KEY", "ignored");
    editor->Clear();
    editor->SetDictionary({{"A", "b"}});
    std::string out;
    EXPECT_FALSE(editor->GetText("KEY", out));
    EXPECT_EQ(out, "KEY");
    EXPECT_EQ(editor->GetText("KEY"), "KEY");
    EXPECT_FALSE(editor->HasKey("KEY"));
    EXPECT_EQ(editor->GetDictionaryFileName(), "");
    DictionaryMap dictionary{{"UNTOUCHED", "x"}};
    editor->GetDictionary(dictionary);
    EXPECT_EQ(dictionary, (DictionaryMap{{"UNTOUCHED", "x"}}));
}

TEST(LocaleEditor, ReadsAndWritesNothingWithoutAFileSystem)
{
    const std::shared_ptr<CLocaleSystem> system = QuietLocaleSystem();
    ASSERT_TRUE(system);
    const std::shared_ptr<ILocaleEditor> editor = system->GetEditor();
    LogCapture log;
    DictionaryMap dictionary;
    EXPECT_FALSE(editor->LoadDictionaryFromXml("text.xml", dictionary));
    EXPECT_FALSE(editor->SaveDictionaryToXml("text.xml", "", {{"A", "b"}}));
    EXPECT_TRUE(log.Lines('e').empty());
}

} // namespace
} // namespace Talon
