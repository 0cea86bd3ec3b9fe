#pragma once

#include "core/Source/Localization/ILocaleEditor.h"
#include "core/Source/Localization/ILocaleSystem.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Talon
{

class CLocaleEditor;

/// The game's dictionary in the current language. The engine root creates it after the file
/// system and starts it with Initialize, which loads the default dictionaries. Texts are expanded
/// on first use and cached. Two development modes come from the configuration at start-up:
/// "FAKE_DE" lengthens every looked-up text, "LONG_DICT" keeps for every key the longest text of
/// all languages.
class CLocaleSystem final : public ILocaleSystem
{
public:
    CLocaleSystem();
    ~CLocaleSystem() override;

    /// A started locale system; empty when it could not start.
    static std::shared_ptr<CLocaleSystem> CreateLocaleSystem();
    /// The start-up operation, given the shared pointer that holds this object: creates the editor,
    /// reads the development modes from the configuration and loads the default dictionaries.
    /// False (nothing loaded) when `self` is empty.
    bool Initialize(const std::shared_ptr<CLocaleSystem>& self);

    void Reload(const std::vector<std::string>& files) override;
    void LoadDictionaries(const std::string& list) override;
    bool GetText(const std::string& key, std::string& r_out) override;
    std::string GetText(const std::string& key) override;
    std::string Expand(const std::string& text) override;
    bool HasKey(const std::string& key) override;
    CodePointSet GetUsedCharacters() override;
    std::shared_ptr<ILocaleEditor> GetEditor() override;
    void SetShowKeys(bool on) override;
    bool IsShowingKeys() override;

    /// Sets the text as it will be expanded on its next use.
    void SetText(const std::string& key, const std::string& text);
    /// Existing keys are overwritten; other keys stay.
    void SetTexts(const DictionaryMap& texts);
    void Clear();
    void ReplaceTexts(const DictionaryMap& texts);
    /// Every key with its expanded text; the map is replaced.
    void CopyTexts(DictionaryMap& r_texts);
    const std::string& GetFirstDictionaryPath() const;
    /// The expansion of `in` in the output; true when `in` held at least one reference, resolved
    /// or not.
    bool ExpandString(const std::string& in, std::string& r_out);
    /// Loads one dictionary file over the current dictionary; a failure is logged (as an error when
    /// the file is required) and keeps the dictionary as it was.
    void Load(const std::string& path, bool required);
    /// Reads one dictionary file into the map without touching the dictionary.
    bool LoadDictionaryFile(const std::string& path, DictionaryMap& r_texts);

private:
    struct LocaleEntry
    {
        bool expanded = false;
        std::string source;
        std::string text;
    };

    void ExpandEntry(LocaleEntry& entry);
    void RebuildUsedCharacters();
    void MergeLongestTexts(const std::vector<std::string>& files,
                           const std::vector<std::string>& loadedPaths);

    std::weak_ptr<CLocaleSystem> m_self;
    std::map<std::string, LocaleEntry> m_dictionary;
    CodePointSet m_usedCharacters;
    bool m_charactersStale = false;
    bool m_hasLoaded = false;
    std::string m_firstDictionaryPath;
    std::shared_ptr<CLocaleEditor> m_editor;
    bool m_showKeys = false;
    bool m_fakeLongTexts = false;
    bool m_longDictionary = false;
    /// Entries being expanded inside one another.
    int m_expansionDepth = 0;
};

} // namespace Talon
