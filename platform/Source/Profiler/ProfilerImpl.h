#pragma once

#include "platform/Source/Profiler/NodePool.h"
#include "platform/Source/Profiler/SampleNode.h"
#include "platform/Source/Threads/CriticalSection.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace Talon::ProfilerDetails
{

/// Where the profiler takes its time and its thread identity from; tests hand in their own.
struct ProfilerPlatform
{
    std::function<uint64_t()> counter;
    std::function<uint64_t()> frequency;
    std::function<int32_t()> currentThreadId;

    /// The performance counter and the calling thread's system id.
    static ProfilerPlatform System();
};

/// The samples of one thread.
struct ThreadData
{
    explicit ThreadData(SampleNode* rootNode);

    /// For each open sample, the node that was current before it opened.
    std::vector<SampleNode*> stack;
    /// Never opened itself; parents the thread's top-level samples.
    SampleNode* root;
    SampleNode* current;
    int32_t pushCount = 0;
    int32_t popCount = 0;
};

/// The hierarchical wall-clock profiler. Every thread builds its own tree of samples; the thread
/// table, the node pool and the report are guarded by one lock, so any thread may push, pop or
/// report at any time.
class ProfilerImpl
{
public:
    /// The calling thread becomes the main thread of the reports; the period starts now.
    explicit ProfilerImpl(ProfilerPlatform platform);
    ProfilerImpl(const ProfilerImpl&) = delete;
    ProfilerImpl& operator=(const ProfilerImpl&) = delete;

    /// Opens a sample under the calling thread's current one. The name must not be null.
    void Push(const char* name);
    /// Closes the calling thread's innermost open sample and adds its time. With nothing open it
    /// only counts the call (the counts then show the imbalance in the report).
    void Pop();
    /// Logs the stack and per-function reports of every thread that used the profiler in this
    /// period, main thread first, then starts a new period with no thread records.
    void ReportImpl();

private:
    /// The calling thread's record, created on its first call. Called with the lock held.
    ThreadData& GetThreadData();
    void ReportStack(int32_t threadId, const ThreadData& data, uint64_t periodLength,
                     uint64_t frequency) const;
    void ReportFlat(int32_t threadId, const ThreadData& data, uint64_t periodLength,
                    uint64_t frequency) const;
    /// The records in report order: the main thread's, then the others by ascending id.
    std::vector<std::pair<int32_t, const ThreadData*>> ThreadsInReportOrder() const;
    const char* MainSuffix(int32_t threadId) const;

    ProfilerPlatform m_platform;
    int32_t m_mainThreadId;
    CriticalSection m_lock;
    NodePool m_pool;
    std::map<int32_t, std::unique_ptr<ThreadData>> m_threads;
    uint64_t m_startTime;
};

} // namespace Talon::ProfilerDetails
