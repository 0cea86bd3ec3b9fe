#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Talon
{

class IStream;

namespace Util
{

// The engine's compressed block stream (saved games, binary hierarchies), all integers 32-bit
// little-endian: magic, block size, total uncompressed size, then blocks of
// {compressed size c, uncompressed size u, c bytes of raw LZ4} until the stream ends.

inline constexpr uint32_t kCompressedStreamMagic = 0xC0AA5E55u;
/// The largest uncompressed size of one block, written in every header and the most a header may
/// announce.
inline constexpr uint32_t kCompressedBlockSize = 0x40000u;
/// The LZ4 wrappers refuse sizes from this one up.
inline constexpr int kLZ4SizeLimit = 0x0FFFFFFF;

/// The most bytes LZ4 can make of size input bytes: size + size / 255 + 16.
int LZ4CompressBound(int size);
/// Compresses size bytes into destination, which must hold LZ4CompressBound(size) bytes. Returns
/// the compressed size, or -1 for a size outside 0 .. kLZ4SizeLimit - 1.
int CompressLZ4(const void* source, void* destination, int size);
/// As CompressLZ4 in LZ4's high-compression mode: slower, smaller, as fast to decompress.
int CompressLZ4HC(const void* source, void* destination, int size);
/// Decompresses a block of exactly compressedSize bytes that must give exactly uncompressedSize
/// bytes into destination (which holds that many). Returns the compressed bytes consumed
/// (compressedSize) on success; a negative number for a malformed block or one of another size, and
/// -1 for a size outside the limit. Never reads outside the block nor writes past the destination.
int DecompressLZ4(const void* source, int compressedSize, void* destination, int uncompressedSize);

/// Compresses the source from its position to its end into the block stream, leaving the
/// destination holding only that stream, positioned at 0. False when either stream is missing, the
/// source cannot be read, the destination cannot be written, or a transfer falls short; the
/// destination may then hold a partial result.
bool CompressStream(const std::shared_ptr<IStream>& source, const std::shared_ptr<IStream>& destination);
/// Decompresses a block stream read from the source's position, or copies the source unchanged when
/// it does not begin with the magic, so that plain files load as well. The destination ends
/// positioned at 0. Damaged data (a wrong block size, sizes that disagree or run past the end, a
/// broken block) is logged and refused before the destination is sized.
bool DecompressStream(const std::shared_ptr<IStream>& source, const std::shared_ptr<IStream>& destination);
/// A new memory stream, named "Compressed <source name>" unless a name is given, holding the
/// compressed source; null on failure.
std::shared_ptr<IStream> CompressToMemory(const std::shared_ptr<IStream>& source, const char* name = nullptr);
/// A new memory stream, named "Decompressed <source name>" unless a name is given, holding the
/// decompressed source; null on failure.
std::shared_ptr<IStream> DecompressToMemory(const std::shared_ptr<IStream>& source,
                                            const char* name = nullptr);

/// Deflates the data with a zlib header and Adler-32 trailer at the fastest setting, replacing
/// r_output. An empty input gives an empty output and true.
bool CompressZlib(const void* data, size_t length, std::vector<uint8_t>& r_output);
/// Inflates one zlib stream, replacing r_output; false for damaged or truncated data. An empty
/// input gives an empty output and true.
bool DecompressZlib(const void* data, size_t length, std::vector<uint8_t>& r_output);

} // namespace Util
} // namespace Talon
