#include "platform/Source/Threads/CriticalSection.h"

#include "platform/Source/Threads/Event.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace Talon
{
namespace
{

// Long enough never to run out on a loaded machine; the waits end as soon as the event is set.
constexpr uint32_t kGenerousWaitMs = 30000;
// How long another thread gets to show that it is (wrongly) not kept out.
constexpr uint32_t kShortWaitMs = 20;

TEST(CriticalSection, KeepsOtherThreadsOutUntilEveryEnterIsLeft)
{
    CriticalSection section;
    Event entered;
    ASSERT_TRUE(entered.Create(true, false));

    section.Enter();
    section.Enter();
    std::thread other(
        [&]
        {
            ScopedLock lock(section);
            entered.Set();
        });

    EXPECT_EQ(entered.Wait(kShortWaitMs), WaitResult::TimeoutOrError);
    section.Leave();
    EXPECT_EQ(entered.Wait(kShortWaitMs), WaitResult::TimeoutOrError);
    section.Leave();
    EXPECT_EQ(entered.Wait(kGenerousWaitMs), WaitResult::Signalled);
    other.join();
}

TEST(CriticalSection, ScopedLocksLoseNoUpdateBetweenThreads)
{
    constexpr int kThreads = 4;
    constexpr int kIncrements = 20000;
    CriticalSection section;
    int counter = 0;

    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back(
            [&]
            {
                for (int n = 0; n < kIncrements; ++n)
                {
                    ScopedLock lock(section);
                    ScopedLock again(section);
                    ++counter;
                }
            });
    for (std::thread& thread : threads)
        thread.join();

    EXPECT_EQ(counter, kThreads * kIncrements);
}

} // namespace
} // namespace Talon
