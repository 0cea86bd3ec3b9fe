#pragma once

#include <memory>
#include <mutex>

namespace Talon
{

/// A mutual-exclusion lock that the thread holding it may enter again; every Enter must be
/// matched by a Leave.
class CriticalSection
{
public:
    CriticalSection();
    ~CriticalSection();
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;

    void Enter();
    void Leave();

private:
    // Held on the heap; when that allocation fails the object holds no lock and Enter and
    // Leave do nothing rather than crash.
    std::unique_ptr<std::recursive_mutex> m_section;
};

/// Enters the lock on construction and leaves it on destruction.
class ScopedLock
{
public:
    explicit ScopedLock(CriticalSection& section);
    ~ScopedLock();
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

private:
    CriticalSection& m_section;
};

} // namespace Talon
