#include "platform/Source/File/FileHandle.h"

#include "platform/Source/File/FileBufferedStdC.h"
#include "platform/Source/File/FileUnbufferedStdC.h"
#include "platform/Source/Platform/Platform.h"
#include "platform/Source/Utilities/StringUtils.h"

namespace Talon
{

namespace
{

struct SchemeLocation
{
    const char* scheme;
    FileLocation location;
};

// Compared in this order, exactly and with the colon.
constexpr SchemeLocation kSchemes[] = {
    {"program_data:", FileLocationData}, {"data:", FileLocationData},   {"cache:", FileLocationCache},
    {"assets:", FileLocationAssets},     {"res:", FileLocationAssets},  {"sdcard:", FileLocationSdcard},
    {"media:", FileLocationMedia},       {"cloud:", FileLocationCloud},
};

// A scheme needs two characters before its colon, so that a drive letter is none.
constexpr size_t kShortestScheme = 2;

template <typename File> std::shared_ptr<FileInterface> OpenFile(const std::string& path, FileOpenMode mode)
{
    auto file = std::make_shared<File>();
    if (!file->Initialize(path, mode))
        return nullptr;
    return file;
}

} // namespace

bool FileHandle::Open(const std::string& path, FileOpenMode mode, FileLocation defaultLocation, FileKind kind)
{
    if (path.empty())
        return false;

    std::string scheme;
    std::string rest;
    SplitScheme(path, scheme, rest);
    FileLocation location = ResolveScheme(scheme, defaultLocation);
    if (location == FileLocationAssets)
        location = FileLocationDefault;
    const std::string fullPath = MakeFullPath(rest, location);

    const FileKind usedKind = kind == FileKindDefault ? FileKindBuffered : kind;
    std::shared_ptr<FileInterface> file = usedKind == FileKindBuffered
                                              ? OpenFile<FileBufferedStdC>(fullPath, mode)
                                              : OpenFile<FileUnbufferedStdC>(fullPath, mode);
    if (file == nullptr)
        return false;

    m_file = std::move(file);
    m_mode = mode;
    m_kind = usedKind;
    m_location = location;
    return true;
}

bool FileHandle::IsOpen() const
{
    return m_file != nullptr;
}

int FileHandle::Close()
{
    if (m_file == nullptr)
        return 0;
    const int result = m_file->Close();
    m_file.reset();
    return result;
}

uint32_t FileHandle::Read(void* buffer, uint32_t count)
{
    return m_file != nullptr ? m_file->Read(buffer, count) : 0;
}

uint32_t FileHandle::GetLength()
{
    return m_file != nullptr ? m_file->GetLength() : 0;
}

int FileHandle::WriteByte(int value)
{
    return m_file != nullptr ? m_file->WriteByte(value) : -1;
}

bool FileHandle::IsEndOfFile()
{
    return m_file != nullptr && m_file->IsEndOfFile();
}

FileInterface* FileHandle::GetFile() const
{
    return m_file.get();
}

FileOpenMode FileHandle::GetMode() const
{
    return m_mode;
}

FileKind FileHandle::GetKind() const
{
    return m_kind;
}

FileLocation FileHandle::GetLocation() const
{
    return m_location;
}

void FileHandle::SplitScheme(const std::string& path, std::string& r_scheme, std::string& r_rest)
{
    const size_t colon = path.find(':');
    if (colon == std::string::npos || colon < kShortestScheme)
    {
        r_scheme.clear();
        r_rest = path;
        return;
    }
    r_scheme = path.substr(0, colon + 1);
    r_rest = path.substr(colon + 1);
}

FileLocation FileHandle::ResolveScheme(const std::string& scheme, FileLocation defaultLocation)
{
    for (const SchemeLocation& known : kSchemes)
    {
        if (scheme == known.scheme)
            return known.location;
    }
    return defaultLocation;
}

std::string FileHandle::MakeFullPath(const std::string& rest, FileLocation location)
{
    const std::u16string base =
        location == FileLocationData ? Platform::GetAppDataFolder() : Platform::GetModuleDirectory();
    // A ".." that climbs above the first part leaves the joined text as it is; it is used all
    // the same.
    std::string fullPath;
    Platform::CombinePath(fullPath, Util::ToString(base), rest);
    return fullPath;
}

std::vector<std::string> SplitPathParts(const std::string& path)
{
    std::vector<std::string> parts;
    Util::Split(path, parts, "/", false, true);
    // Split keeps the part after the last separator even when it is empty.
    if (!parts.empty() && parts.back().empty())
        parts.pop_back();
    return parts;
}

} // namespace Talon
