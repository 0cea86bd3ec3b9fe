#include "platform/Source/Utilities/Compression.h"

#include "platform/Source/File/FileStream.h"
#include "platform/Source/IO/MemoryStream.h"
#include "support/LittleEndian.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "tests/platform/IO/TestStreams.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <lz4.h>
#include <lz4hc.h>
#include <random>
#include <string>
#include <vector>
#include <zlib.h>

namespace Talon
{
namespace
{

using Bytes = std::vector<uint8_t>;
using Testing::AppendLe32;
using Testing::Le32;
using Testing::LogCapture;
using Testing::SetLe32;
using Testing::StreamOver;
using Testing::TempFolder;

constexpr uint32_t kBlock = Util::kCompressedBlockSize;

// Compressible like a save: runs of repeated phrases broken by the odd random byte.
Bytes MakeText(size_t size, uint32_t seed = 1)
{
    static const char* const kWords[] = {
        "hierarchy ", "object ", "position=", "12.5 ", "visible ", "trigger "};
    std::mt19937 random(seed);
    Bytes bytes;
    bytes.reserve(size);
    while (bytes.size() < size)
    {
        const char* word = kWords[random() % std::size(kWords)];
        bytes.insert(bytes.end(), word, word + std::strlen(word));
        if (random() % 8 == 0)
            bytes.push_back(static_cast<uint8_t>(random()));
    }
    bytes.resize(size);
    return bytes;
}

Bytes MakeNoise(size_t size, uint32_t seed = 2)
{
    std::mt19937 random(seed);
    Bytes bytes(size);
    for (uint8_t& byte : bytes)
        byte = static_cast<uint8_t>(random());
    return bytes;
}

// Everything the stream holds, whatever its position.
Bytes Contents(IStream& stream)
{
    const uint8_t* data = stream.GetData();
    return data == nullptr ? Bytes() : Bytes(data, data + stream.GetLength());
}

// The block stream written by hand with liblz4 itself, so the decoder is checked against the
// format rather than against its own encoder. The header's block size may differ from the size
// the data is cut into, to make inconsistent streams.
Bytes BuildStream(const Bytes& data, uint32_t cutSize, bool highCompression = false,
                  uint32_t headerBlockSize = 0)
{
    Bytes stream;
    AppendLe32(stream, Util::kCompressedStreamMagic);
    AppendLe32(stream, headerBlockSize != 0 ? headerBlockSize : cutSize);
    AppendLe32(stream, static_cast<uint32_t>(data.size()));
    for (size_t at = 0; at < data.size(); at += cutSize)
    {
        const int size = static_cast<int>(std::min<size_t>(cutSize, data.size() - at));
        std::vector<char> block(static_cast<size_t>(LZ4_compressBound(size)));
        const char* source = reinterpret_cast<const char*>(data.data() + at);
        const int compressed =
            highCompression
                ? LZ4_compress_HC(source, block.data(), size, static_cast<int>(block.size()), 12)
                : LZ4_compress_default(source, block.data(), size, static_cast<int>(block.size()));
        AppendLe32(stream, static_cast<uint32_t>(compressed));
        AppendLe32(stream, static_cast<uint32_t>(size));
        stream.insert(stream.end(), block.begin(), block.begin() + compressed);
    }
    return stream;
}

struct ParsedBlock
{
    size_t payload; // offset of the LZ4 bytes
    uint32_t compressedSize;
    uint32_t uncompressedSize;
};

std::vector<ParsedBlock> ParseBlocks(const Bytes& stream)
{
    std::vector<ParsedBlock> blocks;
    for (size_t at = 12; at + 8 <= stream.size();)
    {
        const ParsedBlock block{at + 8, Le32(stream, at), Le32(stream, at + 4)};
        blocks.push_back(block);
        at = block.payload + block.compressedSize;
    }
    return blocks;
}

Bytes ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// ---- LZ4 wrappers ------------------------------------------------------------------------------

TEST(LZ4Wrappers, CompressBoundMatchesTheLibrarysBound)
{
    for (const int size : {0, 1, 254, 255, 1000, 262'144, 0x0FFFFFFE})
    {
        SCOPED_TRACE(size);
        EXPECT_EQ(Util::LZ4CompressBound(size), size + size / 255 + 16);
        EXPECT_EQ(Util::LZ4CompressBound(size), LZ4_compressBound(size));
    }
    EXPECT_EQ(Util::LZ4CompressBound(262'144), 263'188);
}

TEST(LZ4Wrappers, SizeGuardRefusesWithoutTouchingTheBuffers)
{
    // Null buffers: the guard must answer before LZ4 looks at them.
    for (const int size : {0x0FFFFFFF, 0x10000000, 0x7FFFFFFF, -1})
    {
        SCOPED_TRACE(size);
        EXPECT_EQ(Util::CompressLZ4(nullptr, nullptr, size), -1);
        EXPECT_EQ(Util::CompressLZ4HC(nullptr, nullptr, size), -1);
        EXPECT_EQ(Util::DecompressLZ4(nullptr, 16, nullptr, size), -1);
    }
    EXPECT_EQ(Util::DecompressLZ4(nullptr, -1, nullptr, 16), -1);
}

TEST(LZ4Wrappers, CompressesTheLargestSizeTheGuardLetsThrough)
{
    // calloc'd zeros: the pages are only read, so the 256 MiB cost address space, not memory.
    constexpr int kSize = 0x0FFFFFFE;
    std::unique_ptr<void, decltype(&std::free)> source(std::calloc(kSize, 1), &std::free);
    std::unique_ptr<void, decltype(&std::free)> destination(
        std::calloc(static_cast<size_t>(Util::LZ4CompressBound(kSize)), 1), &std::free);
    ASSERT_TRUE(source && destination);
    const int compressed = Util::CompressLZ4(source.get(), destination.get(), kSize);
    EXPECT_GT(compressed, 0);
    EXPECT_LT(compressed, kSize / 100);
}

TEST(LZ4Wrappers, BothModesRoundTripEveryKindOfData)
{
    const struct
    {
        const char* label;
        Bytes data;
    } cases[] = {
        {"empty", {}},
        {"one byte", {0x42}},
        {"text", MakeText(100'000)},
        {"noise", MakeNoise(70'000)},
        {"zeros", Bytes(kBlock, 0)},
    };
    for (const auto& entry : cases)
    {
        const int size = static_cast<int>(entry.data.size());
        Bytes fast(static_cast<size_t>(Util::LZ4CompressBound(size)));
        Bytes high(fast.size());
        const int fastSize = Util::CompressLZ4(entry.data.data(), fast.data(), size);
        const int highSize = Util::CompressLZ4HC(entry.data.data(), high.data(), size);
        for (const auto& [mode, compressed, compressedSize] :
             {std::tuple{"fast", &fast, fastSize}, std::tuple{"high", &high, highSize}})
        {
            SCOPED_TRACE(std::string(entry.label) + ", " + mode);
            ASSERT_GT(compressedSize, 0);
            ASSERT_LE(compressedSize, Util::LZ4CompressBound(size));
            Bytes back(entry.data.size());
            EXPECT_EQ(Util::DecompressLZ4(compressed->data(), compressedSize, back.data(), size),
                      compressedSize);
            EXPECT_EQ(back, entry.data);
        }
        if (std::string(entry.label) == "text")
        {
            EXPECT_LT(highSize, fastSize);
        }
    }
}

TEST(LZ4Wrappers, DecompressRefusesBlocksThatDoNotMatchTheirSizes)
{
    const Bytes data = MakeText(5000);
    Bytes block(static_cast<size_t>(Util::LZ4CompressBound(5000)));
    const int size = Util::CompressLZ4(data.data(), block.data(), 5000);
    block.resize(static_cast<size_t>(size));
    Bytes longer = block;
    longer.push_back(0);
    Bytes scrambled = block;
    for (size_t i = 0; i < scrambled.size(); i += 3)
        scrambled[i] = 0xFF;

    const struct
    {
        const char* label;
        const Bytes* block;
        int compressedSize;
        int uncompressedSize;
    } cases[] = {
        {"block cut by one byte", &block, size - 1, 5000},
        {"one byte too many", &longer, size + 1, 5000},
        {"uncompressed size too small", &block, size, 4999},
        {"uncompressed size too large", &block, size, 5001},
        {"scrambled", &scrambled, size, 5000},
        {"nothing at all", &block, 0, 5000},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.label);
        // Exactly sized copies, so that any read or write outside them is caught by the sanitizer.
        const Bytes input(entry.block->begin(), entry.block->begin() + entry.compressedSize);
        Bytes output(static_cast<size_t>(entry.uncompressedSize));
        EXPECT_LT(
            Util::DecompressLZ4(input.data(), entry.compressedSize, output.data(), entry.uncompressedSize),
            0);
    }
}

// ---- Compressed block stream -------------------------------------------------------------------

TEST(CompressedStream, EmptyReadableSourceGivesTheHeaderAlone)
{
    TempFolder folder;
    const std::string path = folder.String("empty.bin");
    std::ofstream(path, std::ios::binary).close();
    const auto source = FileStream::OpenRead(path);
    ASSERT_TRUE(source);

    const auto compressed = MemoryStream::CreateEmpty("compressed");
    ASSERT_TRUE(Util::CompressStream(source, compressed));
    const Bytes expected = {0x55, 0x5E, 0xAA, 0xC0, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(Contents(*compressed), expected);
    EXPECT_EQ(compressed->GetPosition(), 0u);

    const auto decompressed = MemoryStream::CreateEmpty("decompressed");
    EXPECT_TRUE(Util::DecompressStream(compressed, decompressed));
    EXPECT_EQ(decompressed->GetLength(), 0u);
}

TEST(CompressedStream, CutsDataIntoBlocksOfTheBlockSizeAndRoundTrips)
{
    for (const uint32_t size : {1u, kBlock - 1, kBlock, kBlock + 1, 3 * kBlock + 777})
    {
        SCOPED_TRACE(size);
        const Bytes data = MakeText(size, size);
        const auto compressed = Util::CompressToMemory(StreamOver(data));
        ASSERT_TRUE(compressed);
        EXPECT_EQ(compressed->GetPosition(), 0u);
        const Bytes bytes = Contents(*compressed);
        ASSERT_GE(bytes.size(), 12u);
        EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 4), (Bytes{0x55, 0x5E, 0xAA, 0xC0}));
        EXPECT_EQ(Le32(bytes, 4), kBlock);
        EXPECT_EQ(Le32(bytes, 8), size);

        // Every block is plain LZ4 of its slice, full blocks first, and the blocks end the stream.
        const std::vector<ParsedBlock> blocks = ParseBlocks(bytes);
        ASSERT_EQ(blocks.size(), (size + kBlock - 1) / kBlock);
        size_t at = 0;
        for (const ParsedBlock& block : blocks)
        {
            ASSERT_EQ(block.uncompressedSize, std::min<size_t>(kBlock, size - at));
            ASSERT_LE(block.payload + block.compressedSize, bytes.size());
            Bytes slice(block.uncompressedSize);
            ASSERT_EQ(LZ4_decompress_safe(reinterpret_cast<const char*>(bytes.data() + block.payload),
                                          reinterpret_cast<char*>(slice.data()),
                                          static_cast<int>(block.compressedSize),
                                          static_cast<int>(slice.size())),
                      static_cast<int>(slice.size()));
            EXPECT_TRUE(std::equal(slice.begin(), slice.end(), data.begin() + static_cast<ptrdiff_t>(at)));
            at += block.uncompressedSize;
        }
        EXPECT_EQ(blocks.back().payload + blocks.back().compressedSize, bytes.size());

        const auto decompressed = Util::DecompressToMemory(compressed);
        ASSERT_TRUE(decompressed);
        EXPECT_EQ(Contents(*decompressed), data);
        EXPECT_EQ(decompressed->GetPosition(), 0u);
    }
}

TEST(CompressedStream, RoundTripsDataThatDoesNotCompress)
{
    const Bytes data = MakeNoise(kBlock + 5000);
    const auto compressed = Util::CompressToMemory(StreamOver(data));
    ASSERT_TRUE(compressed);
    EXPECT_GT(compressed->GetLength(), data.size());
    const auto decompressed = Util::DecompressToMemory(compressed);
    ASSERT_TRUE(decompressed);
    EXPECT_EQ(Contents(*decompressed), data);
}

TEST(CompressedStream, MemoryFormsNameTheirStreams)
{
    const Bytes data = MakeText(100);
    const auto compressed = Util::CompressToMemory(StreamOver(data, "save.bin"));
    ASSERT_TRUE(compressed);
    EXPECT_STREQ(compressed->GetName(), "Compressed save.bin");
    const auto decompressed = Util::DecompressToMemory(compressed);
    ASSERT_TRUE(decompressed);
    EXPECT_STREQ(decompressed->GetName(), "Decompressed Compressed save.bin");

    EXPECT_STREQ(Util::CompressToMemory(StreamOver(data), "packed")->GetName(), "packed");
    compressed->Seek(0, SeekBegin);
    EXPECT_STREQ(Util::DecompressToMemory(compressed, "unpacked")->GetName(), "unpacked");
}

TEST(CompressedStream, CompressesFromTheSourcesPosition)
{
    const Bytes data = MakeText(kBlock + 300);
    const auto source = StreamOver(data);
    ASSERT_TRUE(source->Seek(1000, SeekBegin));
    const auto compressed = Util::CompressToMemory(source);
    ASSERT_TRUE(compressed);
    EXPECT_EQ(Le32(Contents(*compressed), 8), data.size() - 1000);
    const auto decompressed = Util::DecompressToMemory(compressed);
    ASSERT_TRUE(decompressed);
    EXPECT_EQ(Contents(*decompressed), Bytes(data.begin() + 1000, data.end()));
}

TEST(CompressedStream, RefusesMissingOrUnusableStreamsQuietly)
{
    const Bytes data = MakeText(100);
    const Bytes compressedData = BuildStream(data, kBlock);
    const auto readOnly = [] { return MemoryStream::CreateWithSize(0, false, "read-only"); };
    using Operation = bool (*)(const std::shared_ptr<IStream>&, const std::shared_ptr<IStream>&);
    const struct
    {
        const char* label;
        std::function<std::shared_ptr<IStream>()> source;
        std::function<std::shared_ptr<IStream>()> destination;
    } cases[] = {
        {"no source", [] { return nullptr; }, [] { return MemoryStream::CreateEmpty(); }},
        {"no destination", [&] { return StreamOver(data); }, [] { return nullptr; }},
        {"empty memory source", [] { return MemoryStream::CreateEmpty(); },
         [] { return MemoryStream::CreateEmpty(); }},
        {"source read to its end",
         [&]
         {
             auto stream = StreamOver(compressedData);
             stream->Seek(0, SeekEnd);
             return stream;
         },
         [] { return MemoryStream::CreateEmpty(); }},
        {"destination not writable", [&] { return StreamOver(compressedData); }, readOnly},
    };
    LogCapture log;
    for (const auto& entry : cases)
    {
        for (const auto& [name, operation] :
             {std::pair<const char*, Operation>{"compress", &Util::CompressStream},
              std::pair<const char*, Operation>{"decompress", &Util::DecompressStream}})
        {
            SCOPED_TRACE(std::string(entry.label) + ", " + name);
            EXPECT_FALSE(operation(entry.source(), entry.destination()));
        }
    }
    EXPECT_FALSE(Util::CompressToMemory(nullptr));
    EXPECT_FALSE(Util::DecompressToMemory(MemoryStream::CreateEmpty()));
    EXPECT_TRUE(log.Lines().empty());
}

TEST(CompressedStream, LeavesTheDestinationHoldingOnlyTheResult)
{
    const Bytes data = MakeText(5000);
    const Bytes stale = MakeNoise(3 * kBlock);

    const auto compressed = StreamOver(stale, "reused", true);
    ASSERT_TRUE(Util::CompressStream(StreamOver(data), compressed));
    EXPECT_EQ(Contents(*compressed), BuildStream(data, kBlock));
    EXPECT_EQ(compressed->GetPosition(), 0u);

    const auto decompressed = StreamOver(stale, "reused", true);
    ASSERT_TRUE(Util::DecompressStream(compressed, decompressed));
    EXPECT_EQ(Contents(*decompressed), data);
    EXPECT_EQ(decompressed->GetPosition(), 0u);
}

TEST(CompressedStream, TheMostCompressibleBlocksStillDecompress)
{
    // Zeros come close to LZ4's largest expansion, which bounds what a block may claim.
    const Bytes zeros(2 * kBlock, 0);
    for (const bool highCompression : {false, true})
    {
        SCOPED_TRACE(highCompression);
        const auto decompressed =
            Util::DecompressToMemory(StreamOver(BuildStream(zeros, kBlock, highCompression)));
        ASSERT_TRUE(decompressed);
        EXPECT_EQ(Contents(*decompressed), zeros);
    }
}

TEST(CompressedStream, DecompressesOtherBlockSizesAndHighCompressionBlocks)
{
    const Bytes data = MakeText(20'000);
    const struct
    {
        const char* label;
        uint32_t blockSize;
        bool highCompression;
    } cases[] = {
        {"high compression, full blocks", kBlock, true},
        {"high compression, small blocks", 3000, true},
        {"fast, one-byte blocks", 1, false},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.label);
        const auto decompressed =
            Util::DecompressToMemory(StreamOver(BuildStream(data, entry.blockSize, entry.highCompression)));
        ASSERT_TRUE(decompressed);
        EXPECT_EQ(Contents(*decompressed), data);
    }
}

TEST(CompressedStream, DecompressesIntoStreamsWithoutMemoryOfTheirOwn)
{
    const Bytes data = MakeText(2 * kBlock + 99);
    const Bytes compressed = BuildStream(data, kBlock);

    TempFolder folder;
    const std::string path = folder.String("out.bin");
    {
        const auto file = FileStream::OpenWrite(path);
        ASSERT_TRUE(file);
        EXPECT_TRUE(Util::DecompressStream(StreamOver(compressed), file));
    }
    EXPECT_EQ(ReadFile(path), data);

    Bytes exact(data.size());
    EXPECT_TRUE(Util::DecompressStream(
        StreamOver(compressed),
        MemoryStream::CreateFromBuffer(exact.data(), static_cast<uint32_t>(exact.size()), true, false)));
    EXPECT_EQ(exact, data);

    // A fixed buffer that is too small takes what fits and the call reports the shortfall.
    Bytes small(data.size() - 1);
    EXPECT_FALSE(Util::DecompressStream(
        StreamOver(compressed),
        MemoryStream::CreateFromBuffer(small.data(), static_cast<uint32_t>(small.size()), true, false)));
}

TEST(CompressedStream, CompressesIntoAFile)
{
    const Bytes data = MakeText(kBlock + 10);
    TempFolder folder;
    const std::string path = folder.String("save.lz4");
    {
        const auto file = FileStream::OpenWrite(path);
        ASSERT_TRUE(file);
        EXPECT_TRUE(Util::CompressStream(StreamOver(data), file));
    }
    const auto decompressed = Util::DecompressToMemory(FileStream::OpenRead(path));
    ASSERT_TRUE(decompressed);
    EXPECT_EQ(Contents(*decompressed), data);
}

TEST(CompressedStream, PassesDataWithoutTheMagicThroughUnchanged)
{
    Bytes almostMagic = {0x55, 0x5E, 0xAA, 0xC1, 1, 2, 3};
    const Bytes cases[] = {
        {'P', 'K', 3, 4},
        almostMagic,
        MakeText(kBlock + 1),
        MakeNoise(5000),
    };
    for (const Bytes& data : cases)
    {
        SCOPED_TRACE(data.size());
        const auto result = Util::DecompressToMemory(StreamOver(data));
        ASSERT_TRUE(result);
        EXPECT_EQ(Contents(*result), data);
        EXPECT_EQ(result->GetPosition(), 0u);
    }
}

TEST(CompressedStream, RefusesSourcesShorterThanTheMagic)
{
    for (const Bytes& data : {Bytes{0x55}, Bytes{0x55, 0x5E}, Bytes{0x55, 0x5E, 0xAA}})
    {
        SCOPED_TRACE(data.size());
        LogCapture log;
        const auto destination = MemoryStream::CreateEmpty();
        EXPECT_FALSE(Util::DecompressStream(StreamOver(data), destination));
        EXPECT_EQ(destination->GetLength(), 0u);
        EXPECT_EQ(log.Lines('e').size(), 1u);
    }
}

TEST(CompressedStream, ZeroTotalSucceedsWithoutTouchingTheDestination)
{
    // The total is looked at before the block size, so even a zero block size passes.
    for (const uint32_t blockSize : {kBlock, 0u})
    {
        Bytes header;
        AppendLe32(header, Util::kCompressedStreamMagic);
        AppendLe32(header, blockSize);
        AppendLe32(header, 0);
        const Bytes kept = {9, 8, 7};
        const auto destination = StreamOver(kept, "kept", true);
        EXPECT_TRUE(Util::DecompressStream(StreamOver(header), destination));
        EXPECT_EQ(Contents(*destination), kept);
    }
}

// ---- Damaged block streams ---------------------------------------------------------------------

TEST(CompressedStreamDamage, IsRefusedAndLogged)
{
    // Three blocks of 4096 bytes at most: header at 0, first block header at 12.
    const Bytes data = MakeText(10'000);
    const Bytes good = BuildStream(data, 4096);
    const std::vector<ParsedBlock> blocks = ParseBlocks(good);
    ASSERT_EQ(blocks.size(), 3u);
    const size_t first = blocks[0].payload - 8;
    const size_t second = blocks[1].payload - 8;
    const size_t last = blocks[2].payload - 8;

    const struct
    {
        const char* label;
        std::function<void(Bytes&)> damage;
        bool sizedBeforeRefusal; // the damage shows only once blocks are decoded
    } cases[] = {
        {"header cut after the block size", [](Bytes& s) { s.resize(8); }, false},
        {"block size 0", [](Bytes& s) { SetLe32(s, 4, 0); }, false},
        {"block size one above 256 KiB", [](Bytes& s) { SetLe32(s, 4, kBlock + 1); }, false},
        {"block size of 4 GiB", [](Bytes& s) { SetLe32(s, 4, 0xFFFFFFFF); }, false},
        {"total one more than the blocks hold", [](Bytes& s) { SetLe32(s, 8, Le32(s, 8) + 1); }, false},
        {"total one less than the blocks hold", [](Bytes& s) { SetLe32(s, 8, Le32(s, 8) - 1); }, false},
        {"total of 4 GiB", [](Bytes& s) { SetLe32(s, 8, 0xFFFFFFFF); }, false},
        {"blocks larger than the block size", [](Bytes& s) { SetLe32(s, 4, 4095); }, false},
        {"block larger than its header's size",
         [&](Bytes& s)
         {
             SetLe32(s, first + 4, 5000);
             SetLe32(s, 8, Le32(s, 8) + 904);
         },
         false},
        {"compressed size running past the end", [&](Bytes& s) { SetLe32(s, last, Le32(s, last) + 10); },
         false},
        {"compressed size beyond the LZ4 bound", [&](Bytes& s) { SetLe32(s, first, 0xFFFFFFF0); }, false},
        {"stream cut inside the last block", [](Bytes& s) { s.erase(s.end() - 10, s.end()); }, false},
        {"stream cut inside a block header",
         [](Bytes& s) {
             s.insert(s.end(), {1, 0, 0, 0, 5});
         },
         false},
        {"compressed size one short",
         [&](Bytes& s)
         {
             SetLe32(s, first, Le32(s, first) - 1);
             s.erase(s.begin() + static_cast<ptrdiff_t>(second - 1));
         },
         true},
        {"compressed size one long",
         [&](Bytes& s)
         {
             SetLe32(s, first, Le32(s, first) + 1);
             s.insert(s.begin() + static_cast<ptrdiff_t>(second), 0);
         },
         true},
        {"block data overwritten",
         [&](Bytes& s)
         {
             std::fill(s.begin() + static_cast<ptrdiff_t>(first + 8),
                       s.begin() + static_cast<ptrdiff_t>(second), 0xFF);
         },
         true},
        {"block decoding to more than it claims",
         [&](Bytes& s)
         {
             SetLe32(s, first + 4, 4095);
             SetLe32(s, 8, Le32(s, 8) - 1);
         },
         true},
        {"full blocks claimed from one byte each",
         [](Bytes& s)
         {
             // Cheap to send and costly to trust: sizing the destination first would take 1 MiB
             // here, and 4 GiB for a file of 128 KiB.
             s.resize(4);
             AppendLe32(s, kBlock);
             AppendLe32(s, 4 * kBlock);
             for (int i = 0; i < 4; ++i)
             {
                 AppendLe32(s, 1);
                 AppendLe32(s, kBlock);
                 s.push_back(0);
             }
         },
         false},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.label);
        Bytes damaged = good;
        entry.damage(damaged);
        LogCapture log;
        const auto destination = MemoryStream::CreateEmpty();
        EXPECT_FALSE(Util::DecompressStream(StreamOver(damaged), destination));
        EXPECT_EQ(log.Lines('e').size(), 1u);
        if (!entry.sizedBeforeRefusal)
        {
            EXPECT_EQ(destination->GetLength(), 0u);
        }
        EXPECT_FALSE(Util::DecompressToMemory(StreamOver(damaged)));
    }
}

TEST(CompressedStreamDamage, NoFlippedByteReadsOrWritesOutOfBounds)
{
    const Bytes data = MakeText(3000);
    const Bytes good = BuildStream(data, 700);
    LogCapture log;
    for (size_t at = 0; at < good.size(); ++at)
    {
        for (const uint8_t mask : {uint8_t{0x01}, uint8_t{0x80}, uint8_t{0xFF}})
        {
            Bytes damaged = good;
            damaged[at] ^= mask;
            const bool hasMagic = Le32(damaged, 0) == Util::kCompressedStreamMagic;

            const auto memory = MemoryStream::CreateEmpty();
            if (Util::DecompressStream(StreamOver(damaged), memory))
            {
                EXPECT_EQ(memory->GetLength(), hasMagic ? Le32(damaged, 8) : damaged.size()) << at;
            }

            // A fixed buffer takes the write-through path; the sanitizer watches its bounds.
            Bytes fixed(data.size());
            Util::DecompressStream(StreamOver(damaged),
                                   MemoryStream::CreateFromBuffer(
                                       fixed.data(), static_cast<uint32_t>(fixed.size()), true, false));
        }
        log.Clear();
    }
}

// ---- zlib --------------------------------------------------------------------------------------

TEST(Zlib, EmptyInputGivesEmptyOutput)
{
    Bytes output = {1, 2, 3};
    EXPECT_TRUE(Util::CompressZlib(nullptr, 0, output));
    EXPECT_TRUE(output.empty());
    output = {1, 2, 3};
    EXPECT_TRUE(Util::DecompressZlib(nullptr, 0, output));
    EXPECT_TRUE(output.empty());
}

TEST(Zlib, WritesTheZlibFormatAndRoundTrips)
{
    const struct
    {
        const char* label;
        Bytes data;
    } cases[] = {
        {"one byte", {0}},
        {"text", MakeText(1 << 20)},
        {"noise", MakeNoise(200'000)},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.label);
        Bytes compressed = {0xAA};
        ASSERT_TRUE(Util::CompressZlib(entry.data.data(), entry.data.size(), compressed));
        ASSERT_GE(compressed.size(), 6u);
        EXPECT_EQ(compressed[0], 0x78);
        EXPECT_EQ((compressed[0] * 256 + compressed[1]) % 31, 0);
        const uint32_t adler = static_cast<uint32_t>(
            adler32(adler32(0, nullptr, 0), entry.data.data(), static_cast<uInt>(entry.data.size())));
        const size_t end = compressed.size();
        EXPECT_EQ((uint32_t{compressed[end - 4]} << 24) | (uint32_t{compressed[end - 3]} << 16) |
                      (uint32_t{compressed[end - 2]} << 8) | compressed[end - 1],
                  adler);

        // Readable by zlib itself, and by our own inflater.
        Bytes byZlib(entry.data.size());
        uLongf zlibSize = static_cast<uLongf>(byZlib.size());
        ASSERT_EQ(
            uncompress(byZlib.data(), &zlibSize, compressed.data(), static_cast<uLong>(compressed.size())),
            Z_OK);
        EXPECT_EQ(byZlib, entry.data);
        Bytes back = {0xAA};
        ASSERT_TRUE(Util::DecompressZlib(compressed.data(), compressed.size(), back));
        EXPECT_EQ(back, entry.data);
    }
}

TEST(Zlib, InflatesWhatZlibWritesAtAnyLevel)
{
    const Bytes data = MakeText(300'000);
    for (const int level : {0, 6, 9})
    {
        SCOPED_TRACE(level);
        Bytes compressed(compressBound(static_cast<uLong>(data.size())));
        uLongf size = static_cast<uLongf>(compressed.size());
        ASSERT_EQ(compress2(compressed.data(), &size, data.data(), static_cast<uLong>(data.size()), level),
                  Z_OK);
        Bytes back;
        ASSERT_TRUE(Util::DecompressZlib(compressed.data(), size, back));
        EXPECT_EQ(back, data);
    }
}

TEST(Zlib, RefusesDamagedInput)
{
    const Bytes data = MakeText(50'000);
    Bytes good;
    ASSERT_TRUE(Util::CompressZlib(data.data(), data.size(), good));
    const struct
    {
        const char* label;
        std::function<void(Bytes&)> damage;
    } cases[] = {
        {"last byte cut", [](Bytes& s) { s.pop_back(); }},
        {"cut in half", [](Bytes& s) { s.resize(s.size() / 2); }},
        {"header check broken", [](Bytes& s) { s[1] ^= 1; }},
        {"raw deflate without the header", [](Bytes& s) { s.erase(s.begin(), s.begin() + 2); }},
        {"checksum wrong", [](Bytes& s) { s.back() ^= 0x10; }},
        {"noise", [](Bytes& s) { s = MakeNoise(1000); }},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.label);
        Bytes damaged = good;
        entry.damage(damaged);
        Bytes output;
        EXPECT_FALSE(Util::DecompressZlib(damaged.data(), damaged.size(), output));
    }
}

} // namespace
} // namespace Talon
