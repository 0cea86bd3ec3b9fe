#include "core/Source/XMLParser/HelperFileBuffer.h"

#include "platform/Source/IO/Stream.h"
#include "platform/Source/IO/StreamReader.h"
#include "platform/Source/Utilities/Log.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <new>

namespace Talon
{

namespace
{

/// The first block read; a longer stream is read into blocks twice as large each time.
constexpr uint32_t kFirstBlockSize = 1u << 20;

} // namespace

bool HelperFileBuffer::OpenFile(const std::shared_ptr<IStreamReader>& reader, uint32_t size)
{
    Close();
    if (!reader)
        return false;
    const std::shared_ptr<IStream> stream = reader->GetStream();
    if (!stream)
        return false;

    const uint32_t length = stream->GetLength();
    const uint32_t position = stream->GetPosition();
    const uint32_t available = length > position ? length - position : 0;
    if (size == 0)
        size = available;
    if (size == 0)
        return false;

    // A size asked beyond the end of the stream is refused below as a short read. The block
    // grows only as bytes arrive, so neither a damaged size nor a stream that claims more than it
    // holds can make it ask for gigabytes.
    const uint32_t target = std::min(size, available);
    uint32_t capacity = std::min(target, kFirstBlockSize);
    uint32_t count = 0;
    for (;;)
    {
        std::unique_ptr<char[]> block(new (std::nothrow) char[capacity]);
        if (!block)
        {
            TL_LOG_ERROR(0, "Can't allocate %i bytes, fail", static_cast<int>(capacity));
            Close();
            return false;
        }
        if (count > 0)
            std::memcpy(block.get(), m_storage.get(), count);
        m_storage = std::move(block);
        if (capacity > count)
            count += stream->Read(m_storage.get() + count, capacity - count);
        if (count < capacity || capacity == target)
            break;
        capacity = capacity <= target / 2 ? capacity * 2 : target;
    }
    if (count != size)
    {
        TL_LOG_ERROR(0, "Size of read buffer not match. Stream read %i bytes, should be %i",
                     static_cast<int>(count), static_cast<int>(size));
        Close();
        return false;
    }
    m_begin = m_storage.get();
    m_end = m_begin + count;
    m_cur = m_begin;
    m_last = m_begin;
    m_fileName = stream->GetName();
    return true;
}

void HelperFileBuffer::Close()
{
    m_storage.reset();
    m_fileName.clear();
    m_begin = nullptr;
    m_end = nullptr;
    m_cur = nullptr;
    m_last = nullptr;
}

bool HelperFileBuffer::GetChar(char& r_c)
{
    if (m_cur >= m_end)
    {
        m_cur = m_end;
        return false;
    }
    m_last = m_cur;
    r_c = *m_cur++;
    return true;
}

void HelperFileBuffer::UngetChar()
{
    m_cur = m_last;
}

void HelperFileBuffer::ReplaceLastChar(char c)
{
    if (m_cur > m_begin && IsInBuffer(m_cur - 1))
        m_cur[-1] = c;
}

bool HelperFileBuffer::SkipUntil(char c)
{
    char read = 0;
    while (GetChar(read))
    {
        if (read == c)
            return true;
    }
    return false;
}

bool HelperFileBuffer::SkipUntilString(const char* s, size_t n)
{
    // The bytes just read are compared in place, so overlapping starts ("--->" for "-->") are
    // found too; only bytes read by this call count.
    if (n == 0)
        return true;
    const char* const start = m_cur;
    char read = 0;
    while (GetChar(read))
    {
        if (static_cast<size_t>(m_cur - start) >= n && std::memcmp(m_cur - n, s, n) == 0)
            return true;
    }
    return false;
}

bool HelperFileBuffer::SkipWhitespace(char& r_c)
{
    char read = 0;
    while (GetChar(read))
    {
        if (static_cast<unsigned char>(read) > 32)
        {
            r_c = read;
            return true;
        }
    }
    return false;
}

bool HelperFileBuffer::IsInBuffer(const char* p) const
{
    // std::less orders pointers into unrelated blocks too, where the built-in comparison does not.
    const std::less<const char*> before;
    return p != nullptr && m_begin != nullptr && !before(p, m_begin) && before(p, m_end);
}

int HelperFileBuffer::GetLineNumber() const
{
    if (m_begin == nullptr)
        return 1;
    return 1 + static_cast<int>(
                   std::count(static_cast<const char*>(m_begin), static_cast<const char*>(m_cur), '\n'));
}

} // namespace Talon
