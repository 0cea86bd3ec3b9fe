#pragma once

#include "platform/Source/IO/Stream.h"
#include "platform/Source/IO/StreamReader.h"
#include "platform/Source/IO/StreamWriter.h"

#include <cstdint>

namespace Talon
{

/// The header the stored functions and triggers open their binary chunks with: an id byte, a
/// version byte and the 32-bit size of the whole chunk, header included.
struct SChunkHeader
{
    static constexpr uint32_t kSize = 6;

    uint8_t id = 0;
    uint8_t version = 0;
    uint32_t size = 0;

    /// The bytes consumed; kSize when the whole header arrived.
    uint32_t Read(IStreamReader& reader)
    {
        return reader.Read(id) + reader.Read(version) + reader.Read(size);
    }

    /// Writes the header with a size of 0 and answers where the chunk starts, for PatchSize.
    static uint32_t WritePlaceholder(IStreamWriter& writer, uint8_t id, uint8_t version, uint32_t& r_written)
    {
        const uint32_t chunkStart = writer.GetStream()->GetPosition();
        r_written += writer.Write(id) + writer.Write(version) + writer.Write(uint32_t{0});
        return chunkStart;
    }

    /// Writes the chunk's final size into its header, little endian.
    static void PatchSize(IStreamWriter& writer, uint32_t chunkStart, uint32_t size)
    {
        const uint8_t bytes[4] = {static_cast<uint8_t>(size), static_cast<uint8_t>(size >> 8),
                                  static_cast<uint8_t>(size >> 16), static_cast<uint8_t>(size >> 24)};
        writer.WriteAtPos(bytes, sizeof(bytes), chunkStart + 2);
    }

    /// Skips what the size says is left after consumed bytes; answers the bytes skipped, fewer
    /// when the data ends first.
    uint32_t SkipRest(IStreamReader& reader, uint32_t consumed) const
    {
        return size > consumed ? reader.Skip(size - consumed) : 0;
    }
};

} // namespace Talon
