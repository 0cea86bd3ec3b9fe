// The kernel32 tick and performance-counter stand-ins over the steady clock; Clock.h gives their limits.
#include "layer/kernel32/Clock.h"

#include <chrono>

namespace Talon::Layer::Kernel32
{

namespace
{

int64_t SteadyNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Forces the start tick to be taken while statics are initialised, even when no other static
// initialiser asks for it first.
const uint32_t s_startTickAtLoad = GetStartTick();

} // namespace

uint32_t GetTickCount()
{
    return static_cast<uint32_t>(SteadyNanoseconds() / 1000000);
}

int64_t QueryPerformanceCounter()
{
    return SteadyNanoseconds();
}

int64_t QueryPerformanceFrequency()
{
    return 1000000000;
}

uint32_t GetStartTick()
{
    // A function-local static so that static initialisers of other files (the logger's first
    // time stamp) never read it before it is set.
    static const uint32_t s_startTick = GetTickCount();
    return s_startTick;
}

} // namespace Talon::Layer::Kernel32
