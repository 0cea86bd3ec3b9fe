#include "platform/Source/IO/MemoryStream.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace Talon
{

namespace
{

class MemoryStreamImpl final : public MemoryStream
{
public:
    MemoryStreamImpl() = default;
    ~MemoryStreamImpl() override = default;
};

std::shared_ptr<IStream> MakeMemoryStream(void* data, uint32_t size, bool writable, bool copy,
                                          const char* name)
{
    auto stream = std::make_shared<MemoryStreamImpl>();
    stream->Initialize(data, size, writable, copy, name);
    return stream;
}

} // namespace

std::shared_ptr<IStream> MemoryStream::CreateEmpty(const char* name)
{
    return MakeMemoryStream(nullptr, 0, true, false, name);
}

std::shared_ptr<IStream> MemoryStream::CreateWithSize(uint32_t size, bool writable, const char* name)
{
    return MakeMemoryStream(nullptr, size, writable, false, name);
}

std::shared_ptr<IStream> MemoryStream::CreateFromBuffer(void* data, uint32_t size, bool writable, bool copy,
                                                        const char* name)
{
    return MakeMemoryStream(data, size, writable, copy, name);
}

bool MemoryStream::Initialize(void* data, uint32_t size, bool writable, bool copy, const char* name)
{
    m_position = 0;
    m_length = size;
    if (data == nullptr || copy)
    {
        const uint8_t* bytes = static_cast<const uint8_t*>(data);
        if (bytes == nullptr)
            m_buffer.assign(size, 0);
        else
            m_buffer.assign(bytes, bytes + size);
        m_data = m_buffer.empty() ? nullptr : m_buffer.data();
        m_growable = true;
    }
    else
    {
        m_buffer.clear();
        m_data = static_cast<uint8_t*>(data);
        m_growable = false;
    }
    m_writable = writable;
    if (name != nullptr)
        m_name = name;
    return true;
}

uint8_t* MemoryStream::GetData()
{
    return m_data;
}

void MemoryStream::Close() {}

uint32_t MemoryStream::Read(void* buffer, uint32_t count)
{
    const uint32_t available = std::min(count, m_length - m_position);
    if (available == 0)
        return 0;
    std::memcpy(buffer, m_data + m_position, available);
    m_position += available;
    return available;
}

uint32_t MemoryStream::Write(const void* buffer, uint32_t count)
{
    if (count == 0)
        return 0;
    const uint64_t end = uint64_t{m_position} + count;
    if (end > m_length)
    {
        // Lengths are stored in 32 bits: even an owned buffer stops growing there.
        if (m_growable)
            ResizeOwned(static_cast<uint32_t>(std::min<uint64_t>(end, std::numeric_limits<uint32_t>::max())));
        count = m_length - m_position;
    }
    if (count == 0)
        return 0;
    std::memcpy(m_data + m_position, buffer, count);
    m_position += count;
    return count;
}

bool MemoryStream::Seek(int32_t offset, int origin)
{
    int64_t target = 0;
    switch (origin)
    {
    case SeekBegin:
        target = offset;
        break;
    case SeekCurrent:
        target = int64_t{m_position} + offset;
        break;
    case SeekEnd:
        target = int64_t{m_length} + offset;
        break;
    default:
        return false;
    }
    if (target < 0 || target > int64_t{m_length})
        return false;
    m_position = static_cast<uint32_t>(target);
    return true;
}

uint32_t MemoryStream::GetPosition()
{
    return m_position;
}

bool MemoryStream::CanRead()
{
    return m_position < m_length;
}

bool MemoryStream::CanWrite()
{
    return m_writable;
}

bool MemoryStream::CanSeek()
{
    return true;
}

bool MemoryStream::SetLength(uint32_t length)
{
    if (!m_growable)
        return false;
    ResizeOwned(length);
    m_position = std::min(m_position, length);
    return true;
}

uint32_t MemoryStream::GetLength()
{
    return m_length;
}

const char* MemoryStream::GetName()
{
    return m_name.c_str();
}

void MemoryStream::ResizeOwned(uint32_t length)
{
    // The vector grows its capacity geometrically, so a stream written in small pieces
    // reallocates only a logarithmic number of times.
    m_buffer.resize(length);
    m_data = m_buffer.empty() ? nullptr : m_buffer.data();
    m_length = length;
}

} // namespace Talon
