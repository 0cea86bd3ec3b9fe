// Stands in for the kernel32 thread services: CreateThread with CREATE_SUSPENDED, ResumeThread,
// WaitForSingleObject on a thread, CloseHandle, SetThreadPriority, GetCurrentThreadId and the
// thread name a debugger is told about.
// Limits: a thread always starts suspended (the only way the engine creates one); closing a
// handle lets the thread run on, detached, as closing a Windows handle does; a handle may not be
// closed while another thread still waits on it. Priorities are recorded and can be read back,
// but the scheduling priority is left unchanged: an unprivileged process cannot raise it.
// Configuration: none. Dependencies: POSIX threads (pthread attributes for the stack size,
// pthread_setname_np for the name) and gettid for the identifier.
#pragma once

#include "layer/kernel32/ThreadWaitResult.h"

#include <cstdint>
#include <memory>

namespace Talon::Layer::Kernel32
{

constexpr int kThreadPriorityIdle = -15;
constexpr int kThreadPriorityLowest = -2;
constexpr int kThreadPriorityBelowNormal = -1;
constexpr int kThreadPriorityNormal = 0;
constexpr int kThreadPriorityAboveNormal = 1;
constexpr int kThreadPriorityHighest = 2;
constexpr int kThreadPriorityTimeCritical = 15;

/// The body of a thread; its result is the thread's exit code.
using ThreadStartRoutine = uint32_t (*)(void* parameter);

struct ThreadObject;

struct ThreadObjectCloser
{
    void operator()(ThreadObject* thread) const;
};

/// Owning handle; resetting it is CloseHandle.
using ThreadHandle = std::unique_ptr<ThreadObject, ThreadObjectCloser>;

struct CreatedThread
{
    ThreadHandle handle; ///< null when the system refused to create the thread
    uint32_t id = 0;
};

/// CreateThread with CREATE_SUSPENDED: the thread exists, with its identifier, but runs nothing
/// until ResumeThread. A stack size of 0 takes the program's default; any other size is rounded
/// up to what the system accepts.
CreatedThread CreateSuspendedThread(uint32_t stackSize, ThreadStartRoutine routine, void* parameter);
/// Lets a suspended thread run its routine; false for a null handle.
bool ResumeThread(ThreadObject* thread);
/// WaitForSingleObject: kWaitObject0 once the routine has returned, kWaitTimeout when the time
/// ran out first (0 tests without blocking, kInfinite never runs out), kWaitFailed for a null
/// handle.
uint32_t WaitForThread(ThreadObject* thread, uint32_t milliseconds);
/// Accepts the Windows priority values (-15, -2..2, 15) and refuses every other value or a null
/// handle with false.
bool SetThreadPriority(ThreadObject* thread, int priority);
/// The priority last set on the calling thread; normal for a thread not created here.
int GetCurrentThreadPriority();
/// The calling thread's system-wide identifier; never 0.
uint32_t GetCurrentThreadId();
/// Gives the calling thread's name to the system (debuggers, ps, top), cut to the 15 bytes
/// that the system keeps.
void SetCurrentThreadName(const char* name);

} // namespace Talon::Layer::Kernel32
