#include "platform/Source/IO/StreamReader.h"

#include "platform/Source/IO/Stream.h"
#include "platform/Source/Utilities/ByteOrder.h"
#include "platform/Source/Utilities/Encoding.h"
#include "platform/Source/Utilities/Log.h"
#include "platform/Source/Utilities/LoomGuid.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace Talon
{

namespace
{

class StreamReaderImpl final : public StreamReader
{
public:
    StreamReaderImpl() = default;
    ~StreamReaderImpl() override = default;
};

constexpr uint32_t kGuidSize = 20;
constexpr uint32_t kStringPieceSize = 1024;
constexpr uint32_t kSkipPieceSize = 4096;
// A stream that cannot tell how much it still holds gets no more than this reserved for an
// announced length; the string grows as the bytes actually arrive.
constexpr uint32_t kBlindReserve = 4096;

// The first byte, then as many more as it announces; an invalid first byte announces the most.
static_assert(Util::kInvalidPackedUIntLength >= Util::kMaxPackedUIntSize);

/// Replaces the low `available` bytes of the value (least significant first) and keeps the rest,
/// so a short read changes only what arrived.
template <typename T> void MergeLittleEndian(T& r_value, const uint8_t* bytes, uint32_t available)
{
    uint8_t merged[sizeof(T)];
    StoreLittleEndian(merged, r_value);
    std::memcpy(merged, bytes, std::min<uint32_t>(available, sizeof(T)));
    r_value = LoadLittleEndian<T>(merged);
}

template <typename T> uint32_t ReadLittleEndian(IStream& stream, T& r_value)
{
    uint8_t bytes[sizeof(T)];
    const uint32_t count = stream.Read(bytes, sizeof(T));
    MergeLittleEndian(r_value, bytes, count);
    return count;
}

/// What is left of total past offset; 0 when offset is beyond it.
uint32_t Remaining(uint32_t total, uint32_t offset)
{
    return total > offset ? total - offset : 0;
}

} // namespace

uint32_t BaseStreamReader::Read(std::string& r_text)
{
    uint32_t length = 0;
    const uint32_t lengthCount = Read(length);
    if (lengthCount < sizeof(length))
    {
        r_text.clear();
        TL_LOG_ERROR(0, "Failed to read string length from %s stream.", m_stream->GetName());
        return lengthCount;
    }
    return lengthCount + DoReadString(r_text, length);
}

uint32_t BaseStreamReader::Read(LOOM_GUID& r_guid)
{
    uint8_t bytes[kGuidSize];
    const uint32_t count = m_stream->Read(bytes, kGuidSize);
    MergeLittleEndian(r_guid.Data1, bytes, count);
    MergeLittleEndian(r_guid.Data2, bytes + 4, Remaining(count, 4));
    MergeLittleEndian(r_guid.Data3, bytes + 6, Remaining(count, 6));
    std::memcpy(r_guid.Data4, bytes + 8, std::min<uint32_t>(sizeof(r_guid.Data4), Remaining(count, 8)));
    MergeLittleEndian(r_guid.copyWord, bytes + 16, Remaining(count, 16));
    return count;
}

uint32_t BaseStreamReader::Read(bool& r_value)
{
    // Through a byte: a stored value other than 0 or 1 must not land in a bool as it is.
    uint8_t byte = 0;
    const uint32_t count = m_stream->Read(&byte, 1);
    if (count == 1)
        r_value = byte != 0;
    return count;
}

uint32_t BaseStreamReader::Read(int64_t& r_value)
{
    return ReadLittleEndian(*m_stream, r_value);
}

uint32_t BaseStreamReader::Read(float& r_value)
{
    uint32_t bits = std::bit_cast<uint32_t>(r_value);
    const uint32_t count = ReadLittleEndian(*m_stream, bits);
    r_value = std::bit_cast<float>(bits);
    return count;
}

uint32_t BaseStreamReader::Read(uint8_t& r_value)
{
    return m_stream->Read(&r_value, 1);
}

uint32_t BaseStreamReader::Read(uint16_t& r_value)
{
    return ReadLittleEndian(*m_stream, r_value);
}

uint32_t BaseStreamReader::Read(int& r_value)
{
    static_assert(sizeof(int) == 4, "stored ints are 32-bit");
    return ReadLittleEndian(*m_stream, r_value);
}

uint32_t BaseStreamReader::Read(uint32_t& r_value)
{
    return ReadLittleEndian(*m_stream, r_value);
}

uint32_t BaseStreamReader::Read(char& r_value)
{
    return m_stream->Read(&r_value, 1);
}

uint32_t BaseStreamReader::Read(void* buffer, uint32_t count)
{
    return m_stream->Read(buffer, count);
}

uint32_t BaseStreamReader::ReadPacked(std::string& r_text)
{
    uint8_t packed[Util::kInvalidPackedUIntLength] = {};
    uint32_t count = m_stream->Read(packed, 1);
    const size_t packedLength = Util::GetPackedUIntLength(packed[0]);
    if (packedLength > 1)
        count += m_stream->Read(packed + 1, static_cast<uint32_t>(packedLength - 1));
    uint32_t length = 0;
    Util::DecodePackedUIntWithLength(length, packedLength, packed);
    return count + DoReadString(r_text, length);
}

std::string BaseStreamReader::ReadToEnd()
{
    std::string text;
    char buffer[kStringPieceSize];
    for (;;)
    {
        const uint32_t count = m_stream->Read(buffer, kStringPieceSize);
        if (count == 0)
            return text;
        text.append(buffer, count);
    }
}

uint32_t BaseStreamReader::Skip(uint32_t count)
{
    if (m_stream->CanSeek())
    {
        // One seek offset cannot express more; no stream the engine reads comes near 2 GB.
        if (count > static_cast<uint32_t>(std::numeric_limits<int32_t>::max()))
            return 0;
        return m_stream->Seek(static_cast<int32_t>(count), SeekCurrent) ? count : 0;
    }
    uint8_t buffer[kSkipPieceSize];
    uint32_t skipped = 0;
    while (skipped < count)
    {
        const uint32_t read = m_stream->Read(buffer, std::min(count - skipped, kSkipPieceSize));
        if (read == 0)
            return skipped;
        skipped += read;
    }
    return count;
}

bool BaseStreamReader::IsEndOfStream()
{
    return !m_stream->CanRead();
}

uint32_t BaseStreamReader::DoReadString(std::string& r_text, uint32_t length)
{
    r_text.clear();
    if (length == 0)
        return 0;

    // A damaged length must not turn into a huge allocation: reserve no more than can arrive.
    uint32_t reserve = std::min(length, kBlindReserve);
    if (m_stream->CanSeek())
        reserve = std::min(length, Remaining(m_stream->GetLength(), m_stream->GetPosition()));
    r_text.reserve(reserve);

    char buffer[kStringPieceSize];
    uint32_t received = 0;
    while (received < length)
    {
        const uint32_t count = m_stream->Read(buffer, std::min(length - received, kStringPieceSize));
        if (count == 0)
        {
            TL_LOG_ERROR(0, "Failed to read string from %s stream.", m_stream->GetName());
            return received;
        }
        r_text.append(buffer, count);
        received += count;
    }
    return length;
}

std::shared_ptr<IStreamReader> StreamReader::Create(const std::shared_ptr<IStream>& stream,
                                                    bool closeOnDestroy)
{
    return CreateOver<StreamReaderImpl>(stream, closeOnDestroy);
}

std::shared_ptr<IStreamReader> StreamReader::OpenFile(const std::string& path, FileOpenMode mode,
                                                      FileLocation defaultLocation, FileKind kind)
{
    return OpenFileAs<StreamReaderImpl>(path, mode, defaultLocation, kind);
}

} // namespace Talon
