#pragma once

#include <cstdint>
#include <memory>

namespace Talon
{

/// What a wait on an `Event` came to.
enum class WaitResult
{
    Signalled = 0,
    Abandoned = 1,
    TimeoutOrError = 2, ///< the time ran out, or the wait failed
};

/// A signalling object shared between threads: manual-reset events stay signalled until Reset,
/// auto-reset ones release a single wait. Driven by one owner at a time; do not Close it while
/// another thread waits on it.
class Event
{
public:
    Event();
    ~Event();
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    /// False when no event could be made; an event created before is closed first.
    bool Create(bool manualReset, bool initiallySignalled);
    void Close();
    void Set();
    void Reset();
    /// Waits without time limit.
    WaitResult Wait();
    /// Waits at most the given time; 0 tests the state without blocking.
    WaitResult Wait(uint32_t milliseconds);

private:
    struct Record;
    std::unique_ptr<Record> m_record;
};

} // namespace Talon
