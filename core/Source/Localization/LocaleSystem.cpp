#include "core/Source/Localization/LocaleSystem.h"

#include "core/Source/BuildSystem/LoadInfo.h"
#include "core/Source/Config/IConfig.h"
#include "core/Source/FileSystem/IFileSystem.h"
#include "core/Source/ILoom.h"
#include "core/Source/JSON/JSONManager.h"
#include "core/Source/Localization/LocaleEditor.h"
#include "core/Source/LoomModule.h"
#include "core/Source/PortingManager.h"
#include "platform/Source/Utilities/Log.h"
#include "platform/Source/Utilities/StringUtils.h"

#include <algorithm>
#include <array>
#include <set>
#include <string_view>

namespace Talon
{

namespace
{

/// Never a code point, so the set can use it as its empty marker.
constexpr uint32_t kNoCodePoint = 0xFFFFFFFFu;
constexpr std::string_view kJsonPrefix = "json:";
/// Texts of these languages are never compared for length: their scripts make byte lengths say
/// nothing about the space a text takes.
constexpr std::array<std::string_view, 5> kLongDictionaryExcluded{"ja", "zh", "zt", "ko", "ru"};

// A dictionary is outside input: a chain of keys referring to each other, or texts that double
// with every level, must end in a logged error rather than an exhausted stack or memory.
constexpr int kMaxExpansionDepth = 64;
constexpr size_t kMaxExpandedTextSize = 1u << 20;

std::shared_ptr<IFileSystem> FileSystem()
{
    ILoom* loom = CurrentLoom();
    return loom != nullptr ? loom->GetFileSystem() : nullptr;
}

bool IsExcludedFromLongDictionary(const std::string& language)
{
    return std::find(kLongDictionaryExcluded.begin(), kLongDictionaryExcluded.end(), language) !=
           kLongDictionaryExcluded.end();
}

/// Bytes of the UTF-8 sequence its first byte announces; a byte that starts none counts as one.
size_t SequenceLength(unsigned char lead)
{
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 1;
}

/// Doubles the second and third of every three characters (spaces do not count, a backslash
/// restarts the count), so texts take the room a longer translation would, while escape sequences
/// such as "\n" stay intact.
std::string LengthenText(const std::string& text)
{
    std::string result;
    result.reserve(text.size() * 2);
    int counter = 0;
    size_t position = 0;
    while (position < text.size())
    {
        const char first = text[position];
        const size_t length =
            std::min(SequenceLength(static_cast<unsigned char>(first)), text.size() - position);
        if (first == '\\')
            counter = 0;
        else if (first != ' ')
            ++counter;
        const std::string_view character(text.data() + position, length);
        result += character;
        if (counter > 1)
            result += character;
        if (counter > 2)
            counter = 0;
        position += length;
    }
    return result;
}

/// Every distinct "$(...)" of the text, in byte order. References do not nest: the first ")"
/// ends one.
std::set<std::string> CollectReferences(const std::string& text)
{
    std::set<std::string> references;
    size_t position = 0;
    while ((position = text.find("$(", position)) != std::string::npos)
    {
        const size_t close = text.find(')', position);
        if (close == std::string::npos)
        {
            ++position;
            continue;
        }
        references.insert(text.substr(position, close - position + 1));
        position = close + 1;
    }
    return references;
}

size_t CountOccurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t position = text.find(part); position != std::string::npos;
         position = text.find(part, position + part.size()))
        ++count;
    return count;
}

void ReplaceAll(std::string& r_text, const std::string& reference, const std::string& value)
{
    for (size_t position = r_text.find(reference); position != std::string::npos;
         position = r_text.find(reference, position + value.size()))
        r_text.replace(position, reference.size(), value);
}

} // namespace

CLocaleSystem::CLocaleSystem()
{
    m_usedCharacters.set_empty_key(kNoCodePoint);
}

CLocaleSystem::~CLocaleSystem() = default;

std::shared_ptr<CLocaleSystem> CLocaleSystem::CreateLocaleSystem()
{
    auto system = std::make_shared<CLocaleSystem>();
    if (!system->Initialize(system))
        return {};
    return system;
}

bool CLocaleSystem::Initialize(const std::shared_ptr<CLocaleSystem>& self)
{
    m_self = self;
    m_editor = CLocaleEditor::CreateLocaleEditor(self);
    if (!m_editor)
        return false;

    m_charactersStale = false;
    m_hasLoaded = false;
    m_showKeys = false;
    m_fakeLongTexts = false;
    m_longDictionary = false;
    ILoom* loom = CurrentLoom();
    if (const std::shared_ptr<IConfig> config = loom != nullptr ? loom->GetConfig() : nullptr)
    {
        config->GetBool("FAKE_DE", m_fakeLongTexts);
        config->GetBool("LONG_DICT", m_longDictionary);
    }
    LoadDictionaries("");
    return true;
}

