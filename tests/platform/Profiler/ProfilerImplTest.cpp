#include "platform/Source/Profiler/ProfilerImpl.h"

#include "support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Talon::ProfilerDetails
{
namespace
{

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

const std::string kStackColumns =
    "Columns: Node name # % parent time # ms total execution time # ms average one "
    "execution time # hit count # % app time";
const std::string kFlatColumns =
    "Columns: Node name # % total time # % exclusive time # % child time # ms total "
    "time # ms exclusive time # ms child time # ms average one execution time # hit count";

// The label column of the reports: indentation, then the name padded to 45 characters.
std::string Label(const std::string& name, int depth = 0)
{
    std::string label = std::string(static_cast<size_t>(depth) * 2, ' ') + name;
    if (label.size() < 45)
        label.append(45 - label.size(), ' ');
    return label;
}

// A clock that moves only when the test says so, at 1000 ticks per second (one tick is 1 ms),
// and a thread identity the test chooses.
class ProfilerImplTest : public ::testing::Test
{
protected:
    ProfilerPlatform Platform()
    {
        return ProfilerPlatform{[this] { return m_now; }, [this] { return m_frequency; },
                                [this] { return m_threadId; }};
    }

    void At(uint64_t now) { m_now = now; }
    void OnThread(int32_t threadId) { m_threadId = threadId; }

    void PushAt(ProfilerImpl& profiler, uint64_t now, const char* name)
    {
        At(now);
        profiler.Push(name);
    }

    void PopAt(ProfilerImpl& profiler, uint64_t now)
    {
        At(now);
        profiler.Pop();
    }

    /// The profiler's messages of one report.
    std::vector<std::string> Report(ProfilerImpl& profiler, uint64_t now)
    {
        At(now);
        m_log.Clear();
        profiler.ReportImpl();
        std::vector<std::string> messages;
        for (const auto& line : m_log.Lines())
            if (line.function.rfind("Talon::ProfilerDetails::", 0) == 0)
                messages.push_back(line.message);
        return messages;
    }

    uint64_t m_now = 0;
    uint64_t m_frequency = 1000;
    int32_t m_threadId = 1;
    ::Talon::Testing::LogCapture m_log;
};

TEST_F(ProfilerImplTest, ReportsTheTreeAndThePerFunctionSums)
{
    ProfilerImpl profiler(Platform());
    PushAt(profiler, 0, "A");
    PushAt(profiler, 1, "B");
    PopAt(profiler, 4);
    PushAt(profiler, 5, "B");
    PopAt(profiler, 8);
    PopAt(profiler, 10);
    PushAt(profiler, 10, "B");
    PopAt(profiler, 12);

    EXPECT_THAT(
        Report(profiler, 20),
        ElementsAre("Profiler results:", "Thread: 1 (main)", kStackColumns,
                    Label("A") + ": 100.00% #      10.00ms #      10.00ms #        1 hits #  50.00% global",
                    Label("B", 1) +
                        ":  60.00% #       6.00ms #       3.00ms #        2 hits #  30.00% global",
                    Label("B") + ": 100.00% #       2.00ms #       2.00ms #        1 hits #  10.00% global",
                    "Profiler results (per function):", "Thread: 1 (main)", kFlatColumns,
                    Label("A") + ":  50.00% #  20.00% #  30.00% #      10.00ms #       4.00ms #       6.00ms "
                                 "#      10.00ms #        1 hits",
                    Label("B") + ":  40.00% #  40.00% #   0.00% #       8.00ms #       8.00ms #       0.00ms "
                                 "#       2.67ms #        3 hits"));
}

TEST_F(ProfilerImplTest, EachLineComesFromTheMethodThatWritesIt)
{
    ProfilerImpl profiler(Platform());
    PushAt(profiler, 0, "A");
    PopAt(profiler, 1);
    At(2);
    profiler.ReportImpl();

    std::vector<std::string> functions;
    for (const auto& line : m_log.Lines())
    {
        EXPECT_EQ(line.kind, 'm');
        EXPECT_EQ(line.level, 5);
        functions.push_back(line.function);
    }
    const std::string prefix = "Talon::ProfilerDetails::";
    EXPECT_THAT(functions,
                ElementsAre(prefix + "ProfilerImpl::ReportImpl", prefix + "ProfilerImpl::ReportStack",
                            prefix + "ProfilerImpl::ReportStack", prefix + "SampleNode::Report",
                            prefix + "ProfilerImpl::ReportImpl", prefix + "ProfilerImpl::ReportFlat",
                            prefix + "ProfilerImpl::ReportFlat", prefix + "ProfilerImpl::ReportFlat"));
}

TEST_F(ProfilerImplTest, AveragesOverHitsAndIndentsEachLevel)
{
    ProfilerImpl profiler(Platform());
    PushAt(profiler, 0, "frame");
    // Four updates of 4, 3, 3 and 3 ms, each with 1 ms of physics.
    for (const uint64_t start : {0, 10, 20, 30})
    {
        PushAt(profiler, start, "update");
        PushAt(profiler, start + 1, "physics");
        PopAt(profiler, start + 2);
        PopAt(profiler, start + (start == 0 ? 4 : 3));
    }
    PopAt(profiler, 40);

    const auto report = Report(profiler, 40);
    ASSERT_GE(report.size(), 6u);
    EXPECT_EQ(report[3],
              Label("frame") + ": 100.00% #      40.00ms #      40.00ms #        1 hits # 100.00% global");
    EXPECT_EQ(report[4], Label("update", 1) +
                             ":  32.50% #      13.00ms #       3.25ms #        4 hits #  32.50% global");
    EXPECT_EQ(report[5], Label("physics", 2) +
                             ":  30.77% #       4.00ms #       1.00ms #        4 hits #  10.00% global");
}

TEST_F(ProfilerImplTest, OrdersThreadsMainFirstThenByAscendingId)
{
    OnThread(50);
    ProfilerImpl profiler(Platform());
    for (int32_t threadId : {90, 7, 50, -3})
    {
        OnThread(threadId);
        PushAt(profiler, 0, "work");
        PopAt(profiler, 1);
    }

    std::vector<std::string> threadLines;
    for (const std::string& message : Report(profiler, 10))
        if (message.rfind("Thread:", 0) == 0)
            threadLines.push_back(message);
    const std::vector<std::string> once = {"Thread: 50 (main)", "Thread: -3", "Thread: 7", "Thread: 90"};
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_THAT(threadLines, ElementsAreArray(twice));
}

TEST_F(ProfilerImplTest, ThreadsWithoutSamplesAreLeftOut)
{
    OnThread(1);
    ProfilerImpl profiler(Platform());
    OnThread(2);
    PushAt(profiler, 0, "worker");
    PopAt(profiler, 5);

    EXPECT_THAT(Report(profiler, 10),
                ElementsAre("Profiler results:", "Thread: 2", kStackColumns,
                            Label("worker") +
                                ": 100.00% #       5.00ms #       5.00ms #        1 hits #  50.00% global",
                            "Profiler results (per function):", "Thread: 2", kFlatColumns,
                            Label("worker") +
                                ":  50.00% #  50.00% #   0.00% #       5.00ms #       5.00ms #       "
                                "0.00ms #       5.00ms #        1 hits"));
}

TEST_F(ProfilerImplTest, ThreadsKeepSeparateTrees)
{
    ProfilerImpl profiler(Platform());
    OnThread(1);
    PushAt(profiler, 0, "outer");
    OnThread(2);
    PushAt(profiler, 1, "other");
    OnThread(1);
    PushAt(profiler, 2, "inner");
    PopAt(profiler, 3);
    OnThread(2);
    PopAt(profiler, 4);
    OnThread(1);
    PopAt(profiler, 6);

    EXPECT_THAT(
        Report(profiler, 10),
        ElementsAre(
            "Profiler results:", "Thread: 1 (main)", kStackColumns,
            Label("outer") + ": 100.00% #       6.00ms #       6.00ms #        1 hits #  60.00% global",
            Label("inner", 1) + ":  16.67% #       1.00ms #       1.00ms #        1 hits #  10.00% global",
            "Thread: 2", kStackColumns,
            Label("other") + ": 100.00% #       3.00ms #       3.00ms #        1 hits #  30.00% global",
            "Profiler results (per function):", "Thread: 1 (main)", kFlatColumns,
            Label("outer") + ":  60.00% #  50.00% #  10.00% #       6.00ms #       5.00ms #       "
                             "1.00ms #       6.00ms #        1 hits",
            Label("inner") + ":  10.00% #  10.00% #   0.00% #       1.00ms #       1.00ms #       "
                             "0.00ms #       1.00ms #        1 hits",
            "Thread: 2", kFlatColumns,
            Label("other") + ":  30.00% #  30.00% #   0.00% #       3.00ms #       3.00ms #       "
                             "0.00ms #       3.00ms #        1 hits"));
}

TEST_F(ProfilerImplTest, ASecondReportShowsOnlyWhatHappenedSinceTheFirst)
{
    ProfilerImpl profiler(Platform());
    PushAt(profiler, 0, "A");
    PopAt(profiler, 5);
    Report(profiler, 10);

    EXPECT_THAT(Report(profiler, 10), ElementsAre("Profiler results:", "Profiler results (per function):"));

    OnThread(3);
    PushAt(profiler, 12, "A");
    PopAt(profiler, 15);
    // The new period began at the first report (10), so 3 ticks of 10 are 30 %.
    EXPECT_THAT(
        Report(profiler, 20),
        ElementsAre("Profiler results:", "Thread: 3", kStackColumns,
                    Label("A") + ": 100.00% #       3.00ms #       3.00ms #        1 hits #  30.00% global",
                    "Profiler results (per function):", "Thread: 3", kFlatColumns,
                    Label("A") + ":  30.00% #  30.00% #   0.00% #       3.00ms #       3.00ms #       "
                                 "0.00ms #       3.00ms #        1 hits"));
}

TEST_F(ProfilerImplTest, UnbalancedCallsAreReportedNotCorrected)
{
    ProfilerImpl profiler(Platform());
    PushAt(profiler, 0, "left open");

    // The open sample has no time yet; it is still listed with its hit.
    EXPECT_THAT(Report(profiler, 10),
                ElementsAre("Profiler results:", "Thread: 1 (main)",
                            "PushQuery invoke count: 1, PopQuery: 0 - stack error", kStackColumns,
                            Label("left open") +
                                ": 100.00% #       0.00ms #       0.00ms #        1 hits #   0.00% global",
                            "Profiler results (per function):", "Thread: 1 (main)", kFlatColumns,
                            Label("left open") +
                                ":   0.00% #   0.00% #   0.00% #       0.00ms #       0.00ms #       "
                                "0.00ms #       0.00ms #        1 hits"));

    // The report dropped the open sample: this closing finds nothing open.
    PopAt(profiler, 12);
    PushAt(profiler, 13, "next");
    PopAt(profiler, 14);
    EXPECT_THAT(Report(profiler, 20),
                ElementsAre("Profiler results:", "Thread: 1 (main)",
                            "PushQuery invoke count: 1, PopQuery: 2 - stack error", kStackColumns,
                            Label("next") +
                                ": 100.00% #       1.00ms #       1.00ms #        1 hits #  10.00% global",
                            "Profiler results (per function):", "Thread: 1 (main)", kFlatColumns,
                            Label("next") +
                                ":  10.00% #  10.00% #   0.00% #       1.00ms #       1.00ms #       "
                                "0.00ms #       1.00ms #        1 hits"));
}

TEST_F(ProfilerImplTest, AnOpenParentDoesNotWrapItsExclusiveTime)
{
    ProfilerImpl profiler(Platform());
    PushAt(profiler, 0, "parent");
    PushAt(profiler, 1, "child");
    PopAt(profiler, 4);

    // The parent's time is added only when it closes, after its child's: its share counts as 0.
    const auto report = Report(profiler, 10);
    ASSERT_EQ(report.size(), 11u);
    EXPECT_EQ(report[5],
              Label("child", 1) + ": 100.00% #       3.00ms #       3.00ms #        1 hits #  30.00% global");
    EXPECT_EQ(report[9], Label("child") +
                             ":  30.00% #  30.00% #   0.00% #       3.00ms #       3.00ms #       "
                             "0.00ms #       3.00ms #        1 hits");
    EXPECT_EQ(report[10], Label("parent") +
                              ":   0.00% #   0.00% #   0.00% #       0.00ms #       0.00ms #       "
                              "0.00ms #       0.00ms #        1 hits");
}

TEST_F(ProfilerImplTest, AnUnnamedSampleIsHiddenAndItsChildrenTakeItsPlace)
{
    ProfilerImpl profiler(Platform());
    PushAt(profiler, 0, "");
    PushAt(profiler, 0, "visible");
    PushAt(profiler, 1, "nested");
    PopAt(profiler, 2);
    PopAt(profiler, 4);
    PopAt(profiler, 5);

    const auto report = Report(profiler, 10);
    ASSERT_GE(report.size(), 5u);
    EXPECT_EQ(report[3],
              Label("visible") + ": 100.00% #       4.00ms #       4.00ms #        1 hits #  40.00% global");
    EXPECT_EQ(report[4], Label("nested", 1) +
                             ":  25.00% #       1.00ms #       1.00ms #        1 hits #  10.00% global");
    EXPECT_EQ(report[5], "Profiler results (per function):");
}

TEST_F(ProfilerImplTest, LongNamesKeepTheirFirst128BytesAndDeepLabelsAreNotCut)
{
    const std::string longName(200, 'n');
    const std::string kept(128, 'n');
    ProfilerImpl profiler(Platform());
    for (int depth = 0; depth < 10; ++depth)
        PushAt(profiler, 0, longName.c_str());
    for (int depth = 0; depth < 10; ++depth)
        PopAt(profiler, 1);

    const auto report = Report(profiler, 1);
    ASSERT_EQ(report.size(), 17u);
    for (int depth = 0; depth < 10; ++depth)
        EXPECT_EQ(report[static_cast<size_t>(3 + depth)],
                  std::string(static_cast<size_t>(depth) * 2, ' ') + kept +
                      ": 100.00% #       1.00ms #       1.00ms #        1 hits # 100.00% global");
    // The nested openings of one name are one row adding up every level.
    EXPECT_EQ(report[16], kept +
                              ": 1000.00% # 100.00% # 900.00% #      10.00ms #       1.00ms #       9.00ms "
                              "#       1.00ms #       10 hits");
}

TEST_F(ProfilerImplTest, NamesMatchOnTheirKeptBytes)
{
    // Two names that differ only after byte 128 hash differently, so they are two nodes...
    const std::string first = std::string(128, 'x') + "1";
    const std::string second = std::string(128, 'x') + "2";
    ProfilerImpl profiler(Platform());
    PushAt(profiler, 0, first.c_str());
    PopAt(profiler, 1);
    PushAt(profiler, 1, second.c_str());
    PopAt(profiler, 3);
    PushAt(profiler, 3, first.c_str());
    PopAt(profiler, 4);

    const auto report = Report(profiler, 10);
    ASSERT_EQ(report.size(), 9u);
    EXPECT_EQ(report[3], std::string(128, 'x') +
                             ": 100.00% #       2.00ms #       1.00ms #        2 hits #  20.00% global");
    EXPECT_EQ(report[4], std::string(128, 'x') +
                             ": 100.00% #       2.00ms #       2.00ms #        1 hits #  20.00% global");
    // ...printed alike and therefore one row of the per-function report.
    EXPECT_EQ(report[8], std::string(128, 'x') +
                             ":  40.00% #  40.00% #   0.00% #       4.00ms #       4.00ms #"
                             "       0.00ms #       1.33ms #        3 hits");
}

TEST_F(ProfilerImplTest, AnEmptyPeriodCountsAsAHundredPercent)
{
    At(5);
    ProfilerImpl profiler(Platform());
    PushAt(profiler, 5, "A");
    PushAt(profiler, 5, "B");
    PopAt(profiler, 5);
    PopAt(profiler, 5);

    const auto report = Report(profiler, 5);
    ASSERT_EQ(report.size(), 10u);
    EXPECT_EQ(report[3],
              Label("A") + ": 100.00% #       0.00ms #       0.00ms #        1 hits # 100.00% global");
    EXPECT_EQ(report[4],
              Label("B", 1) + ": 100.00% #       0.00ms #       0.00ms #        1 hits # 100.00% global");
    const std::string row =
        ": 100.00% #   0.00% # 100.00% #       0.00ms #       0.00ms #       0.00ms #       "
        "0.00ms #        1 hits";
    EXPECT_THAT(std::vector<std::string>(report.begin() + 8, report.end()),
                ::testing::UnorderedElementsAre(Label("A") + row, Label("B") + row));
}

TEST_F(ProfilerImplTest, ManyNamesSpanSeveralPoolBlocks)
{
    ProfilerImpl profiler(Platform());
    const int count = 3 * static_cast<int>(NodePool::kDefaultBlockSize) + 7;
    for (int i = 0; i < count; ++i)
    {
        const std::string name = "sample " + std::to_string(i);
        PushAt(profiler, static_cast<uint64_t>(i), name.c_str());
        PopAt(profiler, static_cast<uint64_t>(i) + 1);
    }

    const auto report = Report(profiler, static_cast<uint64_t>(count));
    ASSERT_EQ(report.size(), 6u + 2u * static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(report[3 + static_cast<size_t>(i)].substr(0, 46),
                  Label("sample " + std::to_string(i)) + ":");
}

TEST_F(ProfilerImplTest, TheSameNameUnderOneParentIsOneNode)
{
    ProfilerImpl profiler(Platform());
    PushAt(profiler, 0, "loop");
    for (uint64_t i = 0; i < 5; ++i)
    {
        PushAt(profiler, 2 * i, "step");
        PopAt(profiler, 2 * i + 2);
    }
    PopAt(profiler, 10);

    const auto report = Report(profiler, 10);
    ASSERT_EQ(report.size(), 10u);
    EXPECT_EQ(report[4],
              Label("step", 1) + ": 100.00% #      10.00ms #       2.00ms #        5 hits # 100.00% global");
}

TEST(NodePool, GivesFreshDistinctNodesAcrossBlocks)
{
    NodePool pool(4);
    std::vector<SampleNode*> nodes;
    for (int i = 0; i < 10; ++i)
    {
        const std::string name = "n" + std::to_string(i);
        nodes.push_back(pool.Allocate(name.c_str(), static_cast<uint32_t>(i)));
        nodes.back()->children.push_back(nodes.front());
        nodes.back()->hitCount = 3;
    }
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_EQ(nodes[static_cast<size_t>(i)]->Name(), "n" + std::to_string(i));
        EXPECT_EQ(nodes[static_cast<size_t>(i)]->hash, static_cast<uint32_t>(i));
        for (int j = 0; j < i; ++j)
            EXPECT_NE(nodes[static_cast<size_t>(i)], nodes[static_cast<size_t>(j)]);
    }
    EXPECT_TRUE(pool.Allocate("fresh", 0)->children.empty());
}

} // namespace
} // namespace Talon::ProfilerDetails
