#include "platform/Source/Utilities/Compression.h"

#include "platform/Source/IO/MemoryStream.h"
#include "platform/Source/Utilities/ByteOrder.h"
#include "platform/Source/Utilities/ErrorMacros.h"
#include "platform/Source/Utilities/StringUtils.h"

#include <algorithm>
#include <array>
#include <limits>
#include <lz4.h>
#include <lz4hc.h>
#include <zlib.h>

namespace Talon::Util
{

namespace
{

constexpr uint32_t kStreamHeaderSize = 12;
constexpr uint32_t kBlockHeaderSize = 8;
constexpr size_t kZlibChunkSize = 16 * 1024;
// LZ4 makes at most 255 bytes of each byte it reads (a match length grows by 255 per extra byte).
constexpr uint64_t kLZ4MaxExpansion = 255;

bool IsWithinSizeLimit(int size)
{
    return size >= 0 && size < kLZ4SizeLimit;
}

uint32_t RemainingBytes(IStream& stream)
{
    const uint32_t length = stream.GetLength();
    const uint32_t position = stream.GetPosition();
    return position < length ? length - position : 0;
}

std::unique_ptr<uint8_t[]> MakeBuffer(uint32_t size)
{
    return std::make_unique_for_overwrite<uint8_t[]>(size);
}

struct BlockHeader
{
    uint32_t compressedSize = 0;
    uint32_t uncompressedSize = 0;
};

// Reads one block header and checks it against the header's block size and the bytes still in the
// source, so that no later step reads, allocates or writes by a size the data merely claims.
bool ReadBlockHeader(IStream& source, uint32_t blockSize, uint32_t index, BlockHeader& r_block)
{
    uint8_t bytes[kBlockHeaderSize];
    TL_FAIL_COND_MSG(source.Read(bytes, kBlockHeaderSize) != kBlockHeaderSize, false,
                     "Compressed stream %s ends inside the header of block %u.", source.GetName(), index);
    r_block.compressedSize = LoadLittleEndian<uint32_t>(bytes);
    r_block.uncompressedSize = LoadLittleEndian<uint32_t>(bytes + 4);
    TL_FAIL_COND_MSG(r_block.uncompressedSize > blockSize, false,
                     "Block %u of compressed stream %s holds %u bytes, more than its block size %u.", index,
                     source.GetName(), r_block.uncompressedSize, blockSize);
    const uint32_t maxCompressedSize = static_cast<uint32_t>(LZ4CompressBound(static_cast<int>(blockSize)));
    TL_FAIL_COND_MSG(
        r_block.compressedSize > maxCompressedSize, false,
        "Block %u of compressed stream %s claims %u compressed bytes, more than LZ4 makes of %u.", index,
        source.GetName(), r_block.compressedSize, blockSize);
    // Checked here, before the destination is sized to the total: a few bytes of headers claiming
    // full blocks from nothing would otherwise cost gigabytes before the first block fails.
    TL_FAIL_COND_MSG(
        r_block.compressedSize * kLZ4MaxExpansion < r_block.uncompressedSize, false,
        "Block %u of compressed stream %s claims %u bytes from %u compressed bytes, more than LZ4 "
        "makes of them.",
        index, source.GetName(), r_block.uncompressedSize, r_block.compressedSize);
    TL_FAIL_COND_MSG(r_block.compressedSize > RemainingBytes(source), false,
                     "Block %u of compressed stream %s claims %u compressed bytes; the stream ends before.",
                     index, source.GetName(), r_block.compressedSize);
    return true;
}

// Walks every block header from the position to the end and comes back, so that the total the
// header announces is known to be what the blocks hold before the destination is sized to it.
bool CheckBlocks(IStream& source, uint32_t blockSize, uint32_t total)
{
    const uint32_t start = source.GetPosition();
    TL_FAIL_COND_MSG(start > uint32_t{std::numeric_limits<int32_t>::max()}, false,
                     "Compressed stream %s starts beyond the reach of a seek.", source.GetName());
    uint64_t sum = 0;
    for (uint32_t index = 0; !source.IsEndOfStream(); ++index)
    {
        BlockHeader block;
        if (!ReadBlockHeader(source, blockSize, index, block))
            return false;
        TL_FAIL_COND_MSG(!source.Seek(static_cast<int32_t>(block.compressedSize), SeekCurrent), false,
                         "Compressed stream %s cannot skip block %u.", source.GetName(), index);
        sum += block.uncompressedSize;
    }
    TL_FAIL_COND_MSG(sum != total, false,
                     "Compressed stream %s holds %llu bytes in its blocks, not the %u it announces.",
                     source.GetName(), static_cast<unsigned long long>(sum), total);
    return source.Seek(static_cast<int32_t>(start), SeekBegin);
}

// memory: the destination's own bytes (total of them) to decompress into in place, or null to
// decompress each block into a buffer and write it.
bool DecodeBlocks(IStream& source, IStream& destination, uint8_t* memory, uint32_t blockSize, uint32_t total)
{
    const auto input = MakeBuffer(static_cast<uint32_t>(LZ4CompressBound(static_cast<int>(blockSize))));
    const auto output = memory == nullptr ? MakeBuffer(blockSize) : nullptr;
    uint32_t written = 0;
    for (uint32_t index = 0; !source.IsEndOfStream(); ++index)
    {
        BlockHeader block;
        if (!ReadBlockHeader(source, blockSize, index, block))
            return false;
        TL_FAIL_COND_MSG(block.uncompressedSize > total - written, false,
                         "Block %u of compressed stream %s runs past the %u bytes it announces.", index,
                         source.GetName(), total);
        TL_FAIL_COND_MSG(source.Read(input.get(), block.compressedSize) != block.compressedSize, false,
                         "Compressed stream %s ends inside block %u.", source.GetName(), index);
        uint8_t* target = memory != nullptr ? memory + written : output.get();
        const int consumed = DecompressLZ4(input.get(), static_cast<int>(block.compressedSize), target,
                                           static_cast<int>(block.uncompressedSize));
        TL_FAIL_COND_MSG(consumed != static_cast<int>(block.compressedSize), false,
                         "Block %u of compressed stream %s is damaged.", index, source.GetName());
        if (memory == nullptr && destination.Write(target, block.uncompressedSize) != block.uncompressedSize)
            return false;
        written += block.uncompressedSize;
    }
    return true;
}

// Data without the magic is not compressed: it loads as it is.
bool PassThrough(const std::shared_ptr<IStream>& source, const std::shared_ptr<IStream>& destination,
                 uint32_t bytesRead)
{
    TL_FAIL_COND_MSG(bytesRead != 4, false, "Stream %s holds only %u bytes: too short to load.",
                     source->GetName(), bytesRead);
    if (!source->Seek(-4, SeekCurrent))
        return false;
    const bool copied = source->CopyTo(destination);
    const bool rewound = destination->Seek(0, SeekBegin);
    return copied && rewound;
}

using StreamOperation = bool (*)(const std::shared_ptr<IStream>&, const std::shared_ptr<IStream>&);

// The memory forms: a new growable stream named after the source unless a name is given, handed
// back only when the operation filled it.
std::shared_ptr<IStream> IntoMemory(StreamOperation operation, const std::shared_ptr<IStream>& source,
                                    const char* name, const char* defaultPrefix, uint32_t initialSize)
{
    if (!source)
        return nullptr;
    const std::string streamName =
        name != nullptr ? std::string(name) : Format("%s %s", defaultPrefix, source->GetName());
    auto destination = MemoryStream::CreateWithSize(initialSize, true, streamName.c_str());
    if (!destination || !operation(source, destination))
        return nullptr;
    return destination;
}

// Frees the zlib state on every way out.
template <int (*End)(z_streamp)> class ZlibStream
{
public:
    ZlibStream() = default;
    ~ZlibStream()
    {
        if (m_open)
            End(&stream);
    }
    ZlibStream(const ZlibStream&) = delete;
    ZlibStream& operator=(const ZlibStream&) = delete;

    void SetOpen(bool open) { m_open = open; }

    z_stream stream{};

private:
    bool m_open = false;
};

// zlib counts its input in 32-bit pieces; larger inputs are handed over a piece at a time.
void FeedInput(z_stream& stream, const uint8_t*& r_next, size_t& r_remaining)
{
    if (stream.avail_in != 0 || r_remaining == 0)
        return;
    const size_t piece = std::min<size_t>(r_remaining, std::numeric_limits<uInt>::max());
    stream.next_in = const_cast<Bytef*>(r_next);
    stream.avail_in = static_cast<uInt>(piece);
    r_next += piece;
    r_remaining -= piece;
}

// One zlib stream over the whole input into r_output, which it replaces: Init sets the stream up,
// each Step is one deflate or inflate call (told whether all input has been handed over), End
// frees it. Every call has input and room for output, so a result other than Z_OK or
// Z_STREAM_END is a failure; from inflate, Z_BUF_ERROR means the input ended before the stream.
template <int (*End)(z_streamp), typename Init, typename Step>
bool RunZlib(const void* data, size_t length, std::vector<uint8_t>& r_output, Init init, Step step)
{
    r_output.clear();
    if (length == 0)
        return true;
    ZlibStream<End> zlib;
    if (init(zlib.stream) != Z_OK)
        return false;
    zlib.SetOpen(true);

    const uint8_t* next = static_cast<const uint8_t*>(data);
    size_t remaining = length;
    std::array<uint8_t, kZlibChunkSize> chunk;
    for (;;)
    {
        FeedInput(zlib.stream, next, remaining);
        zlib.stream.next_out = chunk.data();
        zlib.stream.avail_out = static_cast<uInt>(chunk.size());
        const int result = step(zlib.stream, remaining == 0);
        r_output.insert(r_output.end(), chunk.data(), chunk.data() + (chunk.size() - zlib.stream.avail_out));
        if (result != Z_OK)
            return result == Z_STREAM_END;
    }
}

} // namespace

int LZ4CompressBound(int size)
{
    if (!IsWithinSizeLimit(size))
        return 0;
    return size + size / 255 + 16;
}

int CompressLZ4(const void* source, void* destination, int size)
{
    if (!IsWithinSizeLimit(size))
        return -1;
    return LZ4_compress_default(static_cast<const char*>(source), static_cast<char*>(destination), size,
                                LZ4CompressBound(size));
}

int CompressLZ4HC(const void* source, void* destination, int size)
{
    if (!IsWithinSizeLimit(size))
        return -1;
    return LZ4_compress_HC(static_cast<const char*>(source), static_cast<char*>(destination), size,
                           LZ4CompressBound(size), LZ4HC_CLEVEL_DEFAULT);
}

int DecompressLZ4(const void* source, int compressedSize, void* destination, int uncompressedSize)
{
    if (compressedSize < 0 || !IsWithinSizeLimit(uncompressedSize))
        return -1;
    const int produced = LZ4_decompress_safe(
        static_cast<const char*>(source), static_cast<char*>(destination), compressedSize, uncompressedSize);
    if (produced < 0)
        return produced;
    // A block that decodes cleanly but short was cut or mislabelled: the caller's data is not there.
    return produced == uncompressedSize ? compressedSize : -1;
}

bool CompressStream(const std::shared_ptr<IStream>& source, const std::shared_ptr<IStream>& destination)
{
    if (!source || !destination || !source->CanRead() || !destination->CanWrite())
        return false;

    // The header announces what is actually compressed: the bytes from the position to the end.
    const uint32_t total = RemainingBytes(*source);
    uint8_t header[kStreamHeaderSize];
    StoreLittleEndian<uint32_t>(header, kCompressedStreamMagic);
    StoreLittleEndian<uint32_t>(header + 4, kCompressedBlockSize);
    StoreLittleEndian<uint32_t>(header + 8, total);
    if (destination->Write(header, kStreamHeaderSize) != kStreamHeaderSize)
        return false;

    const uint32_t bufferSize = std::min(total, kCompressedBlockSize);
    const auto input = MakeBuffer(bufferSize);
    const auto output = MakeBuffer(static_cast<uint32_t>(LZ4CompressBound(static_cast<int>(bufferSize))));
    for (uint32_t remaining = total; remaining > 0;)
    {
        const uint32_t size = std::min(remaining, kCompressedBlockSize);
        if (source->Read(input.get(), size) != size)
            return false;
        const int compressed = CompressLZ4(input.get(), output.get(), static_cast<int>(size));
        if (compressed <= 0)
            return false;
        uint8_t blockHeader[kBlockHeaderSize];
        StoreLittleEndian<uint32_t>(blockHeader, static_cast<uint32_t>(compressed));
        StoreLittleEndian<uint32_t>(blockHeader + 4, size);
        if (destination->Write(blockHeader, kBlockHeaderSize) != kBlockHeaderSize)
            return false;
        if (destination->Write(output.get(), static_cast<uint32_t>(compressed)) !=
            static_cast<uint32_t>(compressed))
            return false;
        remaining -= size;
    }

    // Even the header-only stream of empty data is handed back rewound, ready to be read.
    destination->SetLength(destination->GetPosition());
    destination->Seek(0, SeekBegin);
    return true;
}

bool DecompressStream(const std::shared_ptr<IStream>& source, const std::shared_ptr<IStream>& destination)
{
    if (!source || !destination || !source->CanRead() || !destination->CanWrite())
        return false;

    uint8_t header[kStreamHeaderSize];
    const uint32_t magicRead = source->Read(header, 4);
    if (magicRead != 4 || LoadLittleEndian<uint32_t>(header) != kCompressedStreamMagic)
        return PassThrough(source, destination, magicRead);

    TL_FAIL_COND_MSG(source->Read(header + 4, 8) != 8, false, "Compressed stream %s ends inside its header.",
                     source->GetName());
    const uint32_t blockSize = LoadLittleEndian<uint32_t>(header + 4);
    const uint32_t total = LoadLittleEndian<uint32_t>(header + 8);
    if (total == 0)
        return true;
    TL_FAIL_COND_MSG(blockSize == 0 || blockSize > kCompressedBlockSize, false,
                     "Compressed stream %s has an invalid block size %u.", source->GetName(), blockSize);
    if (!CheckBlocks(*source, blockSize, total))
        return false;

    // A memory stream sized to the total takes the blocks straight into its bytes; anything else
    // (a file, a fixed buffer) is written block by block.
    const bool sized = destination->SetLength(total);
    uint8_t* memory = sized && destination->GetLength() == total ? destination->GetData() : nullptr;
    if (!DecodeBlocks(*source, *destination, memory, blockSize, total))
        return false;
    destination->Seek(0, SeekBegin);
    return true;
}

std::shared_ptr<IStream> CompressToMemory(const std::shared_ptr<IStream>& source, const char* name)
{
    // Sized to the source at first; the compression cuts it back to what it wrote.
    return IntoMemory(CompressStream, source, name, "Compressed", source ? source->GetLength() : 0);
}

std::shared_ptr<IStream> DecompressToMemory(const std::shared_ptr<IStream>& source, const char* name)
{
    return IntoMemory(DecompressStream, source, name, "Decompressed", 0);
}

bool CompressZlib(const void* data, size_t length, std::vector<uint8_t>& r_output)
{
    return RunZlib<deflateEnd>(
        data, length, r_output, [](z_stream& stream) { return deflateInit(&stream, Z_BEST_SPEED); },
        [](z_stream& stream, bool allFed) { return deflate(&stream, allFed ? Z_FINISH : Z_NO_FLUSH); });
}

bool DecompressZlib(const void* data, size_t length, std::vector<uint8_t>& r_output)
{
    return RunZlib<inflateEnd>(
        data, length, r_output, [](z_stream& stream) { return inflateInit(&stream); },
        [](z_stream& stream, bool) { return inflate(&stream, Z_NO_FLUSH); });
}

} // namespace Talon::Util
