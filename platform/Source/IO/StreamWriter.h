#pragma once

#include "platform/Source/File/FileTypes.h"
#include "platform/Source/IO/StreamHolder.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Talon
{

class IStream;
struct LOOM_GUID;

/// Writes typed values onto one IStream: every value as its little-endian memory bytes, strings
/// with a 32-bit or a packed length. Every operation returns the number of bytes it wrote, so
/// callers can add up sizes and compare them with what they expected; only the string writes and
/// WriteAtPos log their own failures. Not copyable; used by one thread at a time, like its stream.
class IStreamWriter
{
public:
    IStreamWriter() = default;
    IStreamWriter(const IStreamWriter&) = delete;
    IStreamWriter& operator=(const IStreamWriter&) = delete;

    /// Closes the stream first when the writer was made with close-on-destroy.
    virtual ~IStreamWriter() = default;

    virtual std::shared_ptr<IStreamWriter> GetSharedThis() = 0;
    virtual std::shared_ptr<IStream> GetStream() = 0;
    virtual void Close() = 0;

    /// The length as 4 bytes, then the characters without terminator.
    virtual uint32_t Write(const std::string& text) = 0;
    /// A string literal would otherwise quietly pick the bool overload.
    uint32_t Write(const char* text) = delete;
    /// 20 bytes: the 16-byte system GUID, then the copy word.
    virtual uint32_t Write(const LOOM_GUID& guid) = 0;
    virtual uint32_t Write(bool value) = 0;
    virtual uint32_t Write(int64_t value) = 0;
    virtual uint32_t Write(float value) = 0;
    virtual uint32_t Write(uint8_t value) = 0;
    virtual uint32_t Write(uint16_t value) = 0;
    virtual uint32_t Write(int value) = 0;
    virtual uint32_t Write(uint32_t value) = 0;
    virtual uint32_t Write(char value) = 0;
    /// The bytes as they are.
    virtual uint32_t Write(const void* buffer, uint32_t count) = 0;
    /// The length as a packed unsigned integer, then the characters.
    virtual uint32_t WritePacked(const std::string& text) = 0;
    /// The characters only: no length, no terminator.
    virtual uint32_t WriteRaw(const char* text) = 0;
    virtual uint32_t WriteRaw(const std::string& text) = 0;
    /// Writes at an absolute position and seeks back to where the stream was; 0 when the stream
    /// cannot seek there.
    virtual uint32_t WriteAtPos(const void* buffer, uint32_t count, uint32_t position) = 0;
};

extern template class StreamHolder<IStreamWriter>;

/// Implements every write as one call of the stream's Write; nothing is buffered here.
class BaseStreamWriter : public StreamHolder<IStreamWriter>
{
public:
    using IStreamWriter::Write;
    uint32_t Write(const std::string& text) override;
    uint32_t Write(const LOOM_GUID& guid) override;
    uint32_t Write(bool value) override;
    uint32_t Write(int64_t value) override;
    uint32_t Write(float value) override;
    uint32_t Write(uint8_t value) override;
    uint32_t Write(uint16_t value) override;
    uint32_t Write(int value) override;
    uint32_t Write(uint32_t value) override;
    uint32_t Write(char value) override;
    uint32_t Write(const void* buffer, uint32_t count) override;
    uint32_t WritePacked(const std::string& text) override;
    uint32_t WriteRaw(const char* text) override;
    uint32_t WriteRaw(const std::string& text) override;
    uint32_t WriteAtPos(const void* buffer, uint32_t count, uint32_t position) override;

protected:
    BaseStreamWriter() = default;
};

class StreamWriter : public BaseStreamWriter
{
public:
    /// Null when stream is null. With closeOnDestroy the stream is closed when the writer goes,
    /// even if others still hold it.
    static std::shared_ptr<IStreamWriter> Create(const std::shared_ptr<IStream>& stream,
                                                 bool closeOnDestroy = false);
    /// A writer over the opened file that closes it when the writer goes; null when the file does
    /// not open.
    static std::shared_ptr<IStreamWriter> OpenFile(const std::string& path, FileOpenMode mode = FileModeWrite,
                                                   FileLocation defaultLocation = FileLocationDefault,
                                                   FileKind kind = FileKindDefault);

protected:
    StreamWriter() = default;
};

} // namespace Talon
