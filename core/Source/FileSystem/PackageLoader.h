#pragma once

#include "platform/Source/IO/Stream.h"
#include "platform/Source/Threads/CriticalSection.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Talon
{

class CFileIndex;
struct SFileEntry;

/// One loaded package: opens the file, optionally verifies it, and indexes its entries. The
/// file system owns its loaders through shared pointers; every packaged stream shares the
/// ownership, so a stream stays readable after its package is unloaded or the index rebuilt.
class CPackageLoader : public std::enable_shared_from_this<CPackageLoader>
{
public:
    /// The directory path the package stands for; every '/' becomes '\\'.
    explicit CPackageLoader(const std::string& path);
    CPackageLoader(const CPackageLoader&) = delete;
    CPackageLoader& operator=(const CPackageLoader&) = delete;

    /// Opens path + ".lom", verifies it when asked, and adds every entry to the index.
    bool TryToLoadPackage(CFileIndex& index, bool verify);
    /// A stream over the packaged file behind the entry (which must be one of this loader's);
    /// empty for an entry without a package.
    static std::shared_ptr<IStream> OpenFile(const SFileEntry* entry);
    /// The check of the package format over an open package; leaves the stream at 0.
    static bool VerifyPackageStream(IStream& stream);

    const std::string& GetPath() const { return m_path; }

private:
    friend class CPackageFileStream;

    void AddToFileMapHeader(CFileIndex& index, uint8_t* record, bool indexWasNotEmpty);

    std::string m_path;
    std::shared_ptr<IStream> m_packageStream;
    CriticalSection m_lock;
};

/// The read stream of one packaged file: reads its bytes out of the shared package file under
/// the package's lock and unscrambles them. It copies what it needs of the index entry, so a
/// rebuild of the index cannot pull the entry from under it.
class CPackageFileStream final : public BaseStream
{
public:
    CPackageFileStream(std::shared_ptr<CPackageLoader> package, const SFileEntry& entry);

    void Close() override;
    uint32_t Read(void* buffer, uint32_t count) override;
    bool Seek(int32_t offset, int origin) override;
    uint32_t GetPosition() override;
    bool CanRead() override;
    bool CanSeek() override;
    uint32_t GetLength() override;
    const char* GetName() override;

private:
    /// Empty once closed.
    std::shared_ptr<CPackageLoader> m_package;
    std::string m_name;
    uint32_t m_offset = 0;
    uint32_t m_size = 0;
    uint32_t m_position = 0;
};

} // namespace Talon
