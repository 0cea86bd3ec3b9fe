#include "platform/Source/Profiler/Profiler.h"

#include "platform/Source/Profiler/ProfilerImpl.h"
#include "platform/Source/Threads/Thread.h"
#include "support/LogCapture.h"

#include <algorithm>
#include <atomic>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace Talon
{
namespace
{

using ProfilerDetails::ProfilerImpl;
using ProfilerDetails::ProfilerPlatform;

int32_t CurrentThreadId()
{
    return static_cast<int32_t>(Thread::GetCurrentThreadId());
}

std::vector<std::string> ProfilerMessages(const ::Talon::Testing::LogCapture& log)
{
    std::vector<std::string> messages;
    for (const auto& line : log.Lines())
        if (line.function.rfind("Talon::ProfilerDetails::", 0) == 0)
            messages.push_back(line.message);
    return messages;
}

std::vector<std::string> ThreadLines(const std::vector<std::string>& messages)
{
    std::vector<std::string> lines;
    for (const std::string& message : messages)
        if (message.rfind("Thread: ", 0) == 0)
            lines.push_back(message);
    return lines;
}

// The number before " hits" in a report line.
int HitsOf(const std::string& line)
{
    const size_t end = line.find(" hits");
    const size_t begin = line.find_last_of(' ', end - 1) + 1;
    return std::stoi(line.substr(begin, end - begin));
}

// Hits of every stack-report line of the sample, per thread id, summed over the given reports.
std::map<int32_t, int> HitsPerThread(const std::vector<std::string>& messages, const std::string& sample)
{
    std::map<int32_t, int> result;
    int32_t thread = 0;
    bool inStackReport = false;
    for (const std::string& message : messages)
    {
        if (message == "Profiler results:")
            inStackReport = true;
        else if (message == "Profiler results (per function):")
            inStackReport = false;
        else if (message.rfind("Thread: ", 0) == 0)
            thread = std::stoi(message.substr(8));
        else if (inStackReport && message.rfind(sample + " ", 0) == 0)
            result[thread] += HitsOf(message);
    }
    return result;
}

TEST(Profiler, RealThreadsAreReportedOnceEachWithTheCreatorFirst)
{
    std::atomic<uint64_t> now{0};
    ProfilerImpl profiler(ProfilerPlatform{[&] { return now.load(); }, [] { return uint64_t{1000}; },
                                           [] { return CurrentThreadId(); }});
    profiler.Push("main");
    profiler.Pop();

    std::vector<int32_t> workers;
    for (int i = 0; i < 3; ++i)
    {
        std::thread worker(
            [&]
            {
                workers.push_back(CurrentThreadId());
                profiler.Push("work");
                now += 5;
                profiler.Pop();
            });
        worker.join();
    }
    std::sort(workers.begin(), workers.end());

    std::vector<std::string> expected = {"Thread: " + std::to_string(CurrentThreadId()) + " (main)"};
    for (int32_t id : workers)
        expected.push_back("Thread: " + std::to_string(id));
    // The stack report, then the per-function report.
    const std::vector<std::string> once = expected;
    expected.insert(expected.end(), once.begin(), once.end());

    ::Talon::Testing::LogCapture log;
    profiler.ReportImpl();
    EXPECT_THAT(ThreadLines(ProfilerMessages(log)), ::testing::ElementsAreArray(expected));
}

TEST(Profiler, ConcurrentThreadsKeepTheirOwnCountsWhileReportsRun)
{
    constexpr int kThreads = 6;
    constexpr int kIterations = 2000;
    ProfilerImpl profiler(ProfilerPlatform::System());
    ::Talon::Testing::LogCapture log;

    std::atomic<bool> done{false};
    std::thread reporter(
        [&]
        {
            for (int i = 0; i < 20 && !done; ++i)
            {
                profiler.ReportImpl();
                std::this_thread::yield();
            }
        });
    std::vector<std::thread> workers;
    std::vector<int32_t> ids(kThreads);
    for (int t = 0; t < kThreads; ++t)
    {
        workers.emplace_back(
            [&, t]
            {
                ids[static_cast<size_t>(t)] = CurrentThreadId();
                const std::string inner = "inner " + std::to_string(t);
                for (int i = 0; i < kIterations; ++i)
                {
                    profiler.Push("outer");
                    profiler.Push(inner.c_str());
                    profiler.Pop();
                    profiler.Pop();
                }
            });
    }
    for (std::thread& worker : workers)
        worker.join();
    done = true;
    reporter.join();
    profiler.ReportImpl();

    // A hit is counted when a sample opens, so every opening shows in exactly one report.
    const std::map<int32_t, int> hits = HitsPerThread(ProfilerMessages(log), "outer");
    for (int32_t id : ids)
    {
        const auto found = hits.find(id);
        ASSERT_NE(found, hits.end()) << id;
        EXPECT_EQ(found->second, kIterations) << id;
    }
}

TEST(Profiler, TheProcessWideProfilerReportsThroughTheLogger)
{
    Profiler::Report();
    Profiler::PushQuery("global sample");
    Profiler::PushQuery("global child");
    Profiler::PopQuery(nullptr);
    Profiler::PopQuery("global sample");
    Profiler::PushQuery("global sample");
    Profiler::PopQuery(nullptr);

    ::Talon::Testing::LogCapture log;
    Profiler::Report();
    const auto messages = ProfilerMessages(log);
    const std::map<int32_t, int> hits = HitsPerThread(messages, "global sample");
    ASSERT_EQ(hits.count(CurrentThreadId()), 1u);
    EXPECT_EQ(hits.at(CurrentThreadId()), 2);
    EXPECT_EQ(HitsPerThread(messages, "  global child").at(CurrentThreadId()), 1);
    EXPECT_THAT(messages, ::testing::Contains("Thread: " + std::to_string(CurrentThreadId()) + " (main)"));
}

} // namespace
} // namespace Talon
