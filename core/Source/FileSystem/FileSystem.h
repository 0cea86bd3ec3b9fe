#pragma once

#include "core/Source/FileSystem/FileIndex.h"
#include "core/Source/FileSystem/IFileSystem.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Talon
{

class CLoadInfo;
class CPackageLoader;
class IConfig;
struct SFileEntry;

/// The engine's file system: finds every game file by its bare name among the search
/// directories (built from the root paths, the resolution and the language) and the packages
/// that stand for them, hands out read and write streams and manages directories and package
/// files on disk. Created by the engine root; all calls run on the game thread and take no
/// lock, so lookups must not overlap a rebuild.
class CFileSystem final : public IFileSystem
{
public:
    CFileSystem() = default;
    ~CFileSystem() override;

    bool Initialize(bool obligatoryPackages, bool lowResolution) override;
    std::shared_ptr<IStreamWriter> WriteStream(const std::string& name, const std::string& path,
                                               uint32_t flags) override;
    std::shared_ptr<IStreamReader> ReadStream(const std::string& name, bool toMemory) override;
    std::shared_ptr<IStreamReader> ReadStream(const std::string& name) override;
    bool CreatePackages(const std::string& languages, bool base, bool highResolution,
                        bool lowResolution) override;
    std::shared_ptr<IPackageFactory> CreatePackage(const std::string& directory,
                                                   const std::string& outputDirectory) override;
    bool FileExists(const std::string& name) override;
    std::string GetFilePath(const std::string& name) override;
    void RefreshMap(const std::shared_ptr<IStreamWriter>& duplicateReport) override;
    bool CreateDirectoryInsideRootDirs(const std::string& path) override;
    bool CreateDirectory(const std::string& path) override;
    void FindFiles(std::vector<SFoundFile>& r_files, const std::string& pattern, bool clearFirst) override;
    void FindFilesByExtension(const std::vector<std::string>& extensions, std::vector<SFoundFile>& r_files,
                              bool clearFirst) override;
    bool DeleteFile(const std::string& path) override;
    bool DeleteFile(const std::string& directory, const std::string& name) override;
    bool DeleteDirectory(const std::string& path) override;
    bool ClearDirectory(const std::string& path) override;
    uint32_t GetFileSize(const std::string& name) override;
    bool LoadPackage(const std::string& directory, bool verify) override;
    bool UnloadPackage(const std::string& directory) override;
    bool DeletePackage(const std::string& directory) override;
    bool VerifyPackage(const std::string& directory, bool& r_opened) override;
    const std::string& GetLanguage() override;
    uint32_t GetLanguageCount() override;
    const std::string& GetLanguage(uint32_t index) override;
    void SetLanguage(const std::string& name) override;
    bool GetRootPaths(std::vector<std::string>& r_paths) override;
    bool GetSearchDirectories(std::vector<std::string>& r_directories) override;
    std::string GetSearchDirectoryOf(const std::string& name) override;
    bool IsInLanguageDirectory(const std::string& name) override;
    bool CopyFileToDesktop(const std::string& name, const std::string& destinationName) override;
    bool CopyFileToDocuments(const std::string& name, const std::string& destinationName) override;
    std::string GetMainProjectName() override;
    bool CopyFile(const std::string& name, const std::string& destinationPath) override;
    bool CopyPackage(const std::string& sourceDirectory, const std::string& destinationDirectory) override;
    bool RenameFile(const std::string& oldPath, const std::string& newPath) override;
    bool MovePackage(const std::string& sourceDirectory, const std::string& destinationDirectory) override;
    void SetAutoRefreshMap(bool enabled) override;
    bool IsLowResolution() override;
    bool IsInSearchDirectories(const std::string& path) override;
    void GetFileNames(std::vector<std::string>& r_names) override;
    uint32_t GetFileCount() override;
    void SetReportMissingFiles(bool enabled) override;
    void AddSearchDirectory(const std::string& directory, bool refresh) override;
    void RemoveSearchDirectory(const std::string& directory, bool refresh) override;

private:
    /// The directory flags SearchRootDirs works with, read once per search.
    struct SSearchOptions
    {
        bool noPacks = false;
        bool onlyPacks = false;
        std::string suffix;
        std::string base;
    };

    static std::shared_ptr<IConfig> Config();
    static std::shared_ptr<CLoadInfo> LoadInfo();
    /// The path the system is given: relative paths lie in the program's folder.
    static std::string NativePath(const std::string& path);

    void InitRootPaths();
    bool SearchRootDirs();
    SSearchOptions ReadSearchOptions() const;
    void LoadMainPackageAndLoadInfo(const std::string& base);
    void ReadLoadInfoFromIndex();
    void ReadLoadInfoFromDisk(const std::string& base);
    void BuildSearchDirectories(const SSearchOptions& options);
    void LoadSearchDirectoryPackages();
    bool CheckObligatoryPackages(const SSearchOptions& options);
    void ScanSearchDirectories();
    void IndexLooseFile(const std::string& directory, const std::string& name, uint32_t size);
    void ChooseMainProject();
    bool IsPackageLoaded(const std::string& directory) const;

    /// The entry of the name, rebuilding the index once when the lookup misses and auto refresh
    /// is on.
    SFileEntry* FindWithRefresh(const std::string& name);
    std::shared_ptr<IStreamReader> DoReadStream(const std::string& name, bool report, bool toMemory);

    std::shared_ptr<IStreamWriter> WriteStreamInsideRootDirs(const std::string& name, const std::string& path,
                                                             uint32_t flags, SFileEntry* entry);
    std::shared_ptr<IStreamWriter> WriteStreamOutsideRootDirs(const std::string& name,
                                                              const std::string& path, uint32_t flags,
                                                              const SFileEntry* entry);
    bool DoCopyFile(const std::string& name, const std::string& nativeDestination);
    bool CopyFileToFolder(const std::string& name, const std::string& folder,
                          const std::string& destinationName);
    /// Drops every index entry served by one of the loaders.
    void EraseEntriesOf(const std::vector<std::shared_ptr<CPackageLoader>>& loaders);

    void FillLanguageList(const std::string& base);
    bool FillLanguagesFromSettings();
    bool FillLanguagesFromLoadInfo(const std::string& base);
    void FillLanguagesFromDirectories();
    void PickLanguage();
    bool PickForcedLanguage();
    bool HasLanguage(const std::string& language) const;

    CFileIndex m_index;
    /// Keyed by the directory exactly as given to LoadPackage; owning the loaders keeps every
    /// index entry's package alive.
    std::map<std::string, std::vector<std::shared_ptr<CPackageLoader>>> m_packages;
    std::vector<std::string> m_excludedDirectoryNames;
    std::vector<std::string> m_excludedFileNames;
    std::vector<std::string> m_searchDirectories;
    std::vector<std::string> m_rootPaths;
    std::vector<std::string> m_extraDirectories;
    bool m_autoRefresh = false;
    bool m_obligatoryPackages = false;
    bool m_lowResolution = false;
    bool m_reportMissingFiles = true;
    std::string m_emptyText;
    std::string m_currentLanguage;
    std::vector<std::string> m_languages;
    std::string m_mainProjectName;
    std::shared_ptr<IStreamWriter> m_duplicateReport;
};

} // namespace Talon
