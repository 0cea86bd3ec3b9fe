#include "platform/Source/Threads/DispatchQueue.h"

#include "platform/Source/Threads/Event.h"
#include "support/LogCapture.h"

#include <atomic>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace Talon
{
namespace
{

using Talon::Testing::LogCapture;

constexpr uint32_t kGenerousWaitMs = 30000;
constexpr uint32_t kStart = 1000;

// A queue on a clock the test moves by hand.
class DispatchQueueTest : public ::testing::Test
{
protected:
    DispatchFunc Note(const std::string& name)
    {
        return [this, name] { m_ran.push_back(name); };
    }

    void RunAt(uint32_t now)
    {
        m_now = now;
        m_queue.DoProcessEvents();
    }

    std::atomic<uint32_t> m_now = kStart;
    std::vector<std::string> m_ran;
    DispatchQueue m_queue{[this] { return m_now.load(); }};
};

TEST_F(DispatchQueueTest, RunsOnlyWhatIsDue)
{
    ASSERT_TRUE(m_queue.Post(Note("A"), 100));
    ASSERT_TRUE(m_queue.Post(Note("B"), 0));

    RunAt(kStart + 50);
    EXPECT_EQ(m_ran, (std::vector<std::string>{"B"}));
    RunAt(kStart + 99);
    EXPECT_EQ(m_ran, (std::vector<std::string>{"B"}));
    RunAt(kStart + 100);
    EXPECT_EQ(m_ran, (std::vector<std::string>{"B", "A"}));
    RunAt(kStart + 1000);
    EXPECT_EQ(m_ran.size(), 2u);
}

TEST_F(DispatchQueueTest, DueFunctionsRunInPostingOrderWhateverTheirDelays)
{
    m_queue.Post(Note("A"), 100);
    m_queue.Post(Note("B"), 0);
    m_queue.Post(Note("C"), 150);
    m_queue.Post(Note("D"), 200);

    RunAt(kStart + 150);
    EXPECT_EQ(m_ran, (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(DispatchQueueTest, AFunctionPostedWhileRunningWaitsForTheNextCall)
{
    m_queue.Post(
        [this]
        {
            m_ran.push_back("first");
            m_queue.Post(Note("posted from first"), 0);
        },
        0);

    RunAt(kStart);
    EXPECT_EQ(m_ran, (std::vector<std::string>{"first"}));
    RunAt(kStart);
    EXPECT_EQ(m_ran, (std::vector<std::string>{"first", "posted from first"}));
}

TEST_F(DispatchQueueTest, AnEmptyFunctionIsRefused)
{
    EXPECT_FALSE(m_queue.Post(DispatchFunc(), 0));
    EXPECT_FALSE(DispatchQueue::Dispatch(DispatchFunc(), 0));
    LogCapture capture;
    {
        DispatchQueue queue([] { return 0u; });
        EXPECT_FALSE(queue.Post(nullptr, 0));
    }
    EXPECT_TRUE(capture.Lines('e').empty());
}

TEST_F(DispatchQueueTest, APauseDelaysWhatWasPendingByTheWholePause)
{
    m_queue.Post(Note("A"), 100);
    m_now = kStart + 50;
    m_queue.DoPause();
    m_now = kStart + 1050;
    LogCapture capture;
    m_queue.DoResume();

    const auto debug = capture.Lines('t');
    ASSERT_EQ(debug.size(), 1u);
    EXPECT_EQ(debug[0].message, "Dispatcher: Event delayed 1000 ms");
    EXPECT_EQ(debug[0].level, 0);
    RunAt(kStart + 1099);
    EXPECT_TRUE(m_ran.empty());
    RunAt(kStart + 1100);
    EXPECT_EQ(m_ran, (std::vector<std::string>{"A"}));
}

TEST_F(DispatchQueueTest, WhatWasPostedDuringAPauseWaitsOnlyForTheRestOfIt)
{
    m_queue.DoPause();
    m_now = kStart + 400;
    m_queue.Post(Note("A"), 100);
    m_now = kStart + 1000;
    LogCapture capture;
    m_queue.DoResume();

    EXPECT_TRUE(capture.Contains("Dispatcher: Event delayed 600 ms, reduced by 400 ms"));
    RunAt(kStart + 1099);
    EXPECT_TRUE(m_ran.empty());
    RunAt(kStart + 1100);
    EXPECT_EQ(m_ran, (std::vector<std::string>{"A"}));
}

TEST_F(DispatchQueueTest, WhatWasPostedInTheMillisecondOfTheResumeIsNotDelayed)
{
    m_queue.DoPause();
    m_now = kStart + 1000;
    m_queue.Post(Note("A"), 100);
    LogCapture capture;
    m_queue.DoResume();

    EXPECT_TRUE(capture.Contains("Dispatcher: Event delayed 0 ms, reduced by 1000 ms"));
    RunAt(kStart + 1100);
    EXPECT_EQ(m_ran, (std::vector<std::string>{"A"}));
}

TEST_F(DispatchQueueTest, OnlyTheFirstPauseAndTheFirstResumeOfASeriesCount)
{
    m_queue.Post(Note("A"), 100);
    m_queue.DoPause();
    m_now = kStart + 500;
    m_queue.DoPause();
    m_now = kStart + 1000;
    m_queue.DoResume();
    m_now = kStart + 3000;
    LogCapture capture;
    m_queue.DoResume();
    EXPECT_TRUE(capture.Lines().empty());

    RunAt(kStart + 1099);
    EXPECT_TRUE(m_ran.empty());
    RunAt(kStart + 1100);
    EXPECT_EQ(m_ran, (std::vector<std::string>{"A"}));
}

TEST_F(DispatchQueueTest, ResumeWithoutAPauseChangesNothing)
{
    m_queue.Post(Note("A"), 100);
    m_now = kStart + 500;
    LogCapture capture;
    m_queue.DoResume();
    EXPECT_TRUE(capture.Lines().empty());
    RunAt(kStart + 100);
    EXPECT_EQ(m_ran, (std::vector<std::string>{"A"}));
}

TEST_F(DispatchQueueTest, RunningDoesNotLookAtThePause)
{
    // The shell simply stops calling while the application is inactive.
    m_queue.Post(Note("A"), 0);
    m_queue.DoPause();
    RunAt(kStart);
    EXPECT_EQ(m_ran, (std::vector<std::string>{"A"}));
}

TEST_F(DispatchQueueTest, ADelayReachingPastTheClockWrapDoesNotRunEarly)
{
    m_now = 0xFFFFFFF0u;
    m_queue.Post(Note("A"), 0x20);
    RunAt(0xFFFFFFFFu);
    EXPECT_TRUE(m_ran.empty());
}

TEST_F(DispatchQueueTest, FunctionsPostedFromOtherThreadsKeepEachThreadsOrder)
{
    constexpr int kThreads = 4;
    constexpr int kPosts = 200;
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t)
        posters.emplace_back(
            [this, t, &seen]
            {
                for (int n = 0; n < kPosts; ++n)
                    m_queue.Post([t, n, &seen] { seen[t].push_back(n); }, 0);
            });
    for (std::thread& poster : posters)
        poster.join();

    RunAt(kStart);
    for (int t = 0; t < kThreads; ++t)
    {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kPosts));
        for (int n = 0; n < kPosts; ++n)
            EXPECT_EQ(seen[t][n], n);
    }
}

TEST_F(DispatchQueueTest, FunctionsRunWithTheQueueUnlocked)
{
    Event posted;
    ASSERT_TRUE(posted.Create(true, false));
    WaitResult otherThreadPosted = WaitResult::TimeoutOrError;
    m_queue.Post(
        [&]
        {
            std::thread poster(
                [&]
                {
                    m_queue.Post(Note("from another thread"), 0);
                    posted.Set();
                });
            otherThreadPosted = posted.Wait(kGenerousWaitMs);
            poster.join();
        },
        0);

    RunAt(kStart);
    EXPECT_EQ(otherThreadPosted, WaitResult::Signalled);
    RunAt(kStart);
    EXPECT_EQ(m_ran, (std::vector<std::string>{"from another thread"}));
}

TEST(DispatchQueue, LeftoversAreReportedAndDroppedUncalledAtDestruction)
{
    auto held = std::make_shared<int>(0);
    std::weak_ptr<int> watch = held;
    bool called = false;
    LogCapture capture;
    {
        DispatchQueue queue([] { return 0u; });
        queue.Post([held, &called] { called = true; }, 10);
        held.reset();
    }
    EXPECT_FALSE(called);
    EXPECT_TRUE(watch.expired());
    const auto errors = capture.Lines('e');
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].message, "Dispatcher: There are non-dispatched events left!");
    EXPECT_EQ(errors[0].level, 0);
}

TEST(DispatchQueue, AnEmptiedQueueReportsNothingAtDestruction)
{
    LogCapture capture;
    {
        DispatchQueue queue([] { return 0u; });
        queue.Post([] {}, 0);
        queue.DoProcessEvents();
    }
    EXPECT_TRUE(capture.Lines().empty());
}

TEST(DispatchQueue, TheProgramsQueueRunsWhatIsDispatchedToIt)
{
    const std::shared_ptr<DispatchQueue> queue = DispatchQueue::GetInstance();
    ASSERT_NE(queue, nullptr);
    EXPECT_EQ(DispatchQueue::GetInstance(), queue);

    int runs = 0;
    ASSERT_TRUE(DispatchQueue::Dispatch([&runs] { ++runs; }, 0));
    DispatchQueue::Pause();
    DispatchQueue::Resume();
    DispatchQueue::ProcessEvents();
    EXPECT_EQ(runs, 1);
}

} // namespace
} // namespace Talon
