#include "platform/Source/Threads/DispatchQueue.h"

#include "platform/Source/Utilities/Log.h"
#include "platform/Source/Utilities/SystemUtils.h"

#include <cstdlib>
#include <mutex>
#include <utility>

namespace Talon
{

namespace
{

struct InstanceState
{
    std::mutex creationLock;
    std::atomic<std::shared_ptr<DispatchQueue>> instance;
    std::atomic<bool> mayCreate = true;
};

// Never destroyed, so that a call made during static destruction still finds that there is no
// queue any more.
InstanceState& State()
{
    static auto* state = new InstanceState;
    return *state;
}

// Registered when the queue is made, so it runs before the destruction of whatever existed
// earlier (the logger among them) and the queue can still report what it drops.
void ReleaseInstance()
{
    State().instance.store(nullptr);
}

// Messages show the low 32 bits of a time as a signed number.
int Low32(uint64_t value)
{
    return static_cast<int>(static_cast<uint32_t>(value));
}

} // namespace

DispatchQueue::DispatchQueue() : DispatchQueue(&Util::GetTickMs) {}

DispatchQueue::DispatchQueue(TickSource tickSource) : m_tickSource(std::move(tickSource)) {}

DispatchQueue::~DispatchQueue()
{
    if (!m_records.empty())
        TL_LOG_ERROR(0, "Dispatcher: There are non-dispatched events left!");
}

std::shared_ptr<DispatchQueue> DispatchQueue::GetInstance()
{
    InstanceState& state = State();
    if (state.mayCreate)
    {
        std::lock_guard lock(state.creationLock);
        if (!state.instance.load() && state.mayCreate)
        {
            state.instance.store(std::make_shared<DispatchQueue>());
            state.mayCreate = false;
            std::atexit(&ReleaseInstance);
        }
    }
    return state.instance.load();
}

bool DispatchQueue::Dispatch(DispatchFunc func, uint32_t delay)
{
    const std::shared_ptr<DispatchQueue> queue = GetInstance();
    return queue && queue->Post(std::move(func), delay);
}

void DispatchQueue::Pause()
{
    if (const std::shared_ptr<DispatchQueue> queue = GetInstance())
        queue->DoPause();
}

void DispatchQueue::Resume()
{
    if (const std::shared_ptr<DispatchQueue> queue = GetInstance())
        queue->DoResume();
}

void DispatchQueue::ProcessEvents()
{
    if (const std::shared_ptr<DispatchQueue> queue = GetInstance())
        queue->DoProcessEvents();
}

uint64_t DispatchQueue::Now() const
{
    // Widened without sign extension; a record pending across the wrap of the 32-bit clock
    // (after about 49.7 days of running) is not adjusted.
    return static_cast<uint64_t>(m_tickSource());
}

bool DispatchQueue::Post(DispatchFunc func, uint32_t delay)
{
    if (!func)
        return false;
    ScopedLock lock(m_lock);
    const uint64_t now = Now();
    m_records.push_back({std::move(func), now + delay, now, m_paused});
    m_count = m_records.size();
    return true;
}

void DispatchQueue::DoPause()
{
    if (m_paused)
        return;
    ScopedLock lock(m_lock);
    if (m_paused)
        return;
    m_paused = true;
    m_pauseStart = Now();
}

void DispatchQueue::DoResume()
{
    if (!m_paused)
        return;
    ScopedLock lock(m_lock);
    if (!m_paused)
        return;
    const uint64_t pausedFor = Now() - m_pauseStart;
    for (Record& record : m_records)
    {
        uint64_t extraDelay = pausedFor;
        if (record.postedWhilePaused)
        {
            // Only the part of the pause after the posting counts; one posted in the very
            // millisecond of the resume waited through none of it.
            const uint64_t since = record.postTime - m_pauseStart;
            if (since <= pausedFor)
                extraDelay = pausedFor - since;
            record.postedWhilePaused = false;
            TL_LOG_DEBUG(0, "Dispatcher: Event delayed %d ms, reduced by %d ms", Low32(extraDelay),
                         Low32(since));
        }
        else
        {
            TL_LOG_DEBUG(0, "Dispatcher: Event delayed %d ms", Low32(pausedFor));
        }
        record.dueTime += extraDelay;
    }
    m_paused = false;
}

void DispatchQueue::DoProcessEvents()
{
    if (m_count == 0)
        return;
    const uint64_t now = Now();

    std::list<Record> due;
    {
        ScopedLock lock(m_lock);
        for (auto record = m_records.begin(); record != m_records.end();)
        {
            const auto next = std::next(record);
            if (record->dueTime <= now)
                due.splice(due.end(), m_records, record);
            record = next;
        }
        m_count = m_records.size();
    }
    // Run with the lock released, so that a long function never holds up posting threads.
    for (Record& record : due)
        record.func();
}

} // namespace Talon
