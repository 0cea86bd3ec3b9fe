#pragma once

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

} // namespace Talon
