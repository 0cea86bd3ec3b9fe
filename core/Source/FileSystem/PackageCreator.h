#pragma once

#include "core/Source/FileSystem/PackageFormat.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Talon
{

class IStream;
class CLoomAtlasManager;
class CResourceInformationManager;

/// A package built by adding files one at a time (the stream layout).
class IPackageFactory
{
public:
    IPackageFactory() = default;
    IPackageFactory(const IPackageFactory&) = delete;
    IPackageFactory& operator=(const IPackageFactory&) = delete;
    virtual ~IPackageFactory() = default;

    virtual bool AddFile(const std::shared_ptr<IStream>& source) = 0;
    virtual bool SavePackage() = 0;
};

/// One file scheduled for a package built from a directory.
struct CPackageFileInfo
{
    std::string sourcePath;
    /// The entry exactly as it will be written, before scrambling.
    uint8_t entry[kPackageEntrySize] = {};
    std::shared_ptr<IStream> sourceStream;
};

/// Writes packages: a whole directory tree in the table layout (Create), or file by file in the
/// stream layout (the directory constructor with AddFile and SavePackage).
class CPackageCreator final : public IPackageFactory
{
public:
    CPackageCreator();
    /// Opens outputDirectory + directory + ".lom" and writes the header of the stream layout.
    CPackageCreator(const std::string& directory, const std::string& outputDirectory);

    bool AddFile(const std::shared_ptr<IStream>& source) override;
    bool SavePackage() override;

    /// Packs the tree under the directory into directory + ".lom".
    bool Create(const std::string& directory);
    /// Whether the target device needs the file.
    static bool CanAddToPackage(const std::string& name, CLoomAtlasManager* atlasManager,
                                CResourceInformationManager* resourceInformation);

private:
    std::vector<std::shared_ptr<CPackageFileInfo>> m_files;
    SPackageCheck m_check;
    std::shared_ptr<IStream> m_packageStream;
};

} // namespace Talon
