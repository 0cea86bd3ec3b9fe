#include "core/Source/FileSystem/FileIndex.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cctype>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

// Lookups by bare name in a small index (1,000 files) and in a large one (100,000). The hash set
// keeps the work per lookup flat, so the two figures should stay within a factor of two.
// "Any" asks for every indexed name in random order: in the large index most records are out of
// the caches, so it also measures memory. "Hot" asks for a working set of 512 names, as a scene
// does for its own files, and shows the cost of the structure itself.

namespace
{

using Talon::CFileIndex;

constexpr size_t kQuerySlot = 32;
constexpr size_t kHotNames = 512;

std::vector<std::string> Paths(size_t count)
{
    std::vector<std::string> paths;
    paths.reserve(count);
    char path[64];
    for (size_t i = 0; i < count; ++i)
    {
        std::snprintf(path, sizeof(path), "data/Game/scene_%zu/Hint_Arrow_%zu.png", i % 97, i);
        paths.emplace_back(path);
    }
    return paths;
}

/// Bare names in the case a game might ask for them, in random order, back to back in one block
/// so that reading the query is no cache miss of its own.
std::vector<char> Queries(const std::vector<std::string>& paths, size_t count)
{
    std::vector<size_t> order(paths.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::shuffle(order.begin(), order.end(), std::mt19937(5));
    order.resize(std::min(count, order.size()));

    std::vector<char> queries(order.size() * kQuerySlot, '\0');
    for (size_t i = 0; i < order.size(); ++i)
    {
        std::string bare = paths[order[i]].substr(paths[order[i]].rfind('/') + 1);
        std::transform(bare.begin(), bare.begin() + 4, bare.begin(),
                       [](char c) { return static_cast<char>(std::toupper(c)); });
        bare.copy(queries.data() + i * kQuerySlot, kQuerySlot - 1);
    }
    return queries;
}

void Lookups(benchmark::State& state, size_t queryCount)
{
    const std::vector<std::string> paths = Paths(static_cast<size_t>(state.range(0)));
    CFileIndex index;
    for (const std::string& path : paths)
        index.Insert(path.c_str(), 1, nullptr, 0);
    const std::vector<char> queries = Queries(paths, queryCount);

    size_t next = 0;
    size_t found = 0;
    for (auto _ : state)
    {
        found += index.Find(queries.data() + next) != nullptr;
        next += kQuerySlot;
        if (next == queries.size())
            next = 0;
    }
    if (found != static_cast<size_t>(state.iterations()))
        state.SkipWithError("an indexed name was not found");
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

void BM_FileIndexFindAny(benchmark::State& state)
{
    Lookups(state, static_cast<size_t>(state.range(0)));
}
BENCHMARK(BM_FileIndexFindAny)->Arg(1000)->Arg(100000);

void BM_FileIndexFindHot(benchmark::State& state)
{
    Lookups(state, kHotNames);
}
BENCHMARK(BM_FileIndexFindHot)->Arg(1000)->Arg(100000);

void BM_FileIndexMiss(benchmark::State& state)
{
    CFileIndex index;
    for (const std::string& path : Paths(static_cast<size_t>(state.range(0))))
        index.Insert(path.c_str(), 1, nullptr, 0);
    const char* const queries[] = {"missing.png", "Hint_Arrow_x.png", "scene_1.loombin", "text.xml"};
    size_t next = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(index.Find(queries[next]));
        next = (next + 1) % std::size(queries);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_FileIndexMiss)->Arg(1000)->Arg(100000);

} // namespace