void CLocaleSystem::LoadDictionaries(const std::string& list)
{
    std::vector<std::string> files;
    if (!list.empty())
    {
        Util::Split(list, files, ";", true, false);
        Reload(files);
        return;
    }

    ILoom* loom = CurrentLoom();
    const std::shared_ptr<CLoadInfo> loadInfo = loom != nullptr ? loom->GetLoadInfo() : nullptr;
    if (loadInfo && loadInfo->HasLanguages())
        files = loadInfo->GetTexts();
    else if (loom != nullptr)
        Util::Split(loom->GetPortingManager()->GetDictionaryList(), files, ";", true, false);
    Reload(files);
}

void CLocaleSystem::Reload(const std::vector<std::string>& files)
{
    if (files.empty())
    {
        TL_LOG_ERROR(2, "Dictionary list is empty");
        Clear();
        return;
    }
    if (!m_hasLoaded)
    {
        TL_LOG_INFO(3, "Loading locale files...");
        m_hasLoaded = true;
    }
    else
        TL_LOG_INFO(2, "Reloading locale files...");

    Clear();
    const std::shared_ptr<IFileSystem> fileSystem = FileSystem();
    std::vector<std::string> loadedPaths;
    for (const std::string& name : files)
    {
        if (!fileSystem || !fileSystem->FileExists(name))
        {
            TL_LOG_WARNING(2, "  Dictionary file doesn't exists %s", name.c_str());
            continue;
        }
        TL_LOG_INFO(3, "  Loading dictionary file %s", name.c_str());
        Load(name, true);
        loadedPaths.push_back(fileSystem->GetFilePath(name));
    }

    if (m_longDictionary)
        MergeLongestTexts(files, loadedPaths);
    TL_LOG_INFO(0, "Loading locale files done.");
}

void CLocaleSystem::Load(const std::string& path, bool required)
{
    DictionaryMap texts;
    if (LoadDictionaryFile(path, texts))
    {
        SetTexts(texts);
        if (m_firstDictionaryPath.empty())
            m_firstDictionaryPath = path;
        return;
    }

    const std::shared_ptr<IFileSystem> fileSystem = FileSystem();
    const bool exists = fileSystem && fileSystem->FileExists(path);
    if (!required)
    {
        if (exists)
            TL_LOG_DEBUG(0, "  Optional file \"%s\" is corrupted. Skipping...", path.c_str());
        else
            TL_LOG_DEBUG(0, "  Optional file \"%s\" was not found. Skipping...", path.c_str());
        return;
    }
    if (exists)
        TL_LOG_ERROR(0, "  File \"%s\" is corrupted...", path.c_str());
    else
        TL_LOG_ERROR(0, "  File \"%s\" was not found...", path.c_str());
}

bool CLocaleSystem::LoadDictionaryFile(const std::string& path, DictionaryMap& r_texts)
{
    const std::shared_ptr<IFileSystem> fileSystem = FileSystem();
    if (!fileSystem || !fileSystem->FileExists(path) || !m_editor)
        return false;
    return m_editor->LoadDictionaryFromXml(path, r_texts);
}

bool CLocaleSystem::GetText(const std::string& key, std::string& r_out)
{
    if (key.empty())
        return false;
    const auto found = m_dictionary.find(key);
    if (found == m_dictionary.end() || m_showKeys)
    {
        r_out = key;
        return found != m_dictionary.end();
    }
    ExpandEntry(found->second);
    r_out = m_fakeLongTexts ? LengthenText(found->second.text) : found->second.text;
    return true;
}

std::string CLocaleSystem::GetText(const std::string& key)
{
    std::string text;
    GetText(key, text);
    return text;
}

std::string CLocaleSystem::Expand(const std::string& text)
{
    std::string expanded;
    ExpandString(text, expanded);
    return expanded;
}

bool CLocaleSystem::HasKey(const std::string& key)
{
    return !key.empty() && m_dictionary.find(key) != m_dictionary.end();
}

CodePointSet CLocaleSystem::GetUsedCharacters()
{
    if (m_charactersStale)
        RebuildUsedCharacters();
    return m_usedCharacters;
}

std::shared_ptr<ILocaleEditor> CLocaleSystem::GetEditor()
{
    return m_editor;
}

void CLocaleSystem::SetShowKeys(bool on)
{
    m_showKeys = on;
}

bool CLocaleSystem::IsShowingKeys()
{
    return m_showKeys;
}

void CLocaleSystem::SetText(const std::string& key, const std::string& text)
{
    LocaleEntry& entry = m_dictionary[key];
    entry.expanded = false;
    entry.source = text;
    entry.text.clear();
    m_charactersStale = true;
}

void CLocaleSystem::SetTexts(const DictionaryMap& texts)
{
    for (const auto& [key, text] : texts)
        SetText(key, text);
}

void CLocaleSystem::Clear()
{
    m_dictionary.clear();
    m_charactersStale = true;
}

