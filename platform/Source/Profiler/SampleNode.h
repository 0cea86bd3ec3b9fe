#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Talon::ProfilerDetails
{

/// One node of a thread's sample tree: every opening of one name under one parent.
struct SampleNode
{
    static constexpr size_t kNameCapacity = 128;

    /// Makes the node a fresh one for the name (of which at most kNameCapacity bytes are kept).
    void Reset(const char* text, uint32_t nameHash);
    /// The kept bytes of the name.
    std::string_view Name() const { return std::string_view(name.data(), nameLength); }
    /// The hash is compared first so that most non-matching children cost no text comparison.
    bool Matches(const char* text, uint32_t textHash) const;

    /// Logs this node's line of the stack report and then its children's, depth first. A node
    /// with no name or no hits prints nothing and its children take its place.
    void Report(int depth, uint64_t parentTotal, uint64_t periodLength, uint64_t frequency) const;

    std::array<char, kNameCapacity> name{};
    uint32_t nameLength = 0;
    uint32_t hash = 0;
    /// In the order of their first opening.
    std::vector<SampleNode*> children;
    /// Counter ticks of every closed opening.
    uint64_t totalTime = 0;
    uint32_t hitCount = 0;
    uint64_t startTime = 0;
};

} // namespace Talon::ProfilerDetails
