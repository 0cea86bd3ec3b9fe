#include "platform/Source/Threads/CriticalSection.h"

#include <new>

namespace Talon
{

CriticalSection::CriticalSection() : m_section(new (std::nothrow) std::recursive_mutex) {}

CriticalSection::~CriticalSection() = default;

void CriticalSection::Enter()
{
    if (m_section)
        m_section->lock();
}

void CriticalSection::Leave()
{
    if (m_section)
        m_section->unlock();
}

ScopedLock::ScopedLock(CriticalSection& section) : m_section(section)
{
    m_section.Enter();
}

ScopedLock::~ScopedLock()
{
    m_section.Leave();
}

} // namespace Talon
