#include "platform/Source/Utilities/Encoding.h"

#include <benchmark/benchmark.h>
#include <string>

namespace
{

std::string MakeText(size_t length)
{
    std::string text;
    text.reserve(length);
    for (size_t i = 0; i < length; ++i)
    {
        text += static_cast<char>('a' + i % 26);
    }
    return text;
}

void BM_HashString(benchmark::State& state)
{
    const std::string text = MakeText(static_cast<size_t>(state.range(0)));
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(Talon::Util::HashString(text.c_str()));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HashString)->Arg(8)->Arg(32)->Arg(256);

void BM_HashBytes(benchmark::State& state)
{
    const std::string text = MakeText(static_cast<size_t>(state.range(0)));
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(Talon::Util::HashBytes(text.data(), text.size()));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HashBytes)->Arg(8)->Arg(32)->Arg(256);

void BM_Base64Encode(benchmark::State& state)
{
    const std::string data = MakeText(static_cast<size_t>(state.range(0)));
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(Talon::Util::Base64Encode(data));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Base64Encode)->Arg(48)->Arg(4096)->Arg(65536);

void BM_Base64Decode(benchmark::State& state)
{
    const std::string text = Talon::Util::Base64Encode(MakeText(static_cast<size_t>(state.range(0))));
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(Talon::Util::Base64Decode(text.data(), text.size()));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_Base64Decode)->Arg(48)->Arg(4096)->Arg(65536);

} // namespace
