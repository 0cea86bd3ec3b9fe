#pragma once

#include "platform/Source/IO/MemoryStream.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Talon::Testing
{

/// A stream that cannot seek, like a pipe or a package entry: it hands out its bytes front to back,
/// keeps what is written up to a capacity, and records the size of every read request.
class SequentialStream : public BaseStream
{
public:
    explicit SequentialStream(std::string source = {}) : m_source(std::move(source)) {}

    uint32_t Read(void* buffer, uint32_t count) override
    {
        requests.push_back(count);
        const uint32_t available =
            std::min<uint32_t>(count, static_cast<uint32_t>(m_source.size()) - m_position);
        std::memcpy(buffer, m_source.data() + m_position, available);
        m_position += available;
        return available;
    }

    uint32_t Write(const void* buffer, uint32_t count) override
    {
        const uint32_t accepted = std::min<uint32_t>(count, capacity - static_cast<uint32_t>(written.size()));
        written.append(static_cast<const char*>(buffer), accepted);
        return accepted;
    }

    bool CanRead() override { return alwaysReadable || m_position < m_source.size(); }
    bool CanWrite() override { return writable; }
    uint32_t GetPosition() override { return m_position; }
    uint32_t GetLength() override { return static_cast<uint32_t>(m_source.size()); }
    const char* GetName() override { return "sequential"; }

    std::vector<uint32_t> requests;
    std::string written;
    uint32_t capacity = UINT32_MAX;
    bool writable = true;
    /// As a file or package stream, which answers CanRead true up to the end and beyond.
    bool alwaysReadable = false;

private:
    std::string m_source;
    uint32_t m_position = 0;
};

/// A growable memory stream that counts its Close calls and can be told to refuse seeks.
class ObservedMemoryStream : public MemoryStream
{
public:
    explicit ObservedMemoryStream(const std::string& bytes = {}, const char* name = "observed")
    {
        Initialize(const_cast<char*>(bytes.data()), static_cast<uint32_t>(bytes.size()), true, true, name);
    }

    void Close() override { ++closeCount; }

    bool Seek(int32_t offset, int origin) override
    {
        if (seeksAllowed == 0)
            return false;
        --seeksAllowed;
        return MemoryStream::Seek(offset, origin);
    }

    int closeCount = 0;
    int seeksAllowed = INT32_MAX;
};

/// A memory stream over its own growable copy of the bytes, standing at their start.
inline std::shared_ptr<IStream> StreamOver(std::string_view bytes, const char* name = "source",
                                           bool writable = false)
{
    return MemoryStream::CreateFromBuffer(const_cast<char*>(bytes.data()),
                                          static_cast<uint32_t>(bytes.size()), writable, true, name);
}

inline std::shared_ptr<IStream> StreamOver(const std::vector<uint8_t>& bytes, const char* name = "source",
                                           bool writable = false)
{
    return StreamOver(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), name,
                      writable);
}

inline std::string Contents(IStream& stream)
{
    const uint8_t* data = stream.GetData();
    return data == nullptr ? std::string()
                           : std::string(reinterpret_cast<const char*>(data), stream.GetLength());
}

} // namespace Talon::Testing
