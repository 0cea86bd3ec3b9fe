#pragma once

#include "platform/Source/IO/MemoryStream.h"
#include "platform/Source/IO/Stream.h"
#include "platform/Source/IO/StreamReader.h"
#include "platform/Source/IO/StreamWriter.h"
#include "platform/Source/Utilities/LoomGuid.h"
#include "support/Guids.h"
#include "support/LittleEndian.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Talon::Testing
{

/// The bytes a save routine writes through a stream writer.
template <class Save> std::vector<uint8_t> SavedBytes(Save save)
{
    const std::shared_ptr<IStream> stream = MemoryStream::CreateEmpty("chunk");
    const std::shared_ptr<IStreamWriter> writer = StreamWriter::Create(stream);
    save(*writer);
    const uint8_t* data = stream->GetData();
    return std::vector<uint8_t>(data, data + stream->GetLength());
}

/// A reader over a copy of the bytes; the stream tells where reading stopped.
struct ByteReader
{
    explicit ByteReader(std::vector<uint8_t> bytes)
        : stream(
              MemoryStream::CreateFromBuffer(bytes.data(), static_cast<uint32_t>(bytes.size()), false, true)),
          reader(StreamReader::Create(stream))
    {
    }

    uint32_t Position() const { return stream->GetPosition(); }

    std::shared_ptr<IStream> stream;
    std::shared_ptr<IStreamReader> reader;
};

/// A string as the stream writer stores it: a 32-bit length, then the characters.
inline void AppendText(std::vector<uint8_t>& bytes, const std::string& text)
{
    const auto length = static_cast<uint32_t>(text.size());
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<uint8_t>(length >> shift));
    bytes.insert(bytes.end(), text.begin(), text.end());
}

/// The 20 bytes of an identifier as the stream writer stores them.
inline void AppendGuid(std::vector<uint8_t>& bytes, const LOOM_GUID& guid)
{
    AppendLe32(bytes, guid.Data1);
    AppendLe16(bytes, guid.Data2);
    AppendLe16(bytes, guid.Data3);
    bytes.insert(bytes.end(), guid.Data4, guid.Data4 + 8);
    AppendLe32(bytes, guid.copyWord);
}

/// A chunk with the given header and body; the size is the real one unless given.
inline std::vector<uint8_t> Chunk(uint8_t id, uint8_t version, const std::vector<uint8_t>& body,
                                  uint32_t size = 0)
{
    std::vector<uint8_t> bytes = {id, version};
    AppendLe32(bytes, size != 0 ? size : static_cast<uint32_t>(body.size() + 6));
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

/// The body of a stored call of CFnTarget's Ping on the object of seed 1.
inline std::vector<uint8_t> PingBody()
{
    std::vector<uint8_t> body = {0};
    AppendText(body, "0.void Ping()");
    AppendText(body, "CFnTarget");
    AppendGuid(body, MakeGuid(1));
    return body;
}

} // namespace Talon::Testing
