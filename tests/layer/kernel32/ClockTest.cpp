#include "layer/kernel32/Clock.h"

#include <chrono>
#include <gtest/gtest.h>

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

TEST(Clock, PerformanceCounterCountsNanosecondsOfTheSteadyClock)
{
    EXPECT_EQ(QueryPerformanceFrequency(), 1000000000);
    const int64_t before = SteadyNanoseconds();
    const int64_t counter = QueryPerformanceCounter();
    const int64_t after = SteadyNanoseconds();
    EXPECT_LE(before, counter);
    EXPECT_LE(counter, after);
}

TEST(Clock, TickIsTheLow32BitsOfTheSteadyMilliseconds)
{
    const uint32_t before = static_cast<uint32_t>(SteadyNanoseconds() / 1000000);
    const uint32_t tick = GetTickCount();
    const uint32_t after = static_cast<uint32_t>(SteadyNanoseconds() / 1000000);
    // Compared as distances, so a wrap between the readings cannot fail the test.
    EXPECT_LE(static_cast<uint32_t>(tick - before), static_cast<uint32_t>(after - before));
}

TEST(Clock, StartTickIsTakenOnceAtProgramStart)
{
    const uint32_t start = GetStartTick();
    EXPECT_EQ(GetStartTick(), start);
    // The test program has run for moments, not minutes.
    EXPECT_LT(static_cast<uint32_t>(GetTickCount() - start), 120000u);
}

} // namespace
} // namespace Talon::Layer::Kernel32
