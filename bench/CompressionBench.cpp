#include "platform/Source/IO/MemoryStream.h"
#include "platform/Source/Utilities/Compression.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <lz4.h>
#include <random>
#include <vector>

// The engine's block stream against one plain LZ4 call over the same 64 MiB: the stream's cost is
// the block headers, the copy of each block out of the source and the per-block calls.

namespace
{

using Bytes = std::vector<uint8_t>;
using Talon::IStream;
using Talon::MemoryStream;

constexpr uint32_t kDataSize = 64u << 20;

// Like a large save: repeated phrases and numbers with the odd random byte.
const Bytes& Data()
{
    static const Bytes data = []
    {
        static const char* const kWords[] = {"<object name=\"",   "hierarchy",
                                             "\" position=\"",    "12.5 ",
                                             "visible=\"true\" ", "trigger=\"OnClick\"/>\n"};
        std::mt19937 random(7);
        Bytes bytes;
        bytes.reserve(kDataSize + 64);
        while (bytes.size() < kDataSize)
        {
            const char* word = kWords[random() % std::size(kWords)];
            bytes.insert(bytes.end(), word, word + std::strlen(word));
            if (random() % 4 == 0)
                bytes.push_back(static_cast<uint8_t>('0' + random() % 10));
            if (random() % 16 == 0)
                bytes.push_back(static_cast<uint8_t>(random()));
        }
        bytes.resize(kDataSize);
        return bytes;
    }();
    return data;
}

std::shared_ptr<IStream> Over(const Bytes& bytes)
{
    return MemoryStream::CreateFromBuffer(const_cast<uint8_t*>(bytes.data()),
                                          static_cast<uint32_t>(bytes.size()), false, false, "bench");
}

const Bytes& OneLZ4Block()
{
    static const Bytes block = []
    {
        Bytes bytes(static_cast<size_t>(LZ4_compressBound(static_cast<int>(kDataSize))));
        const int size = LZ4_compress_default(reinterpret_cast<const char*>(Data().data()),
                                              reinterpret_cast<char*>(bytes.data()),
                                              static_cast<int>(kDataSize), static_cast<int>(bytes.size()));
        bytes.resize(static_cast<size_t>(size));
        return bytes;
    }();
    return block;
}

const Bytes& BlockStream()
{
    static const Bytes stream = []
    {
        const auto compressed = Talon::Util::CompressToMemory(Over(Data()));
        return Bytes(compressed->GetData(), compressed->GetData() + compressed->GetLength());
    }();
    return stream;
}

void BM_LZ4CompressDefault(benchmark::State& state)
{
    const Bytes& data = Data();
    Bytes output(static_cast<size_t>(LZ4_compressBound(static_cast<int>(kDataSize))));
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(LZ4_compress_default(
            reinterpret_cast<const char*>(data.data()), reinterpret_cast<char*>(output.data()),
            static_cast<int>(kDataSize), static_cast<int>(output.size())));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kDataSize);
}
BENCHMARK(BM_LZ4CompressDefault)->Unit(benchmark::kMillisecond);

void BM_CompressStream(benchmark::State& state)
{
    const Bytes& data = Data();
    const auto destination = MemoryStream::CreateWithSize(kDataSize, true, "compressed");
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(Talon::Util::CompressStream(Over(data), destination));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kDataSize);
    state.counters["ratio"] = static_cast<double>(destination->GetLength()) / kDataSize;
}
BENCHMARK(BM_CompressStream)->Unit(benchmark::kMillisecond);

void BM_CompressToMemory(benchmark::State& state)
{
    const Bytes& data = Data();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(Talon::Util::CompressToMemory(Over(data)));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kDataSize);
}
BENCHMARK(BM_CompressToMemory)->Unit(benchmark::kMillisecond);

void BM_LZ4DecompressSafe(benchmark::State& state)
{
    const Bytes& block = OneLZ4Block();
    Bytes output(kDataSize);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(LZ4_decompress_safe(
            reinterpret_cast<const char*>(block.data()), reinterpret_cast<char*>(output.data()),
            static_cast<int>(block.size()), static_cast<int>(kDataSize)));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kDataSize);
}
BENCHMARK(BM_LZ4DecompressSafe)->Unit(benchmark::kMillisecond);

void BM_DecompressStream(benchmark::State& state)
{
    const Bytes& stream = BlockStream();
    const auto destination = MemoryStream::CreateWithSize(kDataSize, true, "decompressed");
    bool decoded = true;
    for (auto _ : state)
    {
        decoded = Talon::Util::DecompressStream(Over(stream), destination) && decoded;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kDataSize);
    // A decoder that failed early would look fast: the figure only counts when the bytes came back.
    if (!decoded || destination->GetLength() != kDataSize ||
        std::memcmp(destination->GetData(), Data().data(), kDataSize) != 0)
        state.SkipWithError("the block stream did not give the data back");
}
BENCHMARK(BM_DecompressStream)->Unit(benchmark::kMillisecond);

void BM_DecompressToMemory(benchmark::State& state)
{
    const Bytes& stream = BlockStream();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(Talon::Util::DecompressToMemory(Over(stream)));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kDataSize);
}
BENCHMARK(BM_DecompressToMemory)->Unit(benchmark::kMillisecond);

} // namespace
