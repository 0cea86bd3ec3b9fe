// Stands in for kernel32's GetTickCount, QueryPerformanceCounter and QueryPerformanceFrequency.
// Both clocks read std::chrono::steady_clock (the monotonic clock, which on Linux counts from
// boot as GetTickCount does); the performance counter counts nanoseconds.
// Limits: the tick is the low 32 bits of the millisecond count, so it wraps like Windows' tick.
// Configuration: none. Dependencies: the C++ standard library.
#pragma once

#include <cstdint>

namespace Talon::Layer::Kernel32
{

uint32_t GetTickCount();

int64_t QueryPerformanceCounter();

/// Always 1,000,000,000: the counter counts nanoseconds.
int64_t QueryPerformanceFrequency();

/// The tick at program start: taken during static initialisation, or by the first call made
/// by another static initialiser if one comes earlier; never changes afterwards.
uint32_t GetStartTick();

} // namespace Talon::Layer::Kernel32
