#pragma once

#include "platform/Source/File/FileHandle.h"
#include "platform/Source/File/FileTypes.h"
#include "platform/Source/IO/Stream.h"

#include <string>

namespace Talon
{

/// An open file presented as a stream, so that readers, writers and loaders treat files exactly as
/// memory. The path may begin with a scheme ("data:", "assets:" ...). Once closed, the stream
/// never reopens its file and answers like an empty one.
class FileStream : public BaseStream
{
public:
    /// Null when the file cannot be opened.
    static std::shared_ptr<IStream> Open(const std::string& path, FileOpenMode mode,
                                         FileLocation defaultLocation = FileLocationDefault,
                                         FileKind kind = FileKindDefault);
    static std::shared_ptr<IStream> OpenRead(const std::string& path,
                                             FileLocation defaultLocation = FileLocationDefault,
                                             FileKind kind = FileKindDefault);
    static std::shared_ptr<IStream> OpenWrite(const std::string& path,
                                              FileLocation defaultLocation = FileLocationDefault,
                                              FileKind kind = FileKindDefault);

    void Close() override;
    uint32_t Read(void* buffer, uint32_t count) override;
    /// 0 once the file is closed: a failure never reads as a byte count.
    uint32_t Write(const void* buffer, uint32_t count) override;
    int ReadByte() override;
    int WriteByte(int value) override;
    bool Seek(int32_t offset, int origin) override;
    uint32_t GetPosition() override;
    /// By the open mode: read and read-write may read; write, read-write and append may write.
    bool CanRead() override;
    bool CanWrite() override;
    bool CanSeek() override;
    bool SetLength(uint32_t length) override;
    uint32_t GetLength() override;
    /// The path as the caller gave it, scheme included.
    const char* GetName() override;

private:
    FileStream() = default;

    std::string m_name;
    FileHandle m_handle;
};

/// Whether the file opens for reading (a directory does not); the file is closed again at once.
bool FileExists(const std::string& path, FileLocation defaultLocation = FileLocationDefault);

} // namespace Talon
