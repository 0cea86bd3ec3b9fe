#include "platform/Source/Threads/Thread.h"

#include "layer/kernel32/ThreadStart.h"
#include "platform/Source/Threads/Event.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <ostream>
#include <pthread.h>
#include <string>

namespace Talon
{
namespace
{

using Talon::Testing::LogCapture;

namespace Kernel32 = Layer::Kernel32;

constexpr uint32_t kGenerousWaitMs = 30000;

std::string SystemThreadName()
{
    char name[32] = {};
    pthread_getname_np(pthread_self(), name, sizeof(name));
    return name;
}

// What a thread function saw, filled in on the new thread.
struct Seen
{
    void* argument = nullptr;
    Thread* thread = nullptr;
    uint32_t id = 0;
    std::string systemName;
    int priority = 0;
    Event* gate = nullptr; ///< when set, the function waits for it before looking around
    const char* renameTo = nullptr;
};

uint32_t Observe(void* argument, Thread* thread)
{
    auto* seen = static_cast<Seen*>(argument);
    if (seen->gate)
        seen->gate->Wait(kGenerousWaitMs);
    seen->argument = argument;
    seen->thread = thread;
    seen->id = Thread::GetCurrentThreadId();
    seen->systemName = SystemThreadName();
    seen->priority = Kernel32::GetCurrentThreadPriority();
    if (seen->renameTo)
        thread->SetName(seen->renameTo);
    return 7;
}

TEST(Thread, RunsTheFunctionWithItsArgumentAndItsThread)
{
    Thread thread;
    Seen seen;
    EXPECT_FALSE(thread.IsStarted());
    EXPECT_EQ(thread.GetId(), 0u);

    ASSERT_TRUE(thread.Start(&Observe, 0, &seen));
    EXPECT_EQ(thread.Join(), Kernel32::kWaitObject0);

    EXPECT_EQ(seen.argument, &seen);
    EXPECT_EQ(seen.thread, &thread);
    EXPECT_NE(seen.id, 0u);
    EXPECT_NE(seen.id, Thread::GetCurrentThreadId());
    EXPECT_EQ(thread.GetId(), seen.id);
}

TEST(Thread, StaysStartedAfterItsFunctionEndedUntilClosed)
{
    Thread thread;
    ASSERT_TRUE(thread.Start([](void*, Thread*) -> uint32_t { return 0; }, 64 * 1024, nullptr));
    thread.Join();
    EXPECT_TRUE(thread.IsStarted());
    EXPECT_NE(thread.GetId(), 0u);

    thread.Close();
    EXPECT_FALSE(thread.IsStarted());
    EXPECT_EQ(thread.GetId(), 0u);
    EXPECT_EQ(thread.Join(), Kernel32::kWaitFailed);
}

TEST(Thread, StartDoesNotWaitForTheFunction)
{
    Event gate;
    ASSERT_TRUE(gate.Create(true, false));
    Seen seen;
    seen.gate = &gate;
    Thread thread;

    ASSERT_TRUE(thread.Start(&Observe, 0, &seen));
    EXPECT_EQ(seen.thread, nullptr);
    gate.Set();
    EXPECT_EQ(thread.Join(), Kernel32::kWaitObject0);
    EXPECT_EQ(seen.thread, &thread);
}

TEST(Thread, JoinWithoutAThreadFails)
{
    Thread thread;
    EXPECT_EQ(thread.Join(), Kernel32::kWaitFailed);
}

TEST(Thread, ANameSetBeforeStartReachesTheSystemCutToWhatItKeeps)
{
    struct Case
    {
        const char* name;
        const char* expected;
    };
    const std::string seventy(70, 'n');
    const Case cases[] = {
        {"Loader thread", "Loader thread"},
        {"Abcdefghijklmnopqrstuvwxyz", "Abcdefghijklmno"},
        {seventy.c_str(), "nnnnnnnnnnnnnnn"},
    };
    for (const Case& c : cases)
    {
        Thread thread;
        thread.SetName(c.name);
        Seen seen;
        ASSERT_TRUE(thread.Start(&Observe, 0, &seen));
        thread.Join();
        EXPECT_EQ(seen.systemName, c.expected) << c.name;
    }
}

TEST(Thread, AnEmptyNameLeavesTheInheritedOne)
{
    Thread thread;
    thread.SetName("");
    Seen seen;
    ASSERT_TRUE(thread.Start(&Observe, 0, &seen));
    thread.Join();
    EXPECT_EQ(seen.systemName, SystemThreadName());
}

TEST(Thread, ANameSetByTheRunningThreadShowsFromItsNextStart)
{
    Thread thread;
    Seen first;
    first.renameTo = "Saver thread";
    ASSERT_TRUE(thread.Start(&Observe, 0, &first));
    thread.Join();
    EXPECT_EQ(first.systemName, SystemThreadName());

    thread.Close();
    Seen second;
    ASSERT_TRUE(thread.Start(&Observe, 0, &second));
    thread.Join();
    EXPECT_EQ(second.systemName, "Saver thread");
}

struct PriorityCase
{
    int priority;
    int windowsPriority; ///< what the thread ends up with
    bool logged;
};

void PrintTo(const PriorityCase& c, std::ostream* out)
{
    *out << c.priority;
}

std::string PriorityName(const ::testing::TestParamInfo<PriorityCase>& info)
{
    const int priority = info.param.priority;
    return (priority < 0 ? "Minus" : "Plus") + std::to_string(priority < 0 ? -priority : priority);
}

class ThreadPriority : public ::testing::TestWithParam<PriorityCase>
{
};

TEST_P(ThreadPriority, MapsStepsOf500ToTheWindowsPriority)
{
    const PriorityCase& c = GetParam();
    Event gate;
    ASSERT_TRUE(gate.Create(true, false));
    Seen seen;
    seen.gate = &gate;
    Thread thread;
    ASSERT_TRUE(thread.Start(&Observe, 0, &seen));

    LogCapture capture;
    thread.SetPriority(c.priority);
    gate.Set();
    thread.Join();

    EXPECT_EQ(seen.priority, c.windowsPriority);
    const auto errors = capture.Lines('e');
    if (!c.logged)
    {
        EXPECT_TRUE(errors.empty());
        return;
    }
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].message, "Incorrect thread priority!");
    EXPECT_EQ(errors[0].level, 1);
    EXPECT_EQ(errors[0].function, "Talon::ThreadImpl::SetPriority");
}

