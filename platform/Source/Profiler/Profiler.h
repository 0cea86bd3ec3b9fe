#pragma once

// The always-on hierarchical wall-clock profiler. Any thread may open and close samples; each
// thread gets its own tree, keyed by name under each parent.

namespace Talon
{

namespace Profiler
{

/// Opens a sample of that name (not null) under the calling thread's current one.
void PushQuery(const char* name);
/// Closes the calling thread's innermost open sample; the name is not used and may be null.
void PopQuery(const char* name);
/// Logs the stack and per-function reports of every thread and starts a new measurement period.
void Report();

} // namespace Profiler

namespace ProfilerDetails
{

class ProfilerImpl;

/// The process-wide profiler, created by the first call (whose thread becomes the main thread of
/// the reports) and destroyed at exit.
ProfilerImpl& GetProfiler();

} // namespace ProfilerDetails

} // namespace Talon
