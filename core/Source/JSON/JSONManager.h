#pragma once

#include "core/Source/JSON/IJSONManager.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Talon
{

class CJSONNode;

/// Holds "game.json" and the setting texts added after it, and answers lookups newest document
/// first. The current language is asked of the language source at every lookup, so a language
/// switch takes effect at once.
class CJSONManager : public IJSONManager
{
public:
    /// Answers the current language code; the engine root passes one that asks its file system.
    using LanguageSource = std::function<std::string()>;

    /// Without a language source the language is empty, which no member name matches.
    explicit CJSONManager(LanguageSource languageSource = {});

    /// The manager the engine root keeps, holding "game.json" when there is one. The bare name goes
    /// to the platform file layer (which places it in the program's folder), not through the
    /// game's file system; a missing file leaves no settings and logs nothing.
    static std::shared_ptr<CJSONManager> Create(LanguageSource languageSource = {});

    bool GetValue(const std::string& name, std::string& r_out) const override;
    const std::string& GetValue(const std::string& name) const override;
    int GetArraySize(const std::string& name) const override;
    const std::string& GetArrayValue(const std::string& name, int index,
                                     const std::string& field) const override;
    void AddText(const std::string& text) override;

    /// Adds the parsed file as the newest document; a missing file or one with no object adds nothing.
    void AddFile(const std::string& path);
    /// The object or array for the name (the current language's entry of a per-language object
    /// first), or null.
    std::shared_ptr<CJSONNode> GetNode(const std::string& name) const;

private:
    /// The found text, or null.
    const std::string* FindValue(const std::string& name) const;
    std::string GetLanguage() const;
    void AddDocument(const std::shared_ptr<CJSONNode>& root);

    LanguageSource m_languageSource;
    std::vector<std::shared_ptr<CJSONNode>> m_documents;
};

} // namespace Talon
