#include "platform/Source/Threads/Event.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <thread>

namespace Talon
{
namespace
{

constexpr uint32_t kGenerousWaitMs = 30000;
constexpr uint32_t kShortWaitMs = 20;

struct PollCase
{
    const char* name;
    bool manualReset;
    bool initiallySignalled;
    WaitResult first;
    WaitResult second;
};

void PrintTo(const PollCase& c, std::ostream* out)
{
    *out << c.name;
}

class EventPoll : public ::testing::TestWithParam<PollCase>
{
};

TEST_P(EventPoll, WaitOfZeroTestsTheStateWithoutBlocking)
{
    const PollCase& c = GetParam();
    Event event;
    ASSERT_TRUE(event.Create(c.manualReset, c.initiallySignalled));
    EXPECT_EQ(event.Wait(0), c.first);
    EXPECT_EQ(event.Wait(0), c.second);
}

INSTANTIATE_TEST_SUITE_P(
    Event, EventPoll,
    ::testing::Values(
        PollCase{"AutoResetClear", false, false, WaitResult::TimeoutOrError, WaitResult::TimeoutOrError},
        PollCase{"AutoResetSignalledIsConsumed", false, true, WaitResult::Signalled,
                 WaitResult::TimeoutOrError},
        PollCase{"ManualResetClear", true, false, WaitResult::TimeoutOrError, WaitResult::TimeoutOrError},
        PollCase{"ManualResetSignalledStays", true, true, WaitResult::Signalled, WaitResult::Signalled}),
    [](const ::testing::TestParamInfo<PollCase>& info) { return std::string(info.param.name); });

TEST(Event, ManualResetStaysSignalledUntilReset)
{
    Event event;
    ASSERT_TRUE(event.Create(true, false));
    event.Set();
    EXPECT_EQ(event.Wait(), WaitResult::Signalled);
    EXPECT_EQ(event.Wait(0), WaitResult::Signalled);
    event.Reset();
    EXPECT_EQ(event.Wait(0), WaitResult::TimeoutOrError);
}

TEST(Event, TimedWaitRunsOutOnAnEventNeverSet)
{
    Event event;
    ASSERT_TRUE(event.Create(false, false));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(event.Wait(kShortWaitMs), WaitResult::TimeoutOrError);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(kShortWaitMs));
}

TEST(Event, SetFromAnotherThreadWakesAWaiter)
{
    Event event;
    ASSERT_TRUE(event.Create(false, false));
    std::thread setter([&] { event.Set(); });
    EXPECT_EQ(event.Wait(kGenerousWaitMs), WaitResult::Signalled);
    setter.join();
}

TEST(Event, AutoResetReleasesOneWaiterPerSet)
{
    Event event;
    ASSERT_TRUE(event.Create(false, false));
    Event released;
    ASSERT_TRUE(released.Create(false, false));
    std::atomic<int> woken = 0;
    const auto waiter = [&]
    {
        if (event.Wait(kGenerousWaitMs) == WaitResult::Signalled)
            ++woken;
        released.Set();
    };
    std::thread first(waiter);
    std::thread second(waiter);

    event.Set();
    ASSERT_EQ(released.Wait(kGenerousWaitMs), WaitResult::Signalled);
    EXPECT_EQ(woken, 1);
    EXPECT_EQ(released.Wait(kShortWaitMs), WaitResult::TimeoutOrError);

    event.Set();
    ASSERT_EQ(released.Wait(kGenerousWaitMs), WaitResult::Signalled);
    EXPECT_EQ(woken, 2);
    first.join();
    second.join();
}

TEST(Event, WithoutAHandleEveryCallIsHarmlessAndWaitsFail)
{
    Event never;
    never.Set();
    never.Reset();
    EXPECT_EQ(never.Wait(), WaitResult::TimeoutOrError);

    Event closed;
    ASSERT_TRUE(closed.Create(true, true));
    closed.Close();
    closed.Set();
    EXPECT_EQ(closed.Wait(), WaitResult::TimeoutOrError);
    closed.Close();
}

TEST(Event, CreatingAgainStartsFromTheNewState)
{
    Event event;
    ASSERT_TRUE(event.Create(true, true));
    ASSERT_TRUE(event.Create(false, false));
    EXPECT_EQ(event.Wait(0), WaitResult::TimeoutOrError);
    event.Set();
    EXPECT_EQ(event.Wait(0), WaitResult::Signalled);
    EXPECT_EQ(event.Wait(0), WaitResult::TimeoutOrError);
}

} // namespace
} // namespace Talon