void CLocaleSystem::ReplaceTexts(const DictionaryMap& texts)
{
    Clear();
    SetTexts(texts);
}

void CLocaleSystem::CopyTexts(DictionaryMap& r_texts)
{
    if (m_charactersStale)
        RebuildUsedCharacters();
    r_texts.clear();
    for (auto& [key, entry] : m_dictionary)
    {
        ExpandEntry(entry);
        r_texts.emplace(key, entry.text);
    }
}

const std::string& CLocaleSystem::GetFirstDictionaryPath() const
{
    return m_firstDictionaryPath;
}

bool CLocaleSystem::ExpandString(const std::string& in, std::string& r_out)
{
    const std::set<std::string> references = CollectReferences(in);
    r_out = in;
    if (references.empty())
        return false;

    for (const std::string& reference : references)
    {
        const std::string inner = reference.substr(2, reference.size() - 3);
        std::string value;
        if (inner.starts_with(kJsonPrefix))
        {
            ILoom* loom = CurrentLoom();
            const std::shared_ptr<CJSONManager> json = loom != nullptr ? loom->GetJSONManager() : nullptr;
            if (!json || !json->GetValue(inner.substr(kJsonPrefix.size()), value))
                continue;
        }
        else
        {
            if (!HasKey(inner))
                continue;
            if (m_expansionDepth >= kMaxExpansionDepth)
            {
                TL_LOG_ERROR(0, "The key \"%s\" is referred to through more than %d nested references.",
                             inner.c_str(), kMaxExpansionDepth);
                continue;
            }
            value = GetText(inner);
        }

        if (value.find(reference) != std::string::npos)
        {
            TL_LOG_ERROR(0, "The key \"%s\" causes a cyclical reference in the dictionary!", inner.c_str());
            continue;
        }
        const size_t occurrences = CountOccurrences(r_out, reference);
        if (r_out.size() - occurrences * reference.size() + occurrences * value.size() > kMaxExpandedTextSize)
        {
            TL_LOG_ERROR(0, "The reference \"%s\" would make a text longer than %zu bytes.",
                         reference.c_str(), kMaxExpandedTextSize);
            continue;
        }
        ReplaceAll(r_out, reference, value);
    }
    return true;
}

void CLocaleSystem::ExpandEntry(LocaleEntry& entry)
{
    if (entry.expanded)
        return;
    // Marked first: a reference back to this entry while it expands gets the text as far as it has
    // been expanded, which is what ends a cycle.
    entry.expanded = true;
    // The cached text must not depend on the show-keys switch, which may be turned off again.
    const bool showKeys = m_showKeys;
    m_showKeys = false;
    ++m_expansionDepth;
    const bool hadReferences = ExpandString(entry.source, entry.text);
    --m_expansionDepth;
    m_showKeys = showKeys;
    if (!hadReferences)
        entry.source.clear();
}

void CLocaleSystem::RebuildUsedCharacters()
{
    m_usedCharacters.clear();
    std::vector<uint32_t> codePoints;
    for (auto& [key, entry] : m_dictionary)
    {
        ExpandEntry(entry);
        Util::Utf8ToUtf32(entry.text, codePoints);
        m_usedCharacters.insert(codePoints.begin(), codePoints.end());
    }
    m_charactersStale = false;
}

void CLocaleSystem::MergeLongestTexts(const std::vector<std::string>& files,
                                      const std::vector<std::string>& loadedPaths)
{
    const std::shared_ptr<IFileSystem> fileSystem = FileSystem();
    const std::string current = fileSystem ? fileSystem->GetLanguage() : std::string();
    std::vector<DictionaryMap> others;
    if (fileSystem && !IsExcludedFromLongDictionary(current))
    {
        const uint32_t count = fileSystem->GetLanguageCount();
        for (uint32_t index = 0; index < count; ++index)
        {
            const std::string language = fileSystem->GetLanguage(index);
            if (language == current || IsExcludedFromLongDictionary(language))
                continue;
            fileSystem->SetLanguage(language);
            for (const std::string& file : files)
            {
                // Only a file with a variant of its own for this language says anything new.
                if (!fileSystem->FileExists(file) ||
                    std::find(loadedPaths.begin(), loadedPaths.end(), fileSystem->GetFilePath(file)) !=
                        loadedPaths.end())
                    continue;
                TL_LOG_INFO(3, "  Loading dictionary file %s", file.c_str());
                DictionaryMap texts;
                if (LoadDictionaryFile(file, texts))
                    others.push_back(std::move(texts));
            }
        }
    }

    DictionaryMap merged;
    CopyTexts(merged);
    for (auto& [key, text] : merged)
    {
        for (const DictionaryMap& texts : others)
        {
            const auto found = texts.find(key);
            if (found != texts.end() && found->second.size() > text.size())
                text = found->second;
        }
    }
    ReplaceTexts(merged);
    if (fileSystem)
        fileSystem->SetLanguage(current);
}

} // namespace Talon
