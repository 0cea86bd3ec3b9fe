// The kernel32 event stand-in over a mutex and a condition variable; EventObject.h gives its limits.

#include "layer/kernel32/EventObject.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>

namespace Talon::Layer::Kernel32
{

// A handle may not be closed while another thread still waits on it: unlike a kernel object,
// nothing keeps the event alive for that waiter.
struct EventObject
{
    std::mutex mutex;
    std::condition_variable changed;
    bool manualReset = false;
    bool signalled = false;
};

void EventObjectCloser::operator()(EventObject* event) const
{
    delete event;
}

EventHandle CreateEventObject(bool manualReset, bool initiallySignalled)
{
    EventHandle event(new (std::nothrow) EventObject);
    if (!event)
        return event;
    event->manualReset = manualReset;
    event->signalled = initiallySignalled;
    return event;
}

bool SetEventObject(EventObject* event)
{
    if (!event)
        return false;
    // Notified under the lock, so the event is never touched after a woken owner may close it.
    std::lock_guard lock(event->mutex);
    event->signalled = true;
    if (event->manualReset)
        event->changed.notify_all();
    else
        event->changed.notify_one();
    return true;
}

bool ResetEventObject(EventObject* event)
{
    if (!event)
        return false;
    std::lock_guard lock(event->mutex);
    event->signalled = false;
    return true;
}

uint32_t WaitForEventObject(EventObject* event, uint32_t milliseconds)
{
    if (!event)
        return kWaitFailed;
    std::unique_lock lock(event->mutex);
    const auto isSignalled = [event] { return event->signalled; };
    if (milliseconds == kInfinite)
        event->changed.wait(lock, isSignalled);
    else if (!event->changed.wait_for(lock, std::chrono::milliseconds(milliseconds), isSignalled))
        return kWaitTimeout;
    if (!event->manualReset)
        event->signalled = false;
    return kWaitObject0;
}

} // namespace Talon::Layer::Kernel32
