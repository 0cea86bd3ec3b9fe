#pragma once

#include "platform/Source/Threads/CriticalSection.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>

namespace Talon
{

using DispatchFunc = std::function<void()>;

/// Hands functions to the game thread, optionally after a delay that counts only the time the
/// queue is not paused. Any thread may post; the game thread runs the due functions in posting
/// order with the queue unlocked, so they may post again.
class DispatchQueue
{
public:
    /// Milliseconds of a 32-bit clock.
    using TickSource = std::function<uint32_t()>;

    /// A queue on Util::GetTickMs.
    DispatchQueue();
    /// A queue on another clock; it is read from every posting thread.
    explicit DispatchQueue(TickSource tickSource);
    /// Functions never run are reported and dropped uncalled.
    ~DispatchQueue();
    DispatchQueue(const DispatchQueue&) = delete;
    DispatchQueue& operator=(const DispatchQueue&) = delete;

    /// The queue of the program, made on first use; empty once it was released at exit.
    static std::shared_ptr<DispatchQueue> GetInstance();
    /// Posts to the program's queue; false for an empty function or once the queue is gone.
    static bool Dispatch(DispatchFunc func, uint32_t delay);
    /// The application shell's calls on the program's queue: on losing and regaining the
    /// focus, and once per pass of the message loop.
    static void Pause();
    static void Resume();
    static void ProcessEvents();

    bool Post(DispatchFunc func, uint32_t delay);
    /// Only the first pause of a series counts.
    void DoPause();
    /// Pushes every pending function back by the part of the pause it waited through.
    void DoResume();
    /// Runs every function due by now; those posted meanwhile wait for the next call.
    void DoProcessEvents();

private:
    struct Record
    {
        DispatchFunc func;
        uint64_t dueTime = 0;
        uint64_t postTime = 0;
        bool postedWhilePaused = false;
    };

    uint64_t Now() const;

    TickSource m_tickSource;
    std::list<Record> m_records; // in posting order, never sorted by due time
    std::atomic<size_t> m_count = 0;
    std::atomic<bool> m_paused = false;
    uint64_t m_pauseStart = 0;
    CriticalSection m_lock;
};

} // namespace Talon