INSTANTIATE_TEST_SUITE_P(Thread, ThreadPriority,
                         ::testing::Values(PriorityCase{0, Kernel32::kThreadPriorityNormal, false},
                                           PriorityCase{499, Kernel32::kThreadPriorityNormal, false},
                                           PriorityCase{-499, Kernel32::kThreadPriorityNormal, false},
                                           PriorityCase{500, Kernel32::kThreadPriorityAboveNormal, false},
                                           PriorityCase{-999, Kernel32::kThreadPriorityBelowNormal, false},
                                           PriorityCase{1000, Kernel32::kThreadPriorityHighest, false},
                                           PriorityCase{1499, Kernel32::kThreadPriorityHighest, false},
                                           PriorityCase{-1000, Kernel32::kThreadPriorityLowest, false},
                                           PriorityCase{-1499, Kernel32::kThreadPriorityLowest, false},
                                           // Out of range: logged, then passed on all the same;
                                           // the system refuses 3 but takes 15 (time critical).
                                           PriorityCase{1600, Kernel32::kThreadPriorityNormal, true},
                                           PriorityCase{-1500, Kernel32::kThreadPriorityNormal, true},
                                           PriorityCase{7500, Kernel32::kThreadPriorityTimeCritical, true}),
                         PriorityName);

TEST(Thread, SetPriorityBeforeStartOnlyChecksTheValue)
{
    Thread thread;
    LogCapture capture;
    thread.SetPriority(1000);
    EXPECT_TRUE(capture.Lines('e').empty());
    thread.SetPriority(5000);
    EXPECT_TRUE(capture.Contains("Incorrect thread priority!"));
}

} // namespace
} // namespace Talon
