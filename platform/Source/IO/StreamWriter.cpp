#include "platform/Source/IO/StreamWriter.h"

#include "platform/Source/IO/Stream.h"
#include "platform/Source/Utilities/ByteOrder.h"
#include "platform/Source/Utilities/Encoding.h"
#include "platform/Source/Utilities/Log.h"
#include "platform/Source/Utilities/LoomGuid.h"

#include <bit>
#include <cstring>

namespace Talon
{

namespace
{

class StreamWriterImpl final : public StreamWriter
{
public:
    StreamWriterImpl() = default;
    ~StreamWriterImpl() override = default;
};

constexpr size_t kGuidSize = 20;

template <typename T> uint32_t WriteLittleEndian(IStream& stream, T value)
{
    uint8_t bytes[sizeof(T)];
    StoreLittleEndian(bytes, value);
    return stream.Write(bytes, sizeof(T));
}

} // namespace

uint32_t BaseStreamWriter::Write(const std::string& text)
{
    const uint32_t length = static_cast<uint32_t>(text.size());
    const uint32_t lengthCount = Write(length);
    if (lengthCount < sizeof(length))
    {
        TL_LOG_ERROR(0, "Failed to write string length to %s stream.", m_stream->GetName());
        return lengthCount;
    }
    const uint32_t textCount = m_stream->Write(text.data(), length);
    if (textCount != length)
        TL_LOG_ERROR(0, "Failed to write string to %s stream.", m_stream->GetName());
    return lengthCount + textCount;
}

uint32_t BaseStreamWriter::Write(const LOOM_GUID& guid)
{
    uint8_t bytes[kGuidSize];
    uint8_t* out = StoreLittleEndian(bytes, guid.Data1);
    out = StoreLittleEndian(out, guid.Data2);
    out = StoreLittleEndian(out, guid.Data3);
    std::memcpy(out, guid.Data4, sizeof(guid.Data4));
    StoreLittleEndian(out + sizeof(guid.Data4), guid.copyWord);
    return m_stream->Write(bytes, kGuidSize);
}

uint32_t BaseStreamWriter::Write(bool value)
{
    const uint8_t byte = value ? 1 : 0;
    return m_stream->Write(&byte, 1);
}

uint32_t BaseStreamWriter::Write(int64_t value)
{
    return WriteLittleEndian(*m_stream, value);
}

uint32_t BaseStreamWriter::Write(float value)
{
    return WriteLittleEndian(*m_stream, std::bit_cast<uint32_t>(value));
}

uint32_t BaseStreamWriter::Write(uint8_t value)
{
    return m_stream->Write(&value, 1);
}

uint32_t BaseStreamWriter::Write(uint16_t value)
{
    return WriteLittleEndian(*m_stream, value);
}

uint32_t BaseStreamWriter::Write(int value)
{
    return WriteLittleEndian(*m_stream, static_cast<int32_t>(value));
}

uint32_t BaseStreamWriter::Write(uint32_t value)
{
    return WriteLittleEndian(*m_stream, value);
}

uint32_t BaseStreamWriter::Write(char value)
{
    return m_stream->Write(&value, 1);
}

uint32_t BaseStreamWriter::Write(const void* buffer, uint32_t count)
{
    return m_stream->Write(buffer, count);
}

uint32_t BaseStreamWriter::WritePacked(const std::string& text)
{
    const uint32_t length = static_cast<uint32_t>(text.size());
    uint8_t packed[Util::kMaxPackedUIntSize];
    const size_t packedLength = Util::EncodePackedUInt(length, packed, 0);
    uint32_t count = m_stream->Write(packed, static_cast<uint32_t>(packedLength));
    if (length > 0)
        count += m_stream->Write(text.data(), length);
    return count;
}

uint32_t BaseStreamWriter::WriteRaw(const char* text)
{
    return m_stream->Write(text, static_cast<uint32_t>(std::strlen(text)));
}

uint32_t BaseStreamWriter::WriteRaw(const std::string& text)
{
    return m_stream->Write(text.data(), static_cast<uint32_t>(text.size()));
}

uint32_t BaseStreamWriter::WriteAtPos(const void* buffer, uint32_t count, uint32_t position)
{
    const char* name = m_stream->GetName();
    if (!m_stream->CanSeek())
    {
        TL_LOG_ERROR(0, "%s: Failed to write at position. Stream is not seekable.", name);
        return 0;
    }
    const uint32_t previous = m_stream->GetPosition();
    if (!m_stream->Seek(static_cast<int32_t>(position), SeekBegin))
    {
        TL_LOG_ERROR(0, "%s: Failed to write at position. Seek failed.", name);
        return 0;
    }
    const uint32_t written = m_stream->Write(buffer, count);
    if (!m_stream->Seek(static_cast<int32_t>(previous), SeekBegin))
        TL_LOG_ERROR(0, "%s: Failed to restore previous write position.", name);
    return written;
}

std::shared_ptr<IStreamWriter> StreamWriter::Create(const std::shared_ptr<IStream>& stream,
                                                    bool closeOnDestroy)
{
    return CreateOver<StreamWriterImpl>(stream, closeOnDestroy);
}

std::shared_ptr<IStreamWriter> StreamWriter::OpenFile(const std::string& path, FileOpenMode mode,
                                                      FileLocation defaultLocation, FileKind kind)
{
    return OpenFileAs<StreamWriterImpl>(path, mode, defaultLocation, kind);
}

} // namespace Talon
