// The kernel32 thread stand-in over POSIX threads; ThreadStart.h gives its limits.

#include "layer/kernel32/ThreadStart.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <pthread.h>
#include <unistd.h>

namespace Talon::Layer::Kernel32
{

namespace
{

// Shared by the handle and the running thread, so either may go first.
struct ThreadState
{
    std::mutex mutex;
    std::condition_variable changed;
    ThreadStartRoutine routine = nullptr;
    void* parameter = nullptr;
    uint32_t id = 0;
    bool resumed = false;
    bool finished = false;
    int priority = kThreadPriorityNormal;
};

thread_local ThreadState* t_current = nullptr;

constexpr size_t kSystemNameLength = 15;

bool IsWindowsPriority(int priority)
{
    return priority == kThreadPriorityIdle || priority == kThreadPriorityTimeCritical ||
           (priority >= kThreadPriorityLowest && priority <= kThreadPriorityHighest);
}

size_t SystemStackSize(uint32_t requested)
{
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const size_t rounded = (static_cast<size_t>(requested) + page - 1) / page * page;
    return std::max<size_t>(rounded, PTHREAD_STACK_MIN);
}

void* ThreadEntry(void* handOver)
{
    auto* passed = static_cast<std::shared_ptr<ThreadState>*>(handOver);
    const std::shared_ptr<ThreadState> state = std::move(*passed);
    delete passed;
    t_current = state.get();
    {
        std::unique_lock lock(state->mutex);
        state->id = GetCurrentThreadId();
        state->changed.notify_all();
        state->changed.wait(lock, [&state] { return state->resumed; });
    }
    state->routine(state->parameter);
    {
        std::lock_guard lock(state->mutex);
        state->finished = true;
        state->changed.notify_all();
    }
    t_current = nullptr;
    return nullptr;
}

} // namespace

struct ThreadObject
{
    std::shared_ptr<ThreadState> state;
};

void ThreadObjectCloser::operator()(ThreadObject* thread) const
{
    delete thread;
}

CreatedThread CreateSuspendedThread(uint32_t stackSize, ThreadStartRoutine routine, void* parameter)
{
    auto state = std::make_shared<ThreadState>();
    state->routine = routine;
    state->parameter = parameter;

    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0)
        return {};
    // Nobody joins: the handle waits for the routine's end instead, and may be closed early.
    bool configured = pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED) == 0;
    if (configured && stackSize != 0)
        configured = pthread_attr_setstacksize(&attributes, SystemStackSize(stackSize)) == 0;

    auto* handOver = new std::shared_ptr<ThreadState>(state);
    pthread_t thread;
    const bool created = configured && pthread_create(&thread, &attributes, &ThreadEntry, handOver) == 0;
    pthread_attr_destroy(&attributes);
    if (!created)
    {
        delete handOver;
        return {};
    }

    // Windows hands the identifier out with the handle; here only the new thread knows it.
    uint32_t id = 0;
    {
        std::unique_lock lock(state->mutex);
        state->changed.wait(lock, [&state] { return state->id != 0; });
        id = state->id;
    }
    return {ThreadHandle(new ThreadObject{std::move(state)}), id};
}

bool ResumeThread(ThreadObject* thread)
{
    if (!thread)
        return false;
    std::lock_guard lock(thread->state->mutex);
    thread->state->resumed = true;
    thread->state->changed.notify_all();
    return true;
}

uint32_t WaitForThread(ThreadObject* thread, uint32_t milliseconds)
{
    if (!thread)
        return kWaitFailed;
    ThreadState& state = *thread->state;
    std::unique_lock lock(state.mutex);
    const auto hasFinished = [&state] { return state.finished; };
    if (milliseconds == kInfinite)
        state.changed.wait(lock, hasFinished);
    else if (!state.changed.wait_for(lock, std::chrono::milliseconds(milliseconds), hasFinished))
        return kWaitTimeout;
    return kWaitObject0;
}

bool SetThreadPriority(ThreadObject* thread, int priority)
{
    if (!thread || !IsWindowsPriority(priority))
        return false;
    std::lock_guard lock(thread->state->mutex);
    thread->state->priority = priority;
    return true;
}

int GetCurrentThreadPriority()
{
    if (!t_current)
        return kThreadPriorityNormal;
    std::lock_guard lock(t_current->mutex);
    return t_current->priority;
}

uint32_t GetCurrentThreadId()
{
    thread_local const uint32_t id = static_cast<uint32_t>(gettid());
    return id;
}

void SetCurrentThreadName(const char* name)
{
    char systemName[kSystemNameLength + 1] = {};
    if (name)
        std::strncpy(systemName, name, kSystemNameLength);
    pthread_setname_np(pthread_self(), systemName);
}

} // namespace Talon::Layer::Kernel32
