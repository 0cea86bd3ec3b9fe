#pragma once

#include "platform/Source/File/FileInterface.h"
#include "platform/Source/File/FileTypes.h"

#include <cstdio>
#include <string>

namespace Talon
{

/// A file over a buffered C stream: the runtime buffers the many small reads of the typed
/// readers. Opened for read-write, reads start at the beginning and every write goes to the end.
class FileBufferedStdC : public FileInterface
{
public:
    FileBufferedStdC() = default;
    ~FileBufferedStdC() override;

    /// Opens the file ("rb", "wb", "ab+" positioned at the start, "ab"); false when it cannot be
    /// opened or the mode is unknown (logged).
    bool Initialize(const std::string& utf8Path, FileOpenMode mode);

    int Close() override;
    bool SetLength(uint32_t length) override;
    uint32_t GetLength() override;
    bool IsEndOfFile() override;
    bool Seek(int32_t offset, int origin) override;
    int32_t Tell() override;
    int ReadByte() override;
    int WriteByte(int value) override;
    uint32_t Read(void* buffer, uint32_t count) override;
    uint32_t Write(const void* buffer, uint32_t count) override;

private:
    enum class Direction
    {
        None,
        Reading,
        Writing,
    };

    void TurnTo(Direction direction);

    std::FILE* m_file = nullptr;
    Direction m_direction = Direction::None;
};

} // namespace Talon
