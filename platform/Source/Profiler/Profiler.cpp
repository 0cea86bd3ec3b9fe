#include "platform/Source/Profiler/Profiler.h"

#include "platform/Source/Profiler/ProfilerImpl.h"

#include <memory>

namespace Talon
{

namespace Profiler
{

void PushQuery(const char* name)
{
    ProfilerDetails::GetProfiler().Push(name);
}

void PopQuery(const char*)
{
    ProfilerDetails::GetProfiler().Pop();
}

void Report()
{
    ProfilerDetails::GetProfiler().ReportImpl();
}

} // namespace Profiler

namespace ProfilerDetails
{

ProfilerImpl& GetProfiler()
{
    // A function-local static is created once even when several threads make the first call.
    static const std::shared_ptr<ProfilerImpl> s_profiler =
        std::make_shared<ProfilerImpl>(ProfilerPlatform::System());
    return *s_profiler;
}

} // namespace ProfilerDetails

} // namespace Talon
