#include "core/Source/FileSystem/FileSystem.h"
#include "core/Source/FileSystem/PackageCreator.h"
#include "core/Source/FileSystem/PackageLoader.h"
#include "layer/crt/NativePath.h"
#include "platform/Source/File/FileStream.h"
#include "platform/Source/IO/StreamReader.h"
#include "platform/Source/IO/StreamWriter.h"
#include "platform/Source/Platform/Platform.h"
#include "platform/Source/Utilities/Log.h"
#include "platform/Source/Utilities/StringUtils.h"

#include <algorithm>

namespace Talon
{

namespace
{

std::string JoinDestination(const std::string& path, const std::string& name)
{
    if (!path.empty() && path.back() == '/')
        return path + name;
    return path + "/" + name;
}

FileOpenMode WriteMode(uint32_t flags)
{
    return (flags & WriteFlag::Append) != 0 ? FileModeAppend : FileModeWrite;
}

std::string PackageFile(const std::string& directory)
{
    return directory + "." + kPackageExtensionText;
}

} // namespace

std::shared_ptr<IStreamWriter> CFileSystem::WriteStream(const std::string& name, const std::string& path,
                                                        uint32_t flags)
{
    SFileEntry* entry = m_index.Find(name.c_str());
    // Only a loose file that is still on disk can be written where it lies.
    if (entry != nullptr && (entry->package != nullptr || !Talon::FileExists(entry->path)))
    {
        m_index.Erase(*entry);
        entry = nullptr;
    }
    if ((flags & WriteFlag::OutsideRootdirs) != 0)
        return WriteStreamOutsideRootDirs(name, path, flags, entry);
    return WriteStreamInsideRootDirs(name, path, flags, entry);
}

std::shared_ptr<IStreamWriter> CFileSystem::WriteStreamInsideRootDirs(const std::string& name,
                                                                      const std::string& path, uint32_t flags,
                                                                      SFileEntry* entry)
{
    if ((flags & WriteFlag::AllowDuplicateInRoots) != 0)
    {
        TL_LOG_ERROR(
            1, "WriteStream failed (file: %s). Can't set AllowDuplicateInRoots without OutsideRootdirs flag.",
            name.c_str());
        return nullptr;
    }
    if ((flags & WriteFlag::ForceNewPath) != 0 && path.empty())
    {
        TL_LOG_ERROR(1, "WriteStream failed (file: %s). ForceNewPath flag set, but path is empty.",
                     name.c_str());
        return nullptr;
    }
    if (!path.empty() && !IsInSearchDirectories(path))
    {
        TL_LOG_ERROR(1,
                     "WriteStream failed (file: %s). OutsideRootdirs flag not set, but path \"%s\" isn't in "
                     "root path.",
                     name.c_str(), path.c_str());
        return nullptr;
    }

    std::string destination = JoinDestination(path, name);
    if (entry != nullptr)
    {
        if ((flags & WriteFlag::NoOverwrite) != 0)
            return nullptr;
        if ((flags & WriteFlag::ForceNewPath) == 0)
        {
            destination = entry->path;
        }
        else if (destination != entry->path)
        {
            DeleteFile(entry->path);
            m_index.Erase(*entry);
            CreateDirectory(path);
        }
    }
    else
    {
        if (path.empty())
        {
            TL_LOG_ERROR(
                1,
                "Path is empty. Writable stream for \"%s\" cannot be created. Don't know where to save file.",
                name.c_str());
            return nullptr;
        }
        CreateDirectory(path);
    }

    std::shared_ptr<IStreamWriter> writer = StreamWriter::OpenFile(destination, WriteMode(flags));
    if (writer)
        m_index.Insert(destination.c_str(), 0, nullptr, 0);
    return writer;
}

std::shared_ptr<IStreamWriter> CFileSystem::WriteStreamOutsideRootDirs(const std::string& name,
                                                                       const std::string& path,
                                                                       uint32_t flags,
                                                                       const SFileEntry* entry)
{
    if (path.empty())
    {
        TL_LOG_ERROR(1, "WriteStream failed (file: %s). OutsideRootdirs flag set, but path is empty.",
                     name.c_str());
        return nullptr;
    }
    if (IsInSearchDirectories(path))
    {
        TL_LOG_ERROR(
            1, "WriteStream failed (file: %s). OutsideRootdirs flag set, but path \"%s\" is in root path.",
            name.c_str(), path.c_str());
        return nullptr;
    }
    if (entry != nullptr && (flags & WriteFlag::AllowDuplicateInRoots) == 0)
    {
        TL_LOG_ERROR(
            1, "WriteStream failed (file: %s). OutsideRootdirs flag set, but file exists in root path: %s",
            name.c_str(), entry->path);
        return nullptr;
    }
    const std::string destination = JoinDestination(path, name);
    if ((flags & WriteFlag::NoOverwrite) != 0 && Talon::FileExists(destination))
        return nullptr;
    CreateDirectory(path);
    return StreamWriter::OpenFile(destination, WriteMode(flags));
}

bool CFileSystem::DoCopyFile(const std::string& name, const std::string& nativeDestination)
{
    std::shared_ptr<IStreamReader> source = ReadStream(name, false);
    if (!source)
    {
        TL_LOG_ERROR(0, "Copied failed! Can't open source file: %s", name.c_str());
        return false;
    }
    std::shared_ptr<IStream> destination = FileStream::OpenWrite(nativeDestination);
    if (!destination)
    {
        TL_LOG_ERROR(0, "Copied failed! Can't create destination file: %s", nativeDestination.c_str());
        return false;
    }
    return source->GetStream()->CopyTo(destination);
}

bool CFileSystem::CopyFile(const std::string& name, const std::string& destinationPath)
{
    return DoCopyFile(name, NativePath(destinationPath));
}

bool CFileSystem::CopyFileToFolder(const std::string& name, const std::string& folder,
                                   const std::string& destinationName)
{
    return DoCopyFile(name, folder + (destinationName.empty() ? name : destinationName));
}

bool CFileSystem::CopyFileToDesktop(const std::string& name, const std::string& destinationName)
{
    return CopyFileToFolder(name, Util::ToString(Platform::GetDesktopFolder()), destinationName);
}

bool CFileSystem::CopyFileToDocuments(const std::string& name, const std::string& destinationName)
{
    return CopyFileToFolder(name, Util::ToString(Platform::GetDocumentsFolder()), destinationName);
}

bool CFileSystem::CreateDirectory(const std::string& path)
{
    Platform::CreateDirectories(Platform::ResolvePath(path));
    return Layer::Crt::IsNativeDirectory(NativePath(path));
}

bool CFileSystem::CreateDirectoryInsideRootDirs(const std::string& path)
{
    return IsInSearchDirectories(path) && CreateDirectory(path);
}

bool CFileSystem::DeleteFile(const std::string& path)
{
    return Platform::DeleteFile(path);
}

bool CFileSystem::DeleteFile(const std::string& directory, const std::string& name)
{
    return DeleteFile(directory + name);
}

bool CFileSystem::DeleteDirectory(const std::string& path)
{
    return Platform::DeleteDirectory(Platform::ResolvePath(path), true);
}

bool CFileSystem::ClearDirectory(const std::string& path)
{
    return Platform::DeleteDirectory(Platform::ResolvePath(path), false);
}

bool CFileSystem::RenameFile(const std::string& oldPath, const std::string& newPath)
{
    return Layer::Crt::RenameNative(NativePath(oldPath), NativePath(newPath));
}

void CFileSystem::EraseEntriesOf(const std::vector<std::shared_ptr<CPackageLoader>>& loaders)
{
    for (SFileEntry* entry = m_index.First(); entry != m_index.End();)
    {
        SFileEntry* next = entry->next;
        const bool served =
            std::any_of(loaders.begin(), loaders.end(),
                        [entry](const auto& loader) { return loader.get() == entry->package; });
        if (served)
            m_index.Erase(*entry);
        entry = next;
    }
}

bool CFileSystem::UnloadPackage(const std::string& directory)
{
    auto found = m_packages.find(directory);
    if (found == m_packages.end())
        return false;
    // Streams already open keep their loader; the index must not hand out its entries any more.
    EraseEntriesOf(found->second);
    m_packages.erase(found);
    return true;
}

bool CFileSystem::DeletePackage(const std::string& directory)
{
    const bool loaded = UnloadPackage(directory);
    DeleteFile(PackageFile(directory));
    return loaded;
}

bool CFileSystem::CopyPackage(const std::string& sourceDirectory, const std::string& destinationDirectory)
{
    return CopyFile(PackageFile(sourceDirectory), PackageFile(destinationDirectory));
}

bool CFileSystem::MovePackage(const std::string& sourceDirectory, const std::string& destinationDirectory)
{
    UnloadPackage(sourceDirectory);
    return RenameFile(PackageFile(sourceDirectory), PackageFile(destinationDirectory));
}

bool CFileSystem::CreatePackages(const std::string& languages, bool base, bool highResolution,
                                 bool lowResolution)
{
    std::vector<std::string> packageLanguages = m_languages;
    if (!languages.empty())
        Util::Split(languages, packageLanguages, ",", true, false);

    const bool lores = lowResolution && m_lowResolution;
    const bool hires = highResolution && !m_lowResolution;
    std::vector<std::string> directories;
    for (const std::string& root : m_rootPaths)
    {
        if (base)
            directories.push_back(root);
        if (lores)
            directories.push_back(root + "_lores");
        if (hires)
            directories.push_back(root + "_hires");
    }
    for (const std::string& language : packageLanguages)
    {
        for (const std::string& root : m_rootPaths)
        {
            if (base)
                directories.push_back(root + "_" + language);
            if (lores)
                directories.push_back(root + "_lores_" + language);
            if (hires)
                directories.push_back(root + "_hires_" + language);
        }
    }
    for (const std::string& directory : directories)
    {
        CPackageCreator creator;
        creator.Create(directory);
    }
    return true;
}

std::shared_ptr<IPackageFactory> CFileSystem::CreatePackage(const std::string& directory,
                                                            const std::string& outputDirectory)
{
    return std::make_shared<CPackageCreator>(directory, outputDirectory);
}

} // namespace Talon
