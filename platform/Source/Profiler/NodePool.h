#pragma once

#include "platform/Source/Profiler/SampleNode.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Talon::ProfilerDetails
{

/// Hands out sample nodes from blocks so that opening a new name costs no allocation of its own.
/// Nodes are never given back one by one: they all live as long as the pool.
class NodePool
{
public:
    static constexpr size_t kDefaultBlockSize = 256;

    /// @param blockSize nodes per block, above 0.
    explicit NodePool(size_t blockSize = kDefaultBlockSize);
    NodePool(const NodePool&) = delete;
    NodePool& operator=(const NodePool&) = delete;

    /// A fresh node holding the name and its hash.
    SampleNode* Allocate(const char* name, uint32_t hash);

private:
    size_t m_blockSize;
    /// Only the last block has free nodes.
    std::vector<std::unique_ptr<SampleNode[]>> m_blocks;
    size_t m_usedInLast = 0;
};

} // namespace Talon::ProfilerDetails
