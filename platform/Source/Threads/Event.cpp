#include "platform/Source/Threads/Event.h"

#include "layer/kernel32/EventObject.h"

namespace Talon
{

namespace Kernel32 = Layer::Kernel32;

struct Event::Record
{
    Kernel32::EventHandle handle;
};

Event::Event() : m_record(std::make_unique<Record>()) {}

Event::~Event() = default;

bool Event::Create(bool manualReset, bool initiallySignalled)
{
    Close();
    m_record->handle = Kernel32::CreateEventObject(manualReset, initiallySignalled);
    return m_record->handle != nullptr;
}

void Event::Close()
{
    m_record->handle.reset();
}

void Event::Set()
{
    Kernel32::SetEventObject(m_record->handle.get());
}

void Event::Reset()
{
    Kernel32::ResetEventObject(m_record->handle.get());
}

WaitResult Event::Wait()
{
    return Wait(Kernel32::kInfinite);
}

WaitResult Event::Wait(uint32_t milliseconds)
{
    switch (Kernel32::WaitForEventObject(m_record->handle.get(), milliseconds))
    {
    case Kernel32::kWaitObject0:
        return WaitResult::Signalled;
    case Kernel32::kWaitAbandoned:
        return WaitResult::Abandoned;
    default:
        return WaitResult::TimeoutOrError;
    }
}

} // namespace Talon
