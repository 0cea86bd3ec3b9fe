#pragma once

#include "platform/Source/File/FileInterface.h"
#include "platform/Source/File/FileTypes.h"

#include <string>

namespace Talon
{

/// A file over a low-level descriptor: every call goes to the system. Opened for read-write,
/// writes land at the position; opened for appending, the file must exist.
class FileUnbufferedStdC : public FileInterface
{
public:
    FileUnbufferedStdC() = default;
    ~FileUnbufferedStdC() override;

    /// Opens the file; false when it cannot be opened or the mode is unknown (logged).
    bool Initialize(const std::string& utf8Path, FileOpenMode mode);

    /// Closing a closed file gives -1.
    int Close() override;
    bool SetLength(uint32_t length) override;
    uint32_t GetLength() override;
    bool IsEndOfFile() override;
    bool Seek(int32_t offset, int origin) override;
    int32_t Tell() override;
    int ReadByte() override;
    /// The value given (not only its low byte) on success.
    int WriteByte(int value) override;
    uint32_t Read(void* buffer, uint32_t count) override;
    uint32_t Write(const void* buffer, uint32_t count) override;

private:
    int m_descriptor = -1;
};

} // namespace Talon
