#include "platform/Source/Profiler/SampleNode.h"

#include "platform/Source/Utilities/Log.h"

#include <cstring>
#include <string>

namespace Talon::ProfilerDetails
{

namespace
{

constexpr size_t kLabelWidth = 45;

size_t KeptLength(const char* text)
{
    return strnlen(text, SampleNode::kNameCapacity);
}

} // namespace

void SampleNode::Reset(const char* text, uint32_t nameHash)
{
    nameLength = static_cast<uint32_t>(KeptLength(text));
    std::memcpy(name.data(), text, nameLength);
    hash = nameHash;
    children.clear();
    totalTime = 0;
    hitCount = 0;
    startTime = 0;
}

bool SampleNode::Matches(const char* text, uint32_t textHash) const
{
    return hash == textHash && Name() == std::string_view(text, KeptLength(text));
}

void SampleNode::Report(int depth, uint64_t parentTotal, uint64_t periodLength, uint64_t frequency) const
{
    if (nameLength == 0 || hitCount == 0)
    {
        for (const SampleNode* child : children)
            child->Report(depth, parentTotal, periodLength, frequency);
        return;
    }

    const double totalMs = static_cast<double>(totalTime) / static_cast<double>(frequency) * 1000.0;
    const double averageMs = totalMs / hitCount;
    const double parentPercent =
        parentTotal == 0 ? 100.0 : static_cast<double>(totalTime) / static_cast<double>(parentTotal) * 100.0;
    const double periodPercent =
        periodLength == 0 ? 100.0
                          : static_cast<double>(totalTime) / static_cast<double>(periodLength) * 100.0;

    // A long label simply runs past the column instead of being cut.
    std::string label(static_cast<size_t>(depth) * 2, ' ');
    label.append(Name());
    if (label.size() < kLabelWidth)
        label.append(kLabelWidth - label.size(), ' ');

    TL_LOG_INFO(5, "%s: %6.2f%% # %10.2fms # %10.2fms # %8d hits # %6.2f%% global", label.c_str(),
                parentPercent, totalMs, averageMs, static_cast<int>(hitCount), periodPercent);

    for (const SampleNode* child : children)
        child->Report(depth + 1, totalTime, periodLength, frequency);
}

} // namespace Talon::ProfilerDetails
