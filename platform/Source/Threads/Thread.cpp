#include "platform/Source/Threads/Thread.h"

#include "layer/kernel32/ThreadStart.h"
#include "platform/Source/Utilities/Log.h"

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

namespace Talon
{

namespace Kernel32 = Layer::Kernel32;

namespace
{

constexpr size_t kNameSize = 64;
constexpr int kPriorityStep = 500;

// Lives on the starting thread's stack until the new thread has copied what it needs.
struct StartBlock
{
    ThreadFunc function = nullptr;
    void* argument = nullptr;
    Thread* thread = nullptr;
    char name[kNameSize] = {};
    uint32_t id = 0;
    std::mutex mutex;
    std::condition_variable copied;
    bool started = false;
};

uint32_t StartRoutine(void* parameter)
{
    auto* block = static_cast<StartBlock*>(parameter);
    ThreadFunc function = nullptr;
    void* argument = nullptr;
    Thread* thread = nullptr;
    char name[kNameSize] = {};
    uint32_t id = 0;
    {
        // Notified under the lock: the starter cannot return, and drop the block, before this
        // thread lets go of it.
        std::lock_guard lock(block->mutex);
        function = block->function;
        argument = block->argument;
        thread = block->thread;
        std::memcpy(name, block->name, kNameSize);
        id = block->id;
        block->started = true;
        block->copied.notify_one();
    }
    if (name[0] != '\0' && id != 0)
        Kernel32::SetCurrentThreadName(name);
    return function(argument, thread);
}

} // namespace

class ThreadImpl
{
public:
    void SetPriority(int priority)
    {
        const int windowsPriority = priority / kPriorityStep;
        if (windowsPriority < Kernel32::kThreadPriorityLowest ||
            windowsPriority > Kernel32::kThreadPriorityHighest)
            TL_LOG_ERROR(1, "Incorrect thread priority!");
        Kernel32::SetThreadPriority(handle.get(), windowsPriority);
    }

    Kernel32::ThreadHandle handle;
    uint32_t id = 0;
    char name[kNameSize] = {};
};

Thread::Thread() : m_impl(std::make_unique<ThreadImpl>()) {}

Thread::~Thread() = default;

bool Thread::Start(ThreadFunc function, uint32_t stackSize, void* argument)
{
    StartBlock block;
    block.function = function;
    block.argument = argument;
    block.thread = this;
    // The name is taken now rather than read by the new thread, so that the owner may rename
    // the object while the thread starts.
    std::memcpy(block.name, m_impl->name, kNameSize);

    Kernel32::CreatedThread created = Kernel32::CreateSuspendedThread(stackSize, &StartRoutine, &block);
    if (!created.handle)
        return false;
    m_impl->handle = std::move(created.handle);
    m_impl->id = created.id;
    block.id = created.id;

    Kernel32::ResumeThread(m_impl->handle.get());
    std::unique_lock lock(block.mutex);
    block.copied.wait(lock, [&block] { return block.started; });
    return true;
}

bool Thread::IsStarted() const
{
    return m_impl->handle != nullptr;
}

uint32_t Thread::Join()
{
    return Kernel32::WaitForThread(m_impl->handle.get(), Kernel32::kInfinite);
}

void Thread::Close()
{
    m_impl->handle.reset();
    m_impl->id = 0;
}

uint32_t Thread::GetId() const
{
    return m_impl->id;
}

void Thread::SetName(const char* name)
{
    std::memset(m_impl->name, 0, kNameSize);
    if (name)
        std::strncpy(m_impl->name, name, kNameSize - 1);
}

void Thread::SetPriority(int priority)
{
    m_impl->SetPriority(priority);
}

uint32_t Thread::GetCurrentThreadId()
{
    return Kernel32::GetCurrentThreadId();
}

void Thread::Sleep(uint32_t milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace Talon
