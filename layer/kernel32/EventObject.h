// Stands in for the kernel32 event objects (CreateEvent, SetEvent, ResetEvent, CloseHandle and
// WaitForSingleObject on an event). Limits: unnamed events only, no security attributes, one
// object per wait (no WaitForMultipleObjects). Configuration: none. Dependencies: the C++
// standard library (a mutex and a condition variable per event).
#pragma once

#include "layer/kernel32/ThreadWaitResult.h"

#include <cstdint>
#include <memory>

namespace Talon::Layer::Kernel32
{

struct EventObject;

struct EventObjectCloser
{
    void operator()(EventObject* event) const;
};

/// Owning handle; resetting it is CloseHandle.
using EventHandle = std::unique_ptr<EventObject, EventObjectCloser>;

/// CreateEvent: a manual-reset event stays signalled until Reset; an auto-reset one releases a
/// single wait and turns non-signalled again. Null when the system refused.
EventHandle CreateEventObject(bool manualReset, bool initiallySignalled);
/// SetEvent / ResetEvent; false for a null handle.
bool SetEventObject(EventObject* event);
bool ResetEventObject(EventObject* event);
/// WaitForSingleObject: kWaitObject0 when signalled, kWaitTimeout when the time ran out
/// (0 tests without blocking, kInfinite never runs out), kWaitFailed for a null handle.
uint32_t WaitForEventObject(EventObject* event, uint32_t milliseconds);

} // namespace Talon::Layer::Kernel32
