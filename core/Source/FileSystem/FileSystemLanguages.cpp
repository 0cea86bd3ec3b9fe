#include "core/Source/BuildSystem/LoadInfo.h"
#include "core/Source/Config/IConfig.h"
#include "core/Source/FileSystem/FileSystem.h"
#include "core/Source/FileSystem/FileSystemIterator.h"
#include "core/Source/ILoom.h"
#include "core/Source/JSON/JSONManager.h"
#include "core/Source/LoomModule.h"
#include "core/Source/LoomNames.h"
#include "core/Source/PathNames.h"
#include "layer/crt/Ascii.h"
#include "platform/Source/File/FileStream.h"
#include "platform/Source/Platform/Platform.h"
#include "platform/Source/Utilities/Log.h"
#include "platform/Source/Utilities/StringUtils.h"

#include <algorithm>

namespace Talon
{

namespace
{

constexpr const char* kLanguagePrefix = "Game_";
constexpr const char* kDefaultLanguage = "en";
/// "Game_" and a two-letter code.
constexpr size_t kLanguageDirectoryLength = 7;
/// "Game_", a two-letter code and ".lom".
constexpr size_t kLanguagePackageLength = 11;

/// A pack is there as its package file or as a directory carrying the package description.
bool IsPackPresent(const std::string& base, const std::string& pack)
{
    return FileExists(base + pack) || FileExists(RemoveFileExtension(base + pack) + "/packageInfo.bin");
}

/// The two-letter code of a "Game_xx" directory or "Game_xx.lom" package; empty for any other entry.
std::string LanguageOfEntry(const SFileSystemEntry& entry)
{
    if (entry.name.compare(0, 5, kLanguagePrefix) != 0)
        return {};
    const bool directory = entry.isDirectory && entry.name.size() == kLanguageDirectoryLength;
    const bool package = !entry.isDirectory && entry.name.size() == kLanguagePackageLength &&
                         entry.name.compare(kLanguageDirectoryLength, 4, ".lom") == 0;
    if (!directory && !package)
        return {};
    return Util::ToLowerString(entry.name.substr(5, 2));
}

} // namespace

const std::string& CFileSystem::GetLanguage()
{
    return m_currentLanguage;
}

uint32_t CFileSystem::GetLanguageCount()
{
    return static_cast<uint32_t>(m_languages.size());
}

const std::string& CFileSystem::GetLanguage(uint32_t index)
{
    if (m_languages.empty())
        return m_emptyText;
    return index < m_languages.size() ? m_languages[index] : m_languages.back();
}

void CFileSystem::SetLanguage(const std::string& name)
{
    m_currentLanguage = name;
    TL_LOG_INFO(0, "Selected language: %s", m_currentLanguage.c_str());
    RefreshMap(nullptr);
}

bool CFileSystem::IsInLanguageDirectory(const std::string& name)
{
    return GetSearchDirectoryOf(name).find(kLanguagePrefix + m_currentLanguage) != std::string::npos;
}

bool CFileSystem::HasLanguage(const std::string& language) const
{
    return std::find(m_languages.begin(), m_languages.end(), language) != m_languages.end();
}

void CFileSystem::FillLanguageList(const std::string& base)
{
    // A rebuild keeps the list found at start-up.
    if (!m_languages.empty())
        return;
    if (FillLanguagesFromSettings() || FillLanguagesFromLoadInfo(base))
        return;
    FillLanguagesFromDirectories();
}

bool CFileSystem::FillLanguagesFromSettings()
{
    ILoom* loom = CurrentLoom();
    std::shared_ptr<CJSONManager> settings = loom != nullptr ? loom->GetJSONManager() : nullptr;
    std::string languages;
    if (!settings || !settings->GetValue("languages", languages))
        return false;
    Util::Split(languages, m_languages, ", ", true, false);
    return true;
}

bool CFileSystem::FillLanguagesFromLoadInfo(const std::string& base)
{
    std::shared_ptr<CLoadInfo> loadInfo = LoadInfo();
    if (!loadInfo || !loadInfo->HasLanguages())
        return false;
    for (const auto& [language, packs] : loadInfo->GetLanguages())
    {
        const bool complete =
            std::all_of(packs.begin(), packs.end(),
                        [&base](const std::string& pack) { return IsPackPresent(base, pack); });
        if (complete)
            m_languages.push_back(language);
    }
    return true;
}

void CFileSystem::FillLanguagesFromDirectories()
{
    for (const std::string& root : m_rootPaths)
    {
        if (GetFileBaseName(root) != "Game")
            continue;
        const size_t separator = root.find_last_of("/\\");
        const std::string folder = separator == std::string::npos ? "./" : root.substr(0, separator + 1);
        CFileSystemIterator iterator(folder, true);
        SFileSystemEntry entry;
        while (iterator.FindNextEntry(entry))
        {
            std::string language = LanguageOfEntry(entry);
            if (!language.empty())
                m_languages.push_back(std::move(language));
        }
    }
    std::string list;
    Util::Join(list, m_languages, ", ", false);
    TL_LOG_INFO(0, "Available languages: %s", list.c_str());
}

void CFileSystem::PickLanguage()
{
    if (!m_currentLanguage.empty() || PickForcedLanguage())
        return;

    if (m_languages.empty())
    {
        m_currentLanguage = kDefaultLanguage;
    }
    else
    {
        std::vector<std::string> preferred;
        Platform::GetSystemLanguage(preferred);
        auto match = std::find_if(preferred.begin(), preferred.end(),
                                  [this](const std::string& language) { return HasLanguage(language); });
        if (match != preferred.end())
            m_currentLanguage = *match;
        else
            m_currentLanguage = HasLanguage(kDefaultLanguage) ? kDefaultLanguage : m_languages.front();
    }
    TL_LOG_INFO(0, "Selected language: %s", m_currentLanguage.c_str());
}

bool CFileSystem::PickForcedLanguage()
{
    std::shared_ptr<IConfig> config = Config();
    std::string forced;
    if (!config || !config->GetString(kCurrentLanguage, forced))
        return false;
    std::transform(forced.begin(), forced.end(), forced.begin(), Layer::Crt::AsciiToLower<char>);
    if (forced.empty())
        return false;
    TL_LOG_INFO(0, "Language forced by configuration file to: %s", forced.c_str());
    if (!HasLanguage(forced))
    {
        TL_LOG_ERROR(0, "Forced language is not available. Regular detection method will be applied.");
        return false;
    }
    m_currentLanguage = forced;
    TL_LOG_INFO(0, "Selected language: %s", m_currentLanguage.c_str());
    return true;
}

} // namespace Talon
