#pragma once

#include "platform/Source/Utilities/NonCopyable.h"

#include <cstdint>

namespace Talon
{

/// The smallest file object: what the file streams and the zip reader need of an open disk file.
/// Used by one thread at a time. Every operation on a closed file fails harmlessly.
class FileInterface : public NonCopyable
{
public:
    /// Closes the file when it is still open.
    virtual ~FileInterface() = default;

    /// The C runtime's close result (0 on success); the file is closed afterwards.
    virtual int Close() = 0;
    /// Not supported by the files of this engine: false.
    virtual bool SetLength(uint32_t length) = 0;
    /// The length of the file; the position stays where it was.
    virtual uint32_t GetLength() = 0;
    /// True once reading has reached the end of the file.
    virtual bool IsEndOfFile() = 0;
    /// Origin 0 from the start, 1 from the position, 2 from the end; the position may pass the end.
    virtual bool Seek(int32_t offset, int origin) = 0;
    /// The position, or -1 on an error.
    virtual int32_t Tell() = 0;
    /// The next byte as 0-255, or -1 at the end or on an error.
    virtual int ReadByte() = 0;
    /// Writes the low 8 bits; the byte on success, -1 on failure.
    virtual int WriteByte(int value) = 0;
    /// The number of bytes read.
    virtual uint32_t Read(void* buffer, uint32_t count) = 0;
    /// The number of bytes written.
    virtual uint32_t Write(const void* buffer, uint32_t count) = 0;
};

} // namespace Talon
