#pragma once

#include "platform/Source/Utilities/NonCopyable.h"

#include <cstdint>
#include <memory>
#include <sparsehash/dense_hash_set>
#include <string>
#include <vector>

namespace Talon
{

class ILocaleEditor;

/// The code points the dictionary's texts use.
using CodePointSet = google::dense_hash_set<uint32_t>;

/// Every text of the game in the current language, keyed by text key ("GAME_TITLE"), as the
/// engine root hands it out. Texts may refer to other keys ("$(PLAYER_NAME)") and to JSON
/// settings ("$(json:URL)"); lookups expand them. Used on the game thread only.
class ILocaleSystem : public NonCopyable
{
public:
    virtual ~ILocaleSystem() = default;

    /// Clears the dictionary and loads the files in order; later files override earlier ones
    /// key by key. An empty list leaves the dictionary empty.
    virtual void Reload(const std::vector<std::string>& files) = 0;
    /// The files of a ";"-separated list, or the game's default dictionaries for an empty list.
    virtual void LoadDictionaries(const std::string& list) = 0;
    /// True for a known key, with its expanded text in the output. An unknown key gives false with
    /// the key itself in the output; an empty key gives false and leaves the output alone.
    virtual bool GetText(const std::string& key, std::string& r_out) = 0;
    /// The expanded text; the key itself for an unknown key, an empty text for an empty key.
    virtual std::string GetText(const std::string& key) = 0;
    /// The text with its references expanded; unresolvable references stay as written.
    virtual std::string Expand(const std::string& text) = 0;
    virtual bool HasKey(const std::string& key) = 0;
    virtual CodePointSet GetUsedCharacters() = 0;
    virtual std::shared_ptr<ILocaleEditor> GetEditor() = 0;
    /// While set, lookups of known keys answer the key itself (to find untranslated texts).
    virtual void SetShowKeys(bool on) = 0;
    virtual bool IsShowingKeys() = 0;
};

} // namespace Talon
