#include "platform/Source/Profiler/NodePool.h"

namespace Talon::ProfilerDetails
{

NodePool::Block::Block(size_t size)
    : nodes(std::make_unique<SampleNode[]>(size)), capacity(size), freeCount(size), nextFree(nodes.get())
{
}

NodePool::NodePool(size_t blockSize) : m_blockSize(blockSize), m_current(std::make_unique<Block>(m_blockSize))
{
}

SampleNode* NodePool::Allocate(const char* name, uint32_t hash)
{
    if (m_current->freeCount == 0)
    {
        m_filledBlocks.push_back(std::move(m_current));
        m_current = std::make_unique<Block>(m_blockSize);
    }
    SampleNode* node = m_current->nextFree++;
    --m_current->freeCount;
    node->Reset(name, hash);
    return node;
}

} // namespace Talon::ProfilerDetails
