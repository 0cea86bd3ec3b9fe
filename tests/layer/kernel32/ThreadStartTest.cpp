#include "layer/kernel32/ThreadStart.h"

#include "layer/kernel32/EventObject.h"

#include <atomic>
#include <climits>
#include <gtest/gtest.h>
#include <pthread.h>
#include <string>
#include <sys/resource.h>

namespace Talon::Layer::Kernel32
{
namespace
{

constexpr uint32_t kGenerousWaitMs = 30000;

// What the routine saw on its own thread.
struct Probe
{
    std::atomic<bool> ran = false;
    uint32_t id = 0;
    size_t stackSize = 0;
    std::string name;
    const char* rename = nullptr;
    int niceBefore = 0;
    int niceAfter = 0;
    int priorityAfter = 0;
    EventObject* gate = nullptr;
    int setPriority = kThreadPriorityNormal;
    bool setAccepted = false;
    ThreadObject* self = nullptr;
};

uint32_t RunProbe(void* parameter)
{
    auto* probe = static_cast<Probe*>(parameter);
    if (probe->gate)
        WaitForEventObject(probe->gate, kGenerousWaitMs);
    probe->id = GetCurrentThreadId();

    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) == 0)
    {
        pthread_attr_getstacksize(&attributes, &probe->stackSize);
        pthread_attr_destroy(&attributes);
    }
    if (probe->rename)
        SetCurrentThreadName(probe->rename);
    char name[32] = {};
    pthread_getname_np(pthread_self(), name, sizeof(name));
    probe->name = name;

    probe->niceBefore = getpriority(PRIO_PROCESS, probe->id);
    if (probe->self)
        probe->setAccepted = SetThreadPriority(probe->self, probe->setPriority);
    probe->priorityAfter = GetCurrentThreadPriority();
    probe->niceAfter = getpriority(PRIO_PROCESS, probe->id);
    probe->ran = true;
    return 0;
}

// Creates, resumes and waits for the probe's thread.
void RunToEnd(Probe& probe, uint32_t stackSize = 0)
{
    CreatedThread created = CreateSuspendedThread(stackSize, &RunProbe, &probe);
    ASSERT_NE(created.handle, nullptr);
    probe.self = created.handle.get();
    ASSERT_TRUE(ResumeThread(created.handle.get()));
    ASSERT_EQ(WaitForThread(created.handle.get(), kInfinite), kWaitObject0);
}

TEST(ThreadStart, ASuspendedThreadRunsOnlyOnceResumed)
{
    Probe probe;
    CreatedThread created = CreateSuspendedThread(0, &RunProbe, &probe);
    ASSERT_NE(created.handle, nullptr);
    EXPECT_EQ(WaitForThread(created.handle.get(), 0), kWaitTimeout);
    EXPECT_FALSE(probe.ran);

    ASSERT_TRUE(ResumeThread(created.handle.get()));
    EXPECT_EQ(WaitForThread(created.handle.get(), kInfinite), kWaitObject0);
    EXPECT_TRUE(probe.ran);
    EXPECT_EQ(WaitForThread(created.handle.get(), 0), kWaitObject0);
}

TEST(ThreadStart, TheIdentifierIsTheNewThreadsOwn)
{
    Probe probe;
    CreatedThread created = CreateSuspendedThread(0, &RunProbe, &probe);
    ASSERT_NE(created.handle, nullptr);
    ResumeThread(created.handle.get());
    WaitForThread(created.handle.get(), kInfinite);

    EXPECT_NE(created.id, 0u);
    EXPECT_EQ(probe.id, created.id);
    EXPECT_NE(created.id, GetCurrentThreadId());
    EXPECT_EQ(GetCurrentThreadId(), GetCurrentThreadId());
}

TEST(ThreadStart, TheRequestedStackSizeIsUsedAndZeroMeansTheDefault)
{
    Probe small;
    RunToEnd(small, 64 * 1024);
    EXPECT_GE(small.stackSize, 64u * 1024u);
    EXPECT_LT(small.stackSize, 128u * 1024u);

    Probe tiny;
    RunToEnd(tiny, 1);
    EXPECT_GE(tiny.stackSize, static_cast<size_t>(PTHREAD_STACK_MIN));

    Probe byDefault;
    RunToEnd(byDefault, 0);
    EXPECT_GE(byDefault.stackSize, 512u * 1024u);
}

TEST(ThreadStart, TheSystemGetsTheNameCutToFifteenBytes)
{
    struct Case
    {
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {"Loader thread", "Loader thread"},
        {"abcdefghijklmno", "abcdefghijklmno"},
        {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmno"},
    };
    for (const Case& c : cases)
    {
        Probe probe;
        probe.rename = c.name;
        RunToEnd(probe);
        EXPECT_EQ(probe.name, c.expected);
    }
}

TEST(ThreadStart, PrioritiesAreRecordedWhileTheSchedulingStaysAsItWas)
{
    struct Case
    {
        int priority;
        bool accepted;
        int recorded;
    };
    const Case cases[] = {
        {kThreadPriorityHighest, true, kThreadPriorityHighest},
        {kThreadPriorityLowest, true, kThreadPriorityLowest},
        {kThreadPriorityTimeCritical, true, kThreadPriorityTimeCritical},
        {kThreadPriorityIdle, true, kThreadPriorityIdle},
        {3, false, kThreadPriorityNormal},
        {-3, false, kThreadPriorityNormal},
    };
    for (const Case& c : cases)
    {
        Probe probe;
        probe.setPriority = c.priority;
        RunToEnd(probe);
        EXPECT_EQ(probe.setAccepted, c.accepted) << c.priority;
        EXPECT_EQ(probe.priorityAfter, c.recorded) << c.priority;
        EXPECT_EQ(probe.niceAfter, probe.niceBefore) << c.priority;
    }
    EXPECT_EQ(GetCurrentThreadPriority(), kThreadPriorityNormal);
    EXPECT_FALSE(SetThreadPriority(nullptr, kThreadPriorityNormal));
}

TEST(ThreadStart, AClosedHandleLetsTheThreadRunOn)
{
    EventHandle gate = CreateEventObject(true, false);
    ASSERT_NE(gate, nullptr);
    Probe probe;
    probe.gate = gate.get();
    CreatedThread created = CreateSuspendedThread(0, &RunProbe, &probe);
    ASSERT_NE(created.handle, nullptr);
    ResumeThread(created.handle.get());
    created.handle.reset();

    SetEventObject(gate.get());
    while (!probe.ran)
        sched_yield();
}

TEST(ThreadStart, ANullHandleFails)
{
    EXPECT_FALSE(ResumeThread(nullptr));
    EXPECT_EQ(WaitForThread(nullptr, 0), kWaitFailed);
}

} // namespace
} // namespace Talon::Layer::Kernel32
