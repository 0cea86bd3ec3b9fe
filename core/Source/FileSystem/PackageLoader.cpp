#include "core/Source/FileSystem/PackageLoader.h"

#include "core/Source/FileSystem/FileIndex.h"
#include "core/Source/FileSystem/PackageFormat.h"
#include "core/Source/StringHelpers.h"
#include "platform/Source/File/FileStream.h"
#include "platform/Source/Utilities/ByteOrder.h"
#include "platform/Source/Utilities/Log.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Talon
{

namespace
{

constexpr uint32_t kVerifyChunkSize = 16384;
constexpr uint32_t kReadPieceSize = 262144;

bool ReadExactly(IStream& stream, void* buffer, uint32_t count)
{
    return stream.Read(buffer, count) == count;
}

void Unscramble(uint8_t* bytes, size_t count)
{
    if (IsPackageProtectionOn())
        ScramblePackageBytes(bytes, count);
}

bool Refuse(const std::string& path, const std::string& reason)
{
    TL_LOG_ERROR(0, "Package is damaged: %s: %s", path.c_str(), reason.c_str());
    return false;
}

/// Checks one unscrambled entry record against the file it came from.
bool CheckRecord(const uint8_t* record, uint32_t number, uint32_t dataEnd, const std::string& path)
{
    if (std::memchr(record, 0, kPackageNameSize) == nullptr)
        return Refuse(path, FormatString("the name of entry %u has no terminating zero", number));
    const char* name = reinterpret_cast<const char*>(record);
    if (*name == '\0')
        return Refuse(path, FormatString("entry %u has no name", number));
    const uint64_t end = uint64_t{LoadLittleEndian<uint32_t>(record + kPackageEntryOffsetField)} +
                         LoadLittleEndian<uint32_t>(record + kPackageEntrySizeField);
    if (end > dataEnd)
        return Refuse(path,
                      FormatString("the data of entry %u (%s) ends at byte %llu, past the end of the file",
                                   number, name, static_cast<unsigned long long>(end)));
    return true;
}

/// The N records that follow the header back to back.
bool ReadTableRecords(IStream& stream, uint32_t count, uint32_t dataEnd, const std::string& path,
                      std::vector<uint8_t>& r_records)
{
    const uint64_t tableEnd = kPackageHeaderSize + uint64_t{count} * kPackageEntrySize;
    if (tableEnd > dataEnd)
        return Refuse(path, FormatString("its header announces %u entries, more than the file holds", count));
    r_records.resize(static_cast<size_t>(count) * kPackageEntrySize);
    if (!ReadExactly(stream, r_records.data(), static_cast<uint32_t>(r_records.size())))
        return Refuse(path, "its entry table cannot be read");
    Unscramble(r_records.data(), r_records.size());
    for (uint32_t number = 0; number < count; ++number)
    {
        if (!CheckRecord(r_records.data() + size_t{number} * kPackageEntrySize, number, dataEnd, path))
            return false;
    }
    return true;
}

/// Pairs of one record and its data, up to the trailer.
bool ReadStreamRecords(IStream& stream, uint32_t dataEnd, const std::string& path,
                       std::vector<uint8_t>& r_records)
{
    uint64_t position = kPackageHeaderSize;
    for (uint32_t number = 0; position < dataEnd; ++number)
    {
        if (dataEnd - position < kPackageEntrySize)
            return Refuse(path, FormatString("entry %u is cut off by the end of the file", number));
        const size_t at = r_records.size();
        r_records.resize(at + kPackageEntrySize);
        uint8_t* record = r_records.data() + at;
        if (!stream.Seek(static_cast<int32_t>(position), SeekBegin) ||
            !ReadExactly(stream, record, kPackageEntrySize))
            return Refuse(path, FormatString("entry %u cannot be read", number));
        Unscramble(record, kPackageEntrySize);
        if (!CheckRecord(record, number, dataEnd, path))
            return false;
        position += kPackageEntrySize + uint64_t{LoadLittleEndian<uint32_t>(record + kPackageEntrySizeField)};
        if (position > dataEnd)
            return Refuse(path,
                          FormatString("the data behind entry %u runs past the end of the file", number));
    }
    return true;
}

/// Every entry record of the package, unscrambled and checked, or false (logged) when any part
/// of the table is damaged: a broken table yields nothing at all.
bool ReadEntryRecords(IStream& stream, const std::string& path, std::vector<uint8_t>& r_records)
{
    const uint32_t fileSize = stream.GetLength();
    if (fileSize > kLargestPackage)
        return Refuse(path, "the file is larger than 2 GiB");
    if (fileSize < kPackageHeaderSize + kPackageTrailerSize)
        return Refuse(path,
                      FormatString("the file holds %u bytes, too few for its header and trailer", fileSize));
    uint8_t header[kPackageHeaderSize];
    if (!stream.Seek(0, SeekBegin) || !ReadExactly(stream, header, kPackageHeaderSize))
        return Refuse(path, "its header cannot be read");
    Unscramble(header, kPackageHeaderSize);

    const uint32_t dataEnd = fileSize - kPackageTrailerSize;
    const uint32_t count = LoadLittleEndian<uint32_t>(header + kPackageCountField);
    return count > 0 ? ReadTableRecords(stream, count, dataEnd, path, r_records)
                     : ReadStreamRecords(stream, dataEnd, path, r_records);
}

} // namespace

CPackageLoader::CPackageLoader(const std::string& path) : m_path(path)
{
    std::replace(m_path.begin(), m_path.end(), '/', '\\');
}

bool CPackageLoader::TryToLoadPackage(CFileIndex& index, bool verify)
{
    m_packageStream.reset();
    // The stored path keeps '\\' as separator; the file is opened with '/', since the platform
    // path joining reads a leading '\\' as absolute but drops that root.
    std::string fileName = m_path + "." + kPackageExtensionText;
    std::replace(fileName.begin(), fileName.end(), '\\', '/');
    std::shared_ptr<IStream> stream = FileStream::OpenRead(fileName);
    if (stream == nullptr)
    {
        TL_LOG_ERROR(0, "Failed to open package: %s", m_path.c_str());
        return false;
    }
    if (verify && !VerifyPackageStream(*stream))
    {
        TL_LOG_ERROR(0, "Package is corrupted: %s", m_path.c_str());
        return false;
    }

    const bool indexWasNotEmpty = index.Count() > 0;
    std::vector<uint8_t> records;
    if (!ReadEntryRecords(*stream, m_path, records))
        return false;
    m_packageStream = std::move(stream);
    for (size_t at = 0; at < records.size(); at += kPackageEntrySize)
        AddToFileMapHeader(index, records.data() + at, indexWasNotEmpty);
    return true;
}

void CPackageLoader::AddToFileMapHeader(CFileIndex& index, uint8_t* record, bool indexWasNotEmpty)
{
    // The record comes unscrambled and checked: its name is terminated and its data lies inside
    // the file.
    const char* name = reinterpret_cast<const char*>(record);
    const uint32_t offset = LoadLittleEndian<uint32_t>(record + kPackageEntryOffsetField);
    const uint32_t size = LoadLittleEndian<uint32_t>(record + kPackageEntrySizeField);
    if (indexWasNotEmpty)
    {
        if (SFileEntry* existing = index.Find(name))
        {
            TL_LOG_WARNING(0, "File '%s' already exist in package '%s'", name, m_path.c_str());
            index.Overwrite(*existing, name, size, this, offset);
            return;
        }
    }
    index.Insert(name, size, this, offset);
}

std::shared_ptr<IStream> CPackageLoader::OpenFile(const SFileEntry* entry)
{
    if (entry == nullptr || entry->package == nullptr)
        return nullptr;
    // Only a loader owned by a shared pointer can be kept alive by its streams.
    std::shared_ptr<CPackageLoader> package = entry->package->weak_from_this().lock();
    if (package == nullptr || package->m_packageStream == nullptr)
        return nullptr;
    return std::make_shared<CPackageFileStream>(std::move(package), *entry);
}

bool CPackageLoader::VerifyPackageStream(IStream& stream)
{
    const uint32_t size = stream.GetLength();
    uint8_t trailer[kPackageTrailerSize];
    const bool trailerRead = size >= kPackageTrailerSize && size <= kLargestPackage &&
                             stream.Seek(static_cast<int32_t>(size - kPackageTrailerSize), SeekBegin) &&
                             ReadExactly(stream, trailer, kPackageTrailerSize);
    if (!trailerRead)
    {
        stream.Seek(0, SeekBegin);
        return false;
    }
    const uint32_t storedCheck = LoadLittleEndian<uint32_t>(trailer);
    const uint32_t storedStart = LoadLittleEndian<uint32_t>(trailer + 4);
    if (!IsPackageProtectionOn())
    {
        stream.Seek(0, SeekBegin);
        return storedCheck == kPackagePlaceholderCheck && storedStart == kPackagePlaceholderStart;
    }

    SPackageCheck check;
    check.Reset(storedStart);
    std::vector<uint8_t> chunk(kVerifyChunkSize);
    bool complete = stream.Seek(0, SeekBegin);
    for (uint32_t remaining = size - kPackageTrailerSize; complete && remaining > 0;)
    {
        const uint32_t count = std::min(remaining, kVerifyChunkSize);
        complete = ReadExactly(stream, chunk.data(), count);
        check.Feed(chunk.data(), count);
        remaining -= count;
    }
    stream.Seek(0, SeekBegin);
    return complete && check.accumulator == storedCheck;
}

CPackageFileStream::CPackageFileStream(std::shared_ptr<CPackageLoader> package, const SFileEntry& entry)
    : m_package(std::move(package)), m_name(entry.name != nullptr ? entry.name : ""), m_offset(entry.offset),
      m_size(entry.size)
{
}

void CPackageFileStream::Close()
{
    m_package.reset();
    m_name.clear();
    m_position = 0;
}

uint32_t CPackageFileStream::Read(void* buffer, uint32_t count)
{
    if (m_package == nullptr || m_package->m_packageStream == nullptr)
        return 0;
    ScopedLock lock(m_package->m_lock);
    IStream& file = *m_package->m_packageStream;
    const uint32_t start = m_offset + m_position;
    if (file.GetPosition() != start && !file.Seek(static_cast<int32_t>(start), SeekBegin))
        return 0;

    const uint32_t total = std::min(count, m_size - m_position);
    auto* bytes = static_cast<uint8_t*>(buffer);
    for (uint32_t done = 0; done < total;)
    {
        const uint32_t delivered = file.Read(bytes + done, std::min(total - done, kReadPieceSize));
        if (delivered == 0)
        {
            TL_LOG_ERROR(0, "Failed to read from %s stream.", GetName());
            return 0;
        }
        Unscramble(bytes + done, delivered);
        done += delivered;
    }
    m_position += total;
    return total;
}

bool CPackageFileStream::Seek(int32_t offset, int origin)
{
    if (m_package == nullptr)
        return false;
    int64_t base = 0;
    switch (origin)
    {
    case SeekBegin:
        break;
    case SeekCurrent:
        base = m_position;
        break;
    case SeekEnd:
        base = m_size;
        break;
    default:
        return false;
    }
    const int64_t target = base + offset;
    if (target < 0 || target > m_size)
        return false;
    m_position = static_cast<uint32_t>(target);
    return true;
}

uint32_t CPackageFileStream::GetPosition()
{
    return m_position;
}

bool CPackageFileStream::CanRead()
{
    return true;
}

bool CPackageFileStream::CanSeek()
{
    return true;
}

uint32_t CPackageFileStream::GetLength()
{
    return m_package != nullptr ? m_size : 0;
}

const char* CPackageFileStream::GetName()
{
    return m_name.c_str();
}

} // namespace Talon
