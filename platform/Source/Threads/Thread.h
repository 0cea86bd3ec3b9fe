#pragma once

#include <cstdint>
#include <memory>

namespace Talon
{

class Thread;
class ThreadImpl;

/// The body of a thread: the user argument and the `Thread` that runs it; the result is the
/// thread's exit code.
using ThreadFunc = uint32_t (*)(void* argument, Thread* thread);

/// A worker thread, optionally named for debuggers and system tools. Driven by one owner at a
/// time.
class Thread
{
public:
    Thread();
    /// Closes a handle the owner left open; the thread itself runs on.
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    /// Returns once the new thread has taken its function and argument; false when the system
    /// refused to create it (nothing is logged). A stack size of 0 is the program's default.
    bool Start(ThreadFunc function, uint32_t stackSize, void* argument);
    /// True while a handle is held, also after the function has returned, until Close.
    bool IsStarted() const;
    /// Waits without time limit for the thread to end; the raw wait result (0 once it ended).
    uint32_t Join();
    void Close();
    uint32_t GetId() const;
    /// Keeps at most 63 characters. The name is given to the system when the thread starts,
    /// so a name set from inside the running thread shows from its next start on.
    void SetName(const char* name);
    /// The priority divided by 500 is the Windows priority, -2 (lowest) to 2 (highest); a value
    /// outside that range is logged and passed on all the same.
    void SetPriority(int priority);

    static uint32_t GetCurrentThreadId();
    static void Sleep(uint32_t milliseconds);

private:
    std::unique_ptr<ThreadImpl> m_impl;
};

} // namespace Talon
