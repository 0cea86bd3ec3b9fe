#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Talon
{

class IStreamReader;
class IStreamWriter;
class IPackageFactory;

/// Bits of WriteStream's flags.
namespace WriteFlag
{
/// Give no stream when the file exists already.
inline constexpr uint32_t NoOverwrite = 1;
inline constexpr uint32_t Append = 2;
/// Inside the search directories: write at the given path even when the name is indexed
/// elsewhere; the old copy is deleted.
inline constexpr uint32_t ForceNewPath = 4;
inline constexpr uint32_t OutsideRootdirs = 8;
/// Outside only: allowed although the name is indexed inside.
inline constexpr uint32_t AllowDuplicateInRoots = 16;
} // namespace WriteFlag

/// One file FindFiles and FindFilesByExtension report: its path and size in bytes.
using SFoundFile = std::pair<std::string, uint32_t>;

/// The engine's one file system (CFileSystem), reached through ILoom::GetFileSystem. Game code asks
/// for files by bare name; the file system finds them among the search directories and the
/// loaded packages.
class IFileSystem
{
public:
    IFileSystem() = default;
    IFileSystem(const IFileSystem&) = delete;
    IFileSystem& operator=(const IFileSystem&) = delete;
    virtual ~IFileSystem() = default;

    /// The first search; false when an obligatory package is missing.
    virtual bool Initialize(bool obligatoryPackages, bool lowResolution) = 0;
    virtual std::shared_ptr<IStreamWriter> WriteStream(const std::string& name, const std::string& path,
                                                       uint32_t flags) = 0;
    /// Reports misses when missing files are reported; with toMemory a packaged file is copied
    /// into memory first.
    virtual std::shared_ptr<IStreamReader> ReadStream(const std::string& name, bool toMemory) = 0;
    /// Never reports a miss, never copies to memory.
    virtual std::shared_ptr<IStreamReader> ReadStream(const std::string& name) = 0;
    virtual bool CreatePackages(const std::string& languages, bool base, bool highResolution,
                                bool lowResolution) = 0;
    virtual std::shared_ptr<IPackageFactory> CreatePackage(const std::string& directory,
                                                           const std::string& outputDirectory) = 0;
    virtual bool FileExists(const std::string& name) = 0;
    /// The indexed path, or the empty text.
    virtual std::string GetFilePath(const std::string& name) = 0;
    /// Rebuilds the index; a report writer receives the duplicates as HTML.
    virtual void RefreshMap(const std::shared_ptr<IStreamWriter>& duplicateReport) = 0;
    virtual bool CreateDirectoryInsideRootDirs(const std::string& path) = 0;
    virtual bool CreateDirectory(const std::string& path) = 0;
    virtual void FindFiles(std::vector<SFoundFile>& r_files, const std::string& pattern, bool clearFirst) = 0;
    virtual void FindFilesByExtension(const std::vector<std::string>& extensions,
                                      std::vector<SFoundFile>& r_files, bool clearFirst) = 0;
    virtual bool DeleteFile(const std::string& path) = 0;
    virtual bool DeleteFile(const std::string& directory, const std::string& name) = 0;
    virtual bool DeleteDirectory(const std::string& path) = 0;
    virtual bool ClearDirectory(const std::string& path) = 0;
    /// 0 for an unknown name.
    virtual uint32_t GetFileSize(const std::string& name) = 0;
    virtual bool LoadPackage(const std::string& directory, bool verify) = 0;
    virtual bool UnloadPackage(const std::string& directory) = 0;
    virtual bool DeletePackage(const std::string& directory) = 0;
    virtual bool VerifyPackage(const std::string& directory, bool& r_opened) = 0;
    /// The current language.
    virtual const std::string& GetLanguage() = 0;
    virtual uint32_t GetLanguageCount() = 0;
    /// The available language at the index; past the end the last one; none: the empty text.
    virtual const std::string& GetLanguage(uint32_t index) = 0;
    /// Selects the language and rebuilds the index.
    virtual void SetLanguage(const std::string& name) = 0;
    virtual bool GetRootPaths(std::vector<std::string>& r_paths) = 0;
    virtual bool GetSearchDirectories(std::vector<std::string>& r_directories) = 0;
    virtual std::string GetSearchDirectoryOf(const std::string& name) = 0;
    virtual bool IsInLanguageDirectory(const std::string& name) = 0;
    virtual bool CopyFileToDesktop(const std::string& name, const std::string& destinationName) = 0;
    virtual bool CopyFileToDocuments(const std::string& name, const std::string& destinationName) = 0;
    virtual std::string GetMainProjectName() = 0;
    virtual bool CopyFile(const std::string& name, const std::string& destinationPath) = 0;
    virtual bool CopyPackage(const std::string& sourceDirectory, const std::string& destinationDirectory) = 0;
    virtual bool RenameFile(const std::string& oldPath, const std::string& newPath) = 0;
    virtual bool MovePackage(const std::string& sourceDirectory, const std::string& destinationDirectory) = 0;
    virtual void SetAutoRefreshMap(bool enabled) = 0;
    virtual bool IsLowResolution() = 0;
    virtual bool IsInSearchDirectories(const std::string& path) = 0;
    /// Appends the lower-case bare name of every indexed file, in index order.
    virtual void GetFileNames(std::vector<std::string>& r_names) = 0;
    virtual uint32_t GetFileCount() = 0;
    virtual void SetReportMissingFiles(bool enabled) = 0;
    virtual void AddSearchDirectory(const std::string& directory, bool refresh) = 0;
    virtual void RemoveSearchDirectory(const std::string& directory, bool refresh) = 0;
};

} // namespace Talon
