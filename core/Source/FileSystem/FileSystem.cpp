#include "core/Source/FileSystem/FileSystem.h"

#include "core/Source/BuildSystem/LoadInfo.h"
#include "core/Source/Config/IConfig.h"
#include "core/Source/FileSystem/FileSystemIterator.h"
#include "core/Source/FileSystem/PackageFormat.h"
#include "core/Source/FileSystem/PackageLoader.h"
#include "core/Source/ILoom.h"
#include "core/Source/Loom.h"
#include "core/Source/LoomModule.h"
#include "core/Source/PathNames.h"
#include "core/Source/XMLParser/IXMLNode.h"
#include "layer/crt/Ascii.h"
#include "layer/crt/NativePath.h"
#include "platform/Source/File/FileStream.h"
#include "platform/Source/IO/MemoryStream.h"
#include "platform/Source/IO/StreamReader.h"
#include "platform/Source/IO/StreamWriter.h"
#include "platform/Source/Platform/Platform.h"
#include "platform/Source/Utilities/Log.h"
#include "platform/Source/Utilities/StringUtils.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace Talon
{

namespace
{

constexpr const char* kMainPackageDirectory = "Game";
constexpr const char* kBinaryLoadInfo = "loadinfo.binldinfo";
constexpr const char* kXmlLoadInfo = "loadinfo.xml";
constexpr const char* kLowResolutionSuffix = "_lores";
constexpr const char* kHighResolutionSuffix = "_hires";
constexpr const char* kPreferredProjects[] = {"game.loombinproj", "oakhaven.loombinproj",
                                              "oakhaven.loomproject"};

bool Contains(const std::vector<std::string>& list, const std::string& text)
{
    return std::find(list.begin(), list.end(), text) != list.end();
}

/// Restores the value a variable had when the guard was made, on every way out of a scope.
class CRestoreFlag
{
public:
    explicit CRestoreFlag(bool& r_flag) : m_flag(r_flag), m_saved(r_flag) {}
    ~CRestoreFlag() { m_flag = m_saved; }
    CRestoreFlag(const CRestoreFlag&) = delete;
    CRestoreFlag& operator=(const CRestoreFlag&) = delete;

private:
    bool& m_flag;
    bool m_saved;
};

void ParseXmlLoadInfo(const std::shared_ptr<IStreamReader>& reader, CLoadInfo& loadInfo)
{
    ILoom* loom = CurrentLoom();
    if (loom == nullptr)
        return;
    std::shared_ptr<IXMLNode> root = loom->CreateXMLNode();
    root->LoadFromStream(reader, 0);
    loadInfo.ParseLoadInfoFile(root);
}

} // namespace

std::shared_ptr<IConfig> CFileSystem::Config()
{
    ILoom* loom = CurrentLoom();
    return loom != nullptr ? loom->GetConfig() : nullptr;
}

std::shared_ptr<CLoadInfo> CFileSystem::LoadInfo()
{
    ILoom* loom = CurrentLoom();
    return loom != nullptr ? loom->GetLoadInfo() : nullptr;
}

std::string CFileSystem::NativePath(const std::string& path)
{
    return Util::ToString(Platform::ResolvePath(path));
}

CFileSystem::~CFileSystem()
{
    TL_LOG_INFO(0, "Destroying file system");
    m_duplicateReport.reset();
    // The entries point at the loaders: they go first.
    m_index.Clear();
    m_packages.clear();
}

bool CFileSystem::Initialize(bool obligatoryPackages, bool lowResolution)
{
    m_obligatoryPackages = obligatoryPackages;
    m_lowResolution = lowResolution;
    m_mainProjectName.clear();
    std::string autoRefresh;
    std::shared_ptr<IConfig> config = Config();
    if (config && config->GetString("FileSystem.AutoRefreshMap", autoRefresh) && autoRefresh == "1")
        m_autoRefresh = true;
    m_excludedDirectoryNames = {".svn", ".", ".."};
    m_excludedFileNames = {"Thumbs.db"};
    InitRootPaths();
    return SearchRootDirs();
}

void CFileSystem::InitRootPaths()
{
    if (!m_rootPaths.empty())
        return;
    std::shared_ptr<IConfig> config = Config();
    std::string rootPaths;
    if (!config || !config->GetString("FileSystem.RootPaths", rootPaths))
        return;
    Util::Split(rootPaths, m_rootPaths, ";", true, false);
    for (std::string& path : m_rootPaths)
        std::replace(path.begin(), path.end(), '\\', '/');
}

CFileSystem::SSearchOptions CFileSystem::ReadSearchOptions() const
{
    SSearchOptions options;
    ILoom* loom = CurrentLoom();
    options.noPacks = loom != nullptr && loom->IsEditorHosted();
    if (std::shared_ptr<IConfig> config = Config())
    {
        config->GetBool("FileSystem.NoPacks", options.noPacks);
        config->GetBool("FileSystem.OnlyPacks", options.onlyPacks);
    }
    // The duplicate report is about loose files only.
    if (m_duplicateReport)
        options.noPacks = true;
    options.suffix = m_lowResolution ? kLowResolutionSuffix : kHighResolutionSuffix;
    options.base = m_rootPaths.empty() ? std::string() : GetDirectoryName(m_rootPaths.front());
    return options;
}

bool CFileSystem::SearchRootDirs()
{
    const SSearchOptions options = ReadSearchOptions();
    // Lookups made while searching must not start a rebuild of their own.
    CRestoreFlag restoreAutoRefresh(m_autoRefresh);
    m_autoRefresh = false;

    if (!options.noPacks)
        LoadMainPackageAndLoadInfo(options.base);
    FillLanguageList(options.base);
    PickLanguage();
    BuildSearchDirectories(options);

    if (!options.noPacks)
    {
        LoadSearchDirectoryPackages();
        if ((options.onlyPacks || m_obligatoryPackages) && !CheckObligatoryPackages(options))
            return false;
    }
    if (!options.onlyPacks)
        ScanSearchDirectories();
    ChooseMainProject();
    return true;
}

void CFileSystem::LoadMainPackageAndLoadInfo(const std::string& base)
{
    TL_LOG_INFO(0, "Loading packages:");
    const std::string mainPackage = base + kMainPackageDirectory;
    if (LoadPackage(mainPackage, false))
    {
        TL_LOG_INFO(0, "Main package loaded: %s",
                    (std::string(kMainPackageDirectory) + "." + kPackageExtensionText).c_str());
        ReadLoadInfoFromIndex();
        return;
    }
    ReadLoadInfoFromDisk(base);
}

void CFileSystem::ReadLoadInfoFromIndex()
{
    std::shared_ptr<CLoadInfo> loadInfo = LoadInfo();
    if (!loadInfo)
        return;
    if (FileExists(kBinaryLoadInfo))
    {
        loadInfo->LoadBinary(ReadStream(kBinaryLoadInfo));
        return;
    }
    if (FileExists(kXmlLoadInfo))
    {
        if (std::shared_ptr<IStreamReader> reader = ReadStream(kXmlLoadInfo))
            ParseXmlLoadInfo(reader, *loadInfo);
    }
}

void CFileSystem::ReadLoadInfoFromDisk(const std::string& base)
{
    std::shared_ptr<CLoadInfo> loadInfo = LoadInfo();
    if (!loadInfo)
        return;
    const std::string folder = base + kMainPackageDirectory + "/";
    if (std::shared_ptr<IStreamReader> reader = StreamReader::OpenFile(folder + kBinaryLoadInfo))
    {
        loadInfo->LoadBinary(reader);
        return;
    }
    if (std::shared_ptr<IStreamReader> reader = StreamReader::OpenFile(folder + kXmlLoadInfo))
        ParseXmlLoadInfo(reader, *loadInfo);
}

void CFileSystem::BuildSearchDirectories(const SSearchOptions& options)
{
    std::shared_ptr<CLoadInfo> loadInfo = LoadInfo();
    if (loadInfo && loadInfo->HasLanguages())
    {
        m_searchDirectories.clear();
        for (const std::string& package : loadInfo->GetPackages())
            m_searchDirectories.push_back(options.base + package);
        for (const std::string& package : loadInfo->GetLocalizedPackages())
            m_searchDirectories.push_back(options.base + package + "_" + m_currentLanguage);
        return;
    }

    std::vector<std::string> candidates;
    for (const std::string& root : m_rootPaths)
    {
        candidates.push_back(root);
        candidates.push_back(root + options.suffix);
        candidates.push_back(root + "_" + m_currentLanguage);
        candidates.push_back(root + options.suffix + "_" + m_currentLanguage);
    }
    candidates.insert(candidates.end(), m_extraDirectories.begin(), m_extraDirectories.end());

    std::vector<std::string> kept;
    for (const std::string& candidate : candidates)
    {
        // An empty directory would name the program's folder, and listing it would start at the
        // root of the disk.
        if (!candidate.empty() && Layer::Crt::IsNativeDirectory(NativePath(candidate)))
            kept.push_back(candidate);
    }
    if (kept == m_searchDirectories)
        return;

    std::vector<std::string> added;
    std::vector<std::string> removed;
    std::copy_if(kept.begin(), kept.end(), std::back_inserter(added),
                 [this](const std::string& directory) { return !Contains(m_searchDirectories, directory); });
    std::copy_if(m_searchDirectories.begin(), m_searchDirectories.end(), std::back_inserter(removed),
                 [&kept](const std::string& directory) { return !Contains(kept, directory); });
    if (!added.empty())
        TL_LOG_INFO(0, "Adding search directories:");
    for (const std::string& directory : added)
        TL_LOG_INFO(0, "  %s", directory.c_str());
    if (!removed.empty())
        TL_LOG_INFO(0, "Removing search directories:");
    for (const std::string& directory : removed)
        TL_LOG_INFO(0, "  %s", directory.c_str());
    m_searchDirectories = std::move(kept);
}

bool CFileSystem::IsPackageLoaded(const std::string& directory) const
{
    return m_packages.find(directory) != m_packages.end();
}

void CFileSystem::LoadSearchDirectoryPackages()
{
    TL_LOG_INFO(0, "Loading packages:");
    for (const std::string& directory : m_searchDirectories)
    {
        if (IsPackageLoaded(directory) || !LoadPackage(directory, false))
            continue;
        TL_LOG_INFO(0, "  %s", (GetFileBaseName(directory) + "." + kPackageExtensionText).c_str());
    }
}

bool CFileSystem::CheckObligatoryPackages(const SSearchOptions& options)
{
    const std::string game = kMainPackageDirectory;
    const std::vector<std::string> obligatory = {game, game + options.suffix, game + "_" + m_currentLanguage,
                                                 game + options.suffix + "_" + m_currentLanguage};
    std::shared_ptr<CLoadInfo> loadInfo = LoadInfo();
    const bool everyPackage = loadInfo && loadInfo->HasLanguages();
    for (const std::string& directory : m_searchDirectories)
    {
        if (IsPackageLoaded(directory))
            continue;
        const std::string component = GetFileBaseName(directory);
        if (!everyPackage && !Contains(obligatory, component))
            continue;
        TL_LOG_ERROR(0, "Obligatory package %s was not found.", component.c_str());
        CLoom::SetStartupErrorText("no_packs");
        return false;
    }
    return true;
}

void CFileSystem::ScanSearchDirectories()
{
    std::vector<std::string> work = m_searchDirectories;
    // The list grows while it is walked: subdirectories come after every search directory.
    for (size_t index = 0; index < work.size(); ++index)
    {
        const std::string directory = work[index];
        CFileSystemIterator iterator(directory, true);
        SFileSystemEntry entry;
        while (iterator.FindNextEntry(entry))
        {
            if (entry.isDirectory)
            {
                if (!Contains(m_excludedDirectoryNames, entry.name))
                    work.push_back(directory + "/" + entry.name);
                continue;
            }
            if (!Contains(m_excludedFileNames, entry.name))
                IndexLooseFile(directory, entry.name, entry.size);
        }
    }
}

void CFileSystem::IndexLooseFile(const std::string& directory, const std::string& name, uint32_t size)
{
    if (SFileEntry* existing = m_index.Find(name.c_str()))
    {
        const std::string duplicate = directory + "\\" + name;
        TL_LOG_ERROR(1, "File \"%s\" is duplicate found at \"%s\". Original file is located at \"%s\".",
                     name.c_str(), duplicate.c_str(), existing->path);
        if (m_duplicateReport)
            m_duplicateReport->WriteRaw("<b>" + name + "</b>: " + duplicate + ", " + existing->path +
                                        "</br>");
        m_index.Erase(*existing);
    }
    m_index.Insert((directory + "/" + name).c_str(), size, nullptr, 0);
    if (m_mainProjectName.empty() && name.find("loomproject") != std::string::npos)
        m_mainProjectName = name;
}

void CFileSystem::ChooseMainProject()
{
    for (const char* project : kPreferredProjects)
    {
        if (FileExists(project))
        {
            m_mainProjectName = project;
            return;
        }
    }
    for (SFileEntry* entry = m_index.First(); entry != m_index.End(); entry = entry->next)
    {
        if (std::strstr(entry->key, ".loombinproj") != nullptr ||
            std::strstr(entry->key, ".loomproject") != nullptr)
        {
            m_mainProjectName = entry->path;
            return;
        }
    }
}

void CFileSystem::RefreshMap(const std::shared_ptr<IStreamWriter>& duplicateReport)
{
    m_mainProjectName.clear();
    m_index.Clear();
    m_packages.clear();
    m_duplicateReport = duplicateReport;
    if (m_duplicateReport)
        m_duplicateReport->WriteRaw("<h3>Duplicated files</h3>");
    InitRootPaths();
    SearchRootDirs();
    m_duplicateReport.reset();
}

bool CFileSystem::LoadPackage(const std::string& directory, bool verify)
{
    auto loader = std::make_shared<CPackageLoader>(directory);
    if (!loader->TryToLoadPackage(m_index, verify))
        return false;
    m_packages[directory].push_back(std::move(loader));
    return true;
}

bool CFileSystem::VerifyPackage(const std::string& directory, bool& r_opened)
{
    std::shared_ptr<IStream> stream = FileStream::OpenRead(directory + "." + kPackageExtensionText);
    r_opened = stream != nullptr;
    return r_opened && CPackageLoader::VerifyPackageStream(*stream);
}

SFileEntry* CFileSystem::FindWithRefresh(const std::string& name)
{
    SFileEntry* entry = m_index.Find(name.c_str());
    if (entry == nullptr && m_autoRefresh)
    {
        RefreshMap(nullptr);
        entry = m_index.Find(name.c_str());
    }
    return entry;
}

std::shared_ptr<IStreamReader> CFileSystem::ReadStream(const std::string& name, bool toMemory)
{
    return DoReadStream(name, m_reportMissingFiles, toMemory);
}

std::shared_ptr<IStreamReader> CFileSystem::ReadStream(const std::string& name)
{
    return DoReadStream(name, false, false);
}

std::shared_ptr<IStreamReader> CFileSystem::DoReadStream(const std::string& name, bool report, bool toMemory)
{
    if (name.empty())
        return nullptr;
    const SFileEntry* entry = FindWithRefresh(name);
    if (m_index.Count() == 0)
    {
        if (report)
            TL_LOG_ERROR(3, "File system does not contain any file.");
        return nullptr;
    }
    if (entry == nullptr)
    {
        std::shared_ptr<IStreamReader> reader = StreamReader::OpenFile(name);
        if (report && reader)
            TL_LOG_WARNING(1, "File \"%s\" does not exists. Searching outside of file system...",
                           name.c_str());
        else if (report)
            TL_LOG_ERROR(2, "File \"%s\" does not exists.", name.c_str());
        return reader;
    }
    if (entry->package == nullptr)
        return StreamReader::OpenFile(entry->path);

    std::shared_ptr<IStream> stream = CPackageLoader::OpenFile(entry);
    if (stream && toMemory)
    {
        std::shared_ptr<IStream> memory = MemoryStream::CreateEmpty(stream->GetName());
        stream->CopyTo(memory);
        memory->Seek(0, SeekBegin);
        stream = memory;
    }
    return StreamReader::Create(stream);
}

bool CFileSystem::FileExists(const std::string& name)
{
    return FindWithRefresh(name) != nullptr;
}

std::string CFileSystem::GetFilePath(const std::string& name)
{
    const SFileEntry* entry = FindWithRefresh(name);
    return entry != nullptr ? std::string(entry->path) : m_emptyText;
}

uint32_t CFileSystem::GetFileSize(const std::string& name)
{
    const SFileEntry* entry = FindWithRefresh(name);
    return entry != nullptr ? entry->size : 0;
}

std::string CFileSystem::GetSearchDirectoryOf(const std::string& name)
{
    const SFileEntry* entry = m_index.Find(name.c_str());
    if (entry == nullptr)
        return m_emptyText;
    const std::string path = entry->path;
    for (const std::string& directory : m_searchDirectories)
    {
        if (path.size() > directory.size() && path[directory.size()] == '/' &&
            path.compare(0, directory.size(), directory) == 0)
            return directory;
    }
    return m_emptyText;
}

bool CFileSystem::IsInSearchDirectories(const std::string& path)
{
    for (const std::string& directory : m_searchDirectories)
    {
        if (path.size() < directory.size() ||
            !Layer::Crt::AsciiEqualNoCase(std::string_view(path).substr(0, directory.size()), directory))
            continue;
        if (path.size() == directory.size() || path[directory.size()] == '/')
            return true;
    }
    return false;
}

std::string CFileSystem::GetMainProjectName()
{
    return m_mainProjectName;
}

bool CFileSystem::GetRootPaths(std::vector<std::string>& r_paths)
{
    r_paths = m_rootPaths;
    return true;
}

bool CFileSystem::GetSearchDirectories(std::vector<std::string>& r_directories)
{
    r_directories = m_searchDirectories;
    return true;
}

void CFileSystem::GetFileNames(std::vector<std::string>& r_names)
{
    r_names.reserve(r_names.size() + m_index.Count());
    for (const SFileEntry* entry = m_index.First(); entry != m_index.End(); entry = entry->next)
        r_names.emplace_back(entry->key);
}

uint32_t CFileSystem::GetFileCount()
{
    return m_index.Count();
}

void CFileSystem::FindFiles(std::vector<SFoundFile>& r_files, const std::string& pattern, bool clearFirst)
{
    if (clearFirst)
        r_files.clear();
    ILoom* loom = CurrentLoom();
    if (loom == nullptr)
        return;
    for (const SFileEntry* entry = m_index.First(); entry != m_index.End(); entry = entry->next)
    {
        if (loom->RegexMatch(pattern, entry->key))
            r_files.emplace_back(entry->path, entry->size);
    }
}

void CFileSystem::FindFilesByExtension(const std::vector<std::string>& extensions,
                                       std::vector<SFoundFile>& r_files, bool clearFirst)
{
    if (clearFirst)
        r_files.clear();
    for (const SFileEntry* entry = m_index.First(); entry != m_index.End(); entry = entry->next)
    {
        const char* dot = std::strrchr(entry->path, '.');
        if (dot == nullptr)
            continue;
        const std::string extension = dot + 1;
        const bool wanted = std::any_of(extensions.begin(), extensions.end(),
                                        [&extension](const std::string& wantedOne)
                                        { return Layer::Crt::AsciiEqualNoCase(extension, wantedOne); });
        if (!wanted)
            continue;
        std::string path = entry->path;
        std::transform(path.begin(), path.end(), path.begin(), Layer::Crt::AsciiToLower<char>);
        r_files.emplace_back(std::move(path), entry->size);
    }
}

void CFileSystem::SetAutoRefreshMap(bool enabled)
{
    m_autoRefresh = enabled;
}

bool CFileSystem::IsLowResolution()
{
    return m_lowResolution;
}

void CFileSystem::SetReportMissingFiles(bool enabled)
{
    m_reportMissingFiles = enabled;
}

void CFileSystem::AddSearchDirectory(const std::string& directory, bool refresh)
{
    if (!Contains(m_extraDirectories, directory))
        m_extraDirectories.push_back(directory);
    if (refresh)
        RefreshMap(nullptr);
}

void CFileSystem::RemoveSearchDirectory(const std::string& directory, bool refresh)
{
    std::erase(m_extraDirectories, directory);
    if (refresh)
        RefreshMap(nullptr);
}

} // namespace Talon
