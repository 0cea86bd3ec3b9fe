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

/// Reads typed values from one IStream in the layout IStreamWriter writes. Every operation returns
/// the number of bytes it read; a typed read stores into the caller's variable only the bytes that
/// arrived. Only the string reads log their own failures. Not copyable; used by one thread at a
/// time, like its stream.
class IStreamReader
{
public:
    IStreamReader() = default;
    IStreamReader(const IStreamReader&) = delete;
    IStreamReader& operator=(const IStreamReader&) = delete;

    /// Closes the stream first when the reader was made with close-on-destroy.
    virtual ~IStreamReader() = default;

    virtual std::shared_ptr<IStreamReader> GetSharedThis() = 0;
    virtual std::shared_ptr<IStream> GetStream() = 0;
    virtual void Close() = 0;

    /// A 32-bit length, then that many characters.
    virtual uint32_t Read(std::string& r_text) = 0;
    virtual uint32_t Read(LOOM_GUID& r_guid) = 0;
    virtual uint32_t Read(bool& r_value) = 0;
    virtual uint32_t Read(int64_t& r_value) = 0;
    virtual uint32_t Read(float& r_value) = 0;
    virtual uint32_t Read(uint8_t& r_value) = 0;
    virtual uint32_t Read(uint16_t& r_value) = 0;
    virtual uint32_t Read(int& r_value) = 0;
    virtual uint32_t Read(uint32_t& r_value) = 0;
    virtual uint32_t Read(char& r_value) = 0;
    /// Raw bytes.
    virtual uint32_t Read(void* buffer, uint32_t count) = 0;
    /// A packed unsigned length, then that many characters.
    virtual uint32_t ReadPacked(std::string& r_text) = 0;
    /// Everything up to the end of the stream.
    virtual std::string ReadToEnd() = 0;
    /// The number of bytes skipped, less than count when the data ends first.
    virtual uint32_t Skip(uint32_t count) = 0;
    /// True when the stream's CanRead is false.
    virtual bool IsEndOfStream() = 0;
};

extern template class StreamHolder<IStreamReader>;

/// Implements every read as one call of the stream's Read; nothing is buffered here.
class BaseStreamReader : public StreamHolder<IStreamReader>
{
public:
    uint32_t Read(std::string& r_text) override;
    uint32_t Read(LOOM_GUID& r_guid) override;
    uint32_t Read(bool& r_value) override;
    uint32_t Read(int64_t& r_value) override;
    uint32_t Read(float& r_value) override;
    uint32_t Read(uint8_t& r_value) override;
    uint32_t Read(uint16_t& r_value) override;
    uint32_t Read(int& r_value) override;
    uint32_t Read(uint32_t& r_value) override;
    uint32_t Read(char& r_value) override;
    uint32_t Read(void* buffer, uint32_t count) override;
    uint32_t ReadPacked(std::string& r_text) override;
    std::string ReadToEnd() override;
    uint32_t Skip(uint32_t count) override;
    bool IsEndOfStream() override;

protected:
    BaseStreamReader() = default;

private:
    /// Replaces r_text with the next length characters; returns how many arrived.
    uint32_t DoReadString(std::string& r_text, uint32_t length);
};

class StreamReader : public BaseStreamReader
{
public:
    /// Null when stream is null. With closeOnDestroy the stream is closed when the reader goes,
    /// even if others still hold it.
    static std::shared_ptr<IStreamReader> Create(const std::shared_ptr<IStream>& stream,
                                                 bool closeOnDestroy = false);
    /// A reader over the opened file that closes it when the reader goes; null when the file does
    /// not open.
    static std::shared_ptr<IStreamReader> OpenFile(const std::string& path, FileOpenMode mode = FileModeRead,
                                                   FileLocation defaultLocation = FileLocationDefault,
                                                   FileKind kind = FileKindDefault);

protected:
    StreamReader() = default;
};

} // namespace Talon
