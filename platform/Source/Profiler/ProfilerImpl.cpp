#include "platform/Source/Profiler/ProfilerImpl.h"

#include "platform/Source/Threads/Thread.h"
#include "platform/Source/Utilities/Encoding.h"
#include "platform/Source/Utilities/Log.h"
#include "platform/Source/Utilities/SystemUtils.h"

#include <algorithm>
#include <string>
#include <utility>

namespace Talon::ProfilerDetails
{

namespace
{

constexpr size_t kStackReserve = 32;
constexpr size_t kChildReserve = 64;

// One row of the per-function report while it is built.
struct FlatEntry
{
    std::string name;
    uint64_t totalTicks = 0;
    uint64_t exclusiveTicks = 0;
    uint32_t hitCount = 0;
    double totalMs = 0.0;
    double exclusiveMs = 0.0;
    double childMs = 0.0;
    double averageMs = 0.0;
    double totalPercent = 0.0;
    double exclusivePercent = 0.0;
    double childPercent = 0.0;
};

void CollectPreorder(const SampleNode* node, std::vector<const SampleNode*>& r_nodes)
{
    r_nodes.push_back(node);
    for (const SampleNode* child : node->children)
        CollectPreorder(child, r_nodes);
}

// A node still open at the report has not added its time yet while its closed children have:
// its own share then counts as nothing rather than wrapping around.
uint64_t ExclusiveTicks(const SampleNode& node)
{
    uint64_t childTicks = 0;
    for (const SampleNode* child : node.children)
        childTicks += child->totalTime;
    return node.totalTime > childTicks ? node.totalTime - childTicks : 0;
}

FlatEntry MakeFlatEntry(const std::string& name, const std::vector<const SampleNode*>& nodes,
                        uint64_t periodLength, uint64_t frequency)
{
    FlatEntry entry;
    entry.name = name;
    for (const SampleNode* node : nodes)
    {
        entry.totalTicks += node->totalTime;
        entry.exclusiveTicks += ExclusiveTicks(*node);
        entry.hitCount += node->hitCount;
    }
    if (entry.hitCount == 0)
        return entry;

    const double total = static_cast<double>(entry.totalTicks);
    const double exclusive = static_cast<double>(entry.exclusiveTicks);
    entry.totalMs = total * 1000.0 / static_cast<double>(frequency);
    entry.exclusiveMs = exclusive * 1000.0 / static_cast<double>(frequency);
    entry.childMs = entry.totalMs - entry.exclusiveMs;
    entry.averageMs = entry.totalMs / entry.hitCount;
    if (periodLength > 0)
    {
        entry.totalPercent = total * 100.0 / static_cast<double>(periodLength);
        entry.exclusivePercent = exclusive * 100.0 / static_cast<double>(periodLength);
    }
    else
    {
        entry.totalPercent = 100.0;
        entry.exclusivePercent = 0.0;
    }
    entry.childPercent = entry.totalPercent - entry.exclusivePercent;
    return entry;
}

} // namespace

ProfilerPlatform ProfilerPlatform::System()
{
    return ProfilerPlatform{
        [] { return static_cast<uint64_t>(Util::GetPerformanceCounter()); },
        [] { return static_cast<uint64_t>(Util::GetPerformanceFrequency()); },
        [] { return static_cast<int32_t>(Thread::GetCurrentThreadId()); },
    };
}

ThreadData::ThreadData(SampleNode* rootNode) : root(rootNode), current(rootNode)
{
    stack.reserve(kStackReserve);
}

ProfilerImpl::ProfilerImpl(ProfilerPlatform platform)
    : m_platform(std::move(platform)), m_mainThreadId(m_platform.currentThreadId()),
      m_startTime(m_platform.counter())
{
}

void ProfilerImpl::Push(const char* name)
{
    // Read first, so that the profiler's own lookup is timed as part of the sample.
    const uint64_t now = m_platform.counter();
    const uint32_t hash = Util::HashString(name);

    ScopedLock lock(m_lock);
    ThreadData& data = GetThreadData();
    SampleNode* parent = data.current;
    const auto found = std::find_if(parent->children.begin(), parent->children.end(),
                                    [&](const SampleNode* child) { return child->Matches(name, hash); });
    SampleNode* node = found != parent->children.end() ? *found : nullptr;
    if (node == nullptr)
    {
        node = m_pool.Allocate(name, hash);
        if (parent->children.empty())
            parent->children.reserve(kChildReserve);
        parent->children.push_back(node);
    }

    ++node->hitCount;
    node->startTime = now;
    data.stack.push_back(parent);
    ++data.pushCount;
    data.current = node;
}

void ProfilerImpl::Pop()
{
    const uint64_t now = m_platform.counter();

    ScopedLock lock(m_lock);
    ThreadData& data = GetThreadData();
    ++data.popCount;
    if (data.stack.empty())
        return;

    SampleNode* node = data.current;
    data.current = data.stack.back();
    data.stack.pop_back();
    node->totalTime += now - node->startTime;
}

void ProfilerImpl::ReportImpl()
{
    ScopedLock lock(m_lock);
    const uint64_t periodLength = m_platform.counter() - m_startTime;
    const uint64_t frequency = m_platform.frequency();
    const auto threads = ThreadsInReportOrder();

    TL_LOG_INFO(5, "Profiler results:");
    for (const auto& [threadId, data] : threads)
        ReportStack(threadId, *data, periodLength, frequency);

    TL_LOG_INFO(5, "Profiler results (per function):");
    for (const auto& [threadId, data] : threads)
        ReportFlat(threadId, *data, periodLength, frequency);

    // The old trees stay in the pool, unreachable, until the profiler goes.
    m_threads.clear();
    m_startTime = m_platform.counter();
}

ThreadData& ProfilerImpl::GetThreadData()
{
    const int32_t threadId = m_platform.currentThreadId();
    auto found = m_threads.find(threadId);
    if (found == m_threads.end())
        found = m_threads.emplace(threadId, std::make_unique<ThreadData>(m_pool.Allocate("", 0))).first;
    return *found->second;
}

void ProfilerImpl::ReportStack(int32_t threadId, const ThreadData& data, uint64_t periodLength,
                               uint64_t frequency) const
{
    TL_LOG_INFO(5, "Thread: %d%s", threadId, MainSuffix(threadId));
    if (data.pushCount != data.popCount)
        TL_LOG_INFO(5, "PushQuery invoke count: %d, PopQuery: %d - stack error", data.pushCount,
                    data.popCount);
    TL_LOG_INFO(
        5, "Columns: Node name # %% parent time # ms total execution time # ms average one execution time "
           "# hit count # %% app time");
    data.root->Report(0, 0, periodLength, frequency);
}

void ProfilerImpl::ReportFlat(int32_t threadId, const ThreadData& data, uint64_t periodLength,
                              uint64_t frequency) const
{
    TL_LOG_INFO(5, "Thread: %d%s", threadId, MainSuffix(threadId));

    std::vector<const SampleNode*> nodes;
    CollectPreorder(data.root, nodes);
    std::map<std::string, std::vector<const SampleNode*>> groups;
    for (const SampleNode* node : nodes)
        groups[std::string(node->Name())].push_back(node);

    std::vector<FlatEntry> entries;
    entries.reserve(groups.size());
    for (const auto& [name, group] : groups)
        entries.push_back(MakeFlatEntry(name, group, periodLength, frequency));
    std::sort(entries.begin(), entries.end(),
              [](const FlatEntry& a, const FlatEntry& b) { return a.totalTicks > b.totalTicks; });

    TL_LOG_INFO(5, "Columns: Node name # %% total time # %% exclusive time # %% child time # ms total time "
                   "# ms exclusive time # ms child time # ms average one execution time # hit count");
    for (const FlatEntry& entry : entries)
    {
        if (entry.hitCount == 0)
            continue;
        TL_LOG_INFO(
            5, "%-45s: %6.2f%% # %6.2f%% # %6.2f%% # %10.2fms # %10.2fms # %10.2fms # %10.2fms # %8d hits",
            entry.name.c_str(), entry.totalPercent, entry.exclusivePercent, entry.childPercent, entry.totalMs,
            entry.exclusiveMs, entry.childMs, entry.averageMs, static_cast<int>(entry.hitCount));
    }
}

std::vector<std::pair<int32_t, const ThreadData*>> ProfilerImpl::ThreadsInReportOrder() const
{
    std::vector<std::pair<int32_t, const ThreadData*>> threads;
    const auto main = m_threads.find(m_mainThreadId);
    if (main != m_threads.end())
        threads.emplace_back(main->first, main->second.get());
    for (const auto& [threadId, data] : m_threads)
        if (threadId != m_mainThreadId)
            threads.emplace_back(threadId, data.get());
    return threads;
}

const char* ProfilerImpl::MainSuffix(int32_t threadId) const
{
    return threadId == m_mainThreadId ? " (main)" : "";
}

} // namespace Talon::ProfilerDetails
