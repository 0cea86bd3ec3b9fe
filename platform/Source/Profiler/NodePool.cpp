#include "platform/Source/Profiler/NodePool.h"

namespace Talon::ProfilerDetails
{

NodePool::NodePool(size_t blockSize) : m_blockSize(blockSize)
{
    m_blocks.push_back(std::make_unique<SampleNode[]>(m_blockSize));
}

SampleNode* NodePool::Allocate(const char* name, uint32_t hash)
{
    if (m_usedInLast == m_blockSize)
    {
        m_blocks.push_back(std::make_unique<SampleNode[]>(m_blockSize));
        m_usedInLast = 0;
    }
    SampleNode* node = &m_blocks.back()[m_usedInLast++];
    node->Reset(name, hash);
    return node;
}

} // namespace Talon::ProfilerDetails
