#pragma once

#include "platform/Source/Utilities/NonCopyable.h"

#include <cstdint>
#include <memory>

namespace Talon
{

/// Seek origins, numbered as stored streams and callers pass them.
enum SeekOrigin : int
{
    SeekBegin = 0,
    SeekCurrent = 1,
    SeekEnd = 2,
};

/// The one byte stream under every file, package entry and memory buffer. Shared through
/// std::shared_ptr; used by one thread at a time. Sizes, counts and positions are unsigned 32-bit,
/// seek offsets signed 32-bit, as the stored formats are.
class IStream : public NonCopyable
{
public:
    virtual ~IStream() = default;

    /// The whole content when the stream lives in memory, else null.
    virtual uint8_t* GetData() = 0;
    virtual void Close() = 0;
    /// The number of bytes delivered: fewer at the end or on an error.
    virtual uint32_t Read(void* buffer, uint32_t count) = 0;
    virtual uint32_t Write(const void* buffer, uint32_t count) = 0;
    /// The next byte as 0-255, or -1.
    virtual int ReadByte() = 0;
    /// Writes the low 8 bits of the value.
    virtual int WriteByte(int value) = 0;
    /// Origin 0 from the start, 1 from the position, 2 from the end; any other origin fails.
    virtual bool Seek(int32_t offset, int origin) = 0;
    virtual uint32_t GetPosition() = 0;
    /// Memory streams: bytes remain. File streams: opened for reading. Package entries: always.
    virtual bool CanRead() = 0;
    virtual bool CanWrite() = 0;
    virtual bool CanSeek() = 0;
    virtual bool SetLength(uint32_t length) = 0;
    virtual uint32_t GetLength() = 0;
    virtual bool IsEndOfStream() = 0;
    /// Names the stream in messages; never null.
    virtual const char* GetName() = 0;
    /// Copies from the position to the end into the target.
    virtual bool CopyTo(const std::shared_ptr<IStream>& target) = 0;
    /// Copies exactly count bytes from the position into the target.
    virtual bool CopyFragmentTo(const std::shared_ptr<IStream>& target, uint32_t count) = 0;
};

/// Gives every operation a harmless default, so a concrete stream overrides only what it
/// supports, and implements the two copies once for every pair of stream classes.
class BaseStream : public IStream
{
public:
    uint8_t* GetData() override;
    void Close() override;
    uint32_t Read(void* buffer, uint32_t count) override;
    uint32_t Write(const void* buffer, uint32_t count) override;
    int ReadByte() override;
    int WriteByte(int value) override;
    bool Seek(int32_t offset, int origin) override;
    uint32_t GetPosition() override;
    bool CanRead() override;
    bool CanWrite() override;
    bool CanSeek() override;
    bool SetLength(uint32_t length) override;
    uint32_t GetLength() override;
    bool IsEndOfStream() override;
    const char* GetName() override;
    bool CopyTo(const std::shared_ptr<IStream>& target) override;
    bool CopyFragmentTo(const std::shared_ptr<IStream>& target, uint32_t count) override;
};

} // namespace Talon
