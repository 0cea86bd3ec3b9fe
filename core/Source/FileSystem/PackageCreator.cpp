#include "core/Source/FileSystem/PackageCreator.h"

#include "core/Source/DeviceTypeInfo.h"
#include "core/Source/FileSystem/FileSystemIterator.h"
#include "core/Source/FileSystem/IFileSystem.h"
#include "core/Source/ILoom.h"
#include "core/Source/LoomEnums.h"
#include "core/Source/LoomModule.h"
#include "core/Source/StringHelpers.h"
#include "layer/crt/Rand.h"
#include "platform/Source/File/FileStream.h"
#include "platform/Source/IO/MemoryStream.h"
#include "platform/Source/IO/StreamReader.h"
#include "platform/Source/Profiler/Profiler.h"
#include "platform/Source/Utilities/ByteOrder.h"
#include "platform/Source/Utilities/Log.h"

#include <cstring>
#include <initializer_list>

namespace Talon
{

namespace
{

constexpr const char* kPackageVersionText = "1.0";
constexpr const char* kPackageDescription = "Paczka danych LOOM";
constexpr size_t kHeaderVersionField = 4;
constexpr size_t kHeaderDescriptionField = 12;
constexpr size_t kLongestEntryName = kPackageNameSize - 1;

constexpr const char* kGroupFileStart = "<Group name";
constexpr uint32_t kGroupFileStartSize = 11;

std::string BareName(const std::string& path)
{
    const size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

void FillHeader(uint8_t* r_header, uint32_t count)
{
    std::memset(r_header, 0, kPackageHeaderSize);
    std::memcpy(r_header, kPackageExtensionText, std::strlen(kPackageExtensionText));
    std::memcpy(r_header + kHeaderVersionField, kPackageVersionText, std::strlen(kPackageVersionText));
    StoreLittleEndian<uint32_t>(r_header + kPackageCountField, count);
    std::memcpy(r_header + kHeaderDescriptionField, kPackageDescription, std::strlen(kPackageDescription));
}

/// False (logged) for a name the entry cannot hold: the reader would refuse the whole package.
bool FillEntry(uint8_t* r_entry, const std::string& name, uint32_t offset, uint32_t size)
{
    if (name.empty() || name.size() > kLongestEntryName)
    {
        TL_LOG_ERROR(0, "Cannot put a file named '%s' into a package: a name has 1 to %zu characters",
                     name.c_str(), kLongestEntryName);
        return false;
    }
    std::memset(r_entry, 0, kPackageEntrySize);
    std::memcpy(r_entry, name.data(), name.size());
    StoreLittleEndian<uint32_t>(r_entry + kPackageEntryOffsetField, offset);
    StoreLittleEndian<uint32_t>(r_entry + kPackageEntrySizeField, size);
    return true;
}

void StartCheck(SPackageCheck& r_check)
{
    r_check.Reset(IsPackageProtectionOn() ? static_cast<uint32_t>(Layer::Crt::Rand()) % kPackageKeySize : 0);
}

/// Header and entries: scrambled, fed to the check, written.
bool WriteBlock(IStream& package, SPackageCheck& r_check, uint8_t* bytes, uint32_t count)
{
    if (IsPackageProtectionOn())
    {
        ScramblePackageBytes(bytes, count);
        r_check.Feed(bytes, count);
    }
    return package.Write(bytes, count) == count;
}

/// A file's data, handled in one piece: the bytes are scrambled in place, so they must be a copy.
bool WriteData(IStream& package, SPackageCheck& r_check, IStream& data)
{
    uint8_t* bytes = data.GetData();
    const uint32_t length = data.GetLength();
    if (length == 0)
        return true;
    if (IsPackageProtectionOn())
    {
        Profiler::PushQuery("Encrypt and Hash");
        ScramblePackageBytes(bytes, length);
        r_check.Feed(bytes, length);
        Profiler::PopQuery("Encrypt and Hash");
    }
    return package.Write(bytes, length) == length;
}

/// The rest of the source as a memory stream of the creator's own. A source in memory is copied
/// too: scrambling must never touch the caller's bytes.
std::shared_ptr<IStream> LoadSource(const std::shared_ptr<IStream>& sourceStream,
                                    const std::string& sourcePath)
{
    std::shared_ptr<IStream> source =
        sourceStream != nullptr ? sourceStream : FileStream::OpenRead(sourcePath);
    if (source == nullptr)
    {
        TL_LOG_ERROR(0, "Cannot open %s to put it into a package", sourcePath.c_str());
        return nullptr;
    }
    if (uint8_t* data = source->GetData())
        return MemoryStream::CreateFromBuffer(data, source->GetLength(), true, true, source->GetName());
    std::shared_ptr<IStream> copy = MemoryStream::CreateEmpty(source->GetName());
    if (!source->CopyTo(copy) || !copy->Seek(0, SeekBegin))
        return nullptr;
    return copy;
}

/// The data offsets of the table layout: the files follow the table back to back, in list order.
/// False when the package would outgrow what the reader accepts.
bool AssignTableOffsets(const std::vector<std::shared_ptr<CPackageFileInfo>>& files)
{
    uint64_t offset = kPackageHeaderSize + uint64_t{files.size()} * kPackageEntrySize;
    for (const std::shared_ptr<CPackageFileInfo>& file : files)
    {
        if (offset > kLargestPackage)
            return false;
        StoreLittleEndian<uint32_t>(file->entry + kPackageEntryOffsetField, static_cast<uint32_t>(offset));
        offset += LoadLittleEndian<uint32_t>(file->entry + kPackageEntrySizeField);
    }
    return offset <= kLargestPackage;
}

/// Header, entries and data of the table layout; the trailer is left to the caller.
bool WriteTableLayout(IStream& package, SPackageCheck& r_check,
                      const std::vector<std::shared_ptr<CPackageFileInfo>>& files)
{
    uint8_t block[kPackageHeaderSize];
    FillHeader(block, static_cast<uint32_t>(files.size()));
    if (!WriteBlock(package, r_check, block, kPackageHeaderSize))
        return false;
    for (const std::shared_ptr<CPackageFileInfo>& file : files)
    {
        // The info keeps its entry as it was before scrambling.
        std::memcpy(block, file->entry, kPackageEntrySize);
        if (!WriteBlock(package, r_check, block, kPackageEntrySize))
            return false;
    }
    for (const std::shared_ptr<CPackageFileInfo>& file : files)
    {
        const std::shared_ptr<IStream> data = LoadSource(file->sourceStream, file->sourcePath);
        if (data == nullptr)
            return false;
        // The offsets are written already: a file that changed its size would shift every later one.
        if (data->GetLength() != LoadLittleEndian<uint32_t>(file->entry + kPackageEntrySizeField))
        {
            TL_LOG_ERROR(0, "%s changed its size while its package was written", file->sourcePath.c_str());
            return false;
        }
        if (!WriteData(package, r_check, *data))
            return false;
    }
    return true;
}

/// The check value and its start, or the placeholders when protection is off; neither scrambled
/// nor checked.
bool WriteTrailer(IStream& package, const SPackageCheck& check)
{
    const bool protectionOn = IsPackageProtectionOn();
    uint8_t trailer[kPackageTrailerSize];
    StoreLittleEndian<uint32_t>(trailer, protectionOn ? check.accumulator : kPackagePlaceholderCheck);
    StoreLittleEndian<uint32_t>(trailer + 4, protectionOn ? check.startPosition : kPackagePlaceholderStart);
    return package.Write(trailer, kPackageTrailerSize) == kPackageTrailerSize;
}

/// A failure leaves what was written so far on disk.
bool WriteTablePackage(const std::string& path, SPackageCheck& r_check,
                       const std::vector<std::shared_ptr<CPackageFileInfo>>& files)
{
    if (!AssignTableOffsets(files))
    {
        TL_LOG_ERROR(0, "Package %s would grow past 2 GiB", path.c_str());
        return false;
    }
    const std::shared_ptr<IStream> package = FileStream::OpenWrite(path);
    if (package == nullptr)
        return false;
    StartCheck(r_check);
    return WriteTableLayout(*package, r_check, files) && WriteTrailer(*package, r_check);
}

bool IsInAtlas(const std::string&, CLoomAtlasManager*)
{
    // The atlas manager does not exist yet: with none, no image is packed into an atlas.
    return false;
}

bool IsListed(const std::string&, CResourceInformationManager*)
{
    // The resource information manager does not exist yet: with none, every file counts as used.
    return true;
}

bool FileExists(const std::shared_ptr<IFileSystem>& fileSystem, const std::string& name)
{
    return fileSystem != nullptr && fileSystem->FileExists(name);
}

/// Group files are build settings, which the game never reads.
bool IsGroupFile(const std::shared_ptr<IFileSystem>& fileSystem, const std::string& name)
{
    const std::shared_ptr<IStreamReader> reader =
        fileSystem != nullptr ? fileSystem->ReadStream(name) : nullptr;
    if (reader == nullptr)
    {
        TL_LOG_WARNING(0, "PackageCreator: can not open file: %s", name.c_str());
        return false;
    }
    char start[kGroupFileStartSize];
    return reader->Read(start, kGroupFileStartSize) == kGroupFileStartSize &&
           std::memcmp(start, kGroupFileStart, kGroupFileStartSize) == 0;
}

bool IsOneOf(const std::string& extension, std::initializer_list<const char*> extensions)
{
    for (const char* candidate : extensions)
    {
        if (extension == candidate)
            return true;
    }
    return false;
}

/// Font textures exist once per texture format; each device kind loads only its own.
bool IsFontTextureTaken(const std::string& extension, int32_t deviceKind)
{
    if (extension == "pvr")
        return deviceKind == EPlatform::IOS || deviceKind == EPlatform::Android;
    if (extension == "pkm")
        return deviceKind == EPlatform::Android;
    return deviceKind != EPlatform::IOS;
}

struct SDevice
{
    int32_t kind = EPlatform::Unknown;
    std::string name;
    std::shared_ptr<IFileSystem> fileSystem;
};

SDevice CurrentDevice()
{
    SDevice device;
    ILoom* loom = CurrentLoom();
    if (loom == nullptr)
        return device;
    device.kind = loom->GetPlatformKind();
    if (const std::shared_ptr<IDeviceTypeInfo> info = loom->GetDeviceTypeInfo())
        device.name = info->GetName();
    device.fileSystem = loom->GetFileSystem();
    return device;
}

/// The sounds, scenes, projects and videos: the rules after the images.
bool IsOtherFileTaken(const std::string& name, const std::string& base, const std::string& extension,
                      CResourceInformationManager* resourceInformation)
{
    const SDevice device = CurrentDevice();
    const bool usesCaf =
        device.kind == EPlatform::IOS || device.name == "kindle_fire" || device.name == "metro";
    if (extension == "snd" || (extension == "caf" && usesCaf) || (extension == "wav" && !usesCaf) ||
        (extension == "ogg" && device.kind != EPlatform::IOS) || extension == "talonmovie")
        return IsListed(name, resourceInformation);
    if (IsOneOf(extension, {"loombin", "loomimage", "taloneffect", "loomfont", "lipbcha", "lipbtex",
                            "loombinproj", "talonatlas"}))
        return true;
    if (extension == "loom_effect")
        return !FileExists(device.fileSystem, base + ".taloneffect");
    if (extension == "loomproject")
        return !FileExists(device.fileSystem,
                           name.substr(0, name.size() - std::strlen("project")) + "binproj");
    if (extension == "ogv")
        return IsListed(name, resourceInformation) && !FileExists(device.fileSystem, base + ".webm");
    if (extension == "webm")
    {
        std::string stem = base;
        const size_t alpha = stem.rfind("_alpha");
        if (alpha != std::string::npos)
            stem.erase(alpha);
        return IsListed(stem + ".ogv", resourceInformation) || IsListed(stem + ".webm", resourceInformation);
    }
    if (extension == "xml")
        return !IsGroupFile(device.fileSystem, name);
    return false;
}

} // namespace

CPackageCreator::CPackageCreator()
{
    m_check.Reset(0);
}

CPackageCreator::CPackageCreator(const std::string& directory, const std::string& outputDirectory)
{
    m_check.Reset(0);
    m_packageStream = FileStream::OpenWrite(outputDirectory + directory + "." + kPackageExtensionText);
    if (m_packageStream == nullptr)
        return;
    StartCheck(m_check);
    uint8_t header[kPackageHeaderSize];
    FillHeader(header, 0);
    if (!WriteBlock(*m_packageStream, m_check, header, kPackageHeaderSize))
    {
        TL_LOG_ERROR(0, "Failed to write the header of package %s", m_packageStream->GetName());
        m_packageStream.reset();
    }
}

bool CPackageCreator::AddFile(const std::shared_ptr<IStream>& source)
{
    if (m_packageStream == nullptr || source == nullptr)
        return false;
    const std::string name = BareName(source->GetName());
    const std::shared_ptr<IStream> data = LoadSource(source, source->GetName());
    if (data == nullptr)
        return false;
    // The entry gives the size of what is packed, read from the source's position on.
    const uint64_t offset = uint64_t{m_packageStream->GetLength()} + kPackageEntrySize;
    const uint32_t size = data->GetLength();
    if (offset + size > kLargestPackage)
    {
        TL_LOG_ERROR(0, "Package %s cannot take %s: it would grow past 2 GiB", m_packageStream->GetName(),
                     name.c_str());
        return false;
    }
    uint8_t entry[kPackageEntrySize];
    if (!FillEntry(entry, name, static_cast<uint32_t>(offset), size))
        return false;
    if (!WriteBlock(*m_packageStream, m_check, entry, kPackageEntrySize))
        return false;
    return WriteData(*m_packageStream, m_check, *data);
}

bool CPackageCreator::SavePackage()
{
    if (m_packageStream == nullptr)
    {
        TL_LOG_ERROR(0, "Null package stream!");
        return false;
    }
    const bool written = WriteTrailer(*m_packageStream, m_check);
    m_packageStream->Close();
    m_packageStream.reset();
    return written;
}

bool CPackageCreator::Create(const std::string& directory)
{
    if (directory.empty())
        return false;
    ILoom* loom = CurrentLoom();
    const std::shared_ptr<CLoomAtlasManager> atlasManager =
        loom != nullptr ? loom->GetAtlasManager() : nullptr;
    const std::shared_ptr<CResourceInformationManager> resourceInformation =
        loom != nullptr ? loom->GetResourceInformationManager() : nullptr;

    m_files.clear();
    std::vector<std::string> folders{directory};
    for (size_t at = 0; at < folders.size(); ++at)
    {
        const std::string folder = folders[at];
        CFileSystemIterator iterator(folder, true);
        SFileSystemEntry found;
        while (iterator.FindNextEntry(found))
        {
            if (found.isDirectory)
            {
                if (!IsExcludedDirectoryName(found.name))
                    folders.push_back(folder + "/" + found.name);
                continue;
            }
            if (found.size == 0 ||
                !CanAddToPackage(found.name, atlasManager.get(), resourceInformation.get()))
                continue;
            auto info = std::make_shared<CPackageFileInfo>();
            info->sourcePath = folder + "/" + found.name;
            if (FillEntry(info->entry, found.name, 0, found.size))
                m_files.push_back(std::move(info));
        }
    }
    if (m_files.empty())
        return true;

    if (!WriteTablePackage(directory + "." + kPackageExtensionText, m_check, m_files))
    {
        TL_LOG_ERROR(0, "Package for root directory %s was not created", directory.c_str());
        return false;
    }
    TL_LOG_INFO(0, "Package for root directory %s was created correctly", directory.c_str());
    return true;
}

bool CPackageCreator::CanAddToPackage(const std::string& name, CLoomAtlasManager* atlasManager,
                                      CResourceInformationManager* resourceInformation)
{
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return false;
    std::string extension = name.substr(dot + 1);
    ToLowerInPlace(extension);
    const std::string base = name.substr(0, dot);

    if (extension == "desc")
        return true;
    if (IsOneOf(extension, {"pvr", "dds", "pkm"}))
    {
        std::string lowerBase = base;
        ToLowerInPlace(lowerBase);
        return lowerBase.find("font_") == std::string::npos ||
               IsFontTextureTaken(extension, CurrentDevice().kind);
    }
    if (IsOneOf(extension, {"png", "jpg", "bmp"}))
        return !IsInAtlas(name, atlasManager) && IsListed(name, resourceInformation);
    return IsOtherFileTaken(name, base, extension, resourceInformation);
}

} // namespace Talon
