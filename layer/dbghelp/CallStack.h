// Stands in for the StackWalker kit over dbghelp: walks the calling thread's stack with glibc's
// backtrace and names each frame by its module and its demangled function, read from the
// module's ELF symbol table (so functions the program does not export are named too).
// Limits: only the calling thread can be walked; the walk always starts at the call, and a
// signal handler's context is not needed: glibc unwinds through the signal frame, so a crash
// handler's walk shows the failing frames below its own. No source lines.
// Configuration: none. Dependencies: glibc (backtrace, dl_iterate_phdr), the C++ ABI
// library (demangling).
#pragma once

#include <functional>
#include <string>

namespace Talon::Layer::DbgHelp
{

/// A thread as the walk is told which one to walk; null means the calling thread.
struct NativeThread;
using ThreadHandle = NativeThread*;

/// The processor context of a fault (a signal handler's ucontext_t), passed through as is.
struct ProcessorContext;

ThreadHandle GetCurrentThread();

enum class StackLineKind
{
    SymbolEngine, ///< how the symbols are found
    Module,       ///< one loaded module
    Entry,        ///< one call-stack entry, innermost first
    Error,        ///< something the walk could not do
};

using StackLineSink = std::function<void(StackLineKind kind, const std::string& line)>;

/// Reports the symbol engine, the loaded modules, then the stack from the caller of this
/// function outwards. Another thread than the calling one gives an error line and no entries.
void WalkCallStack(ThreadHandle thread, const ProcessorContext* context, const StackLineSink& sink);

} // namespace Talon::Layer::DbgHelp
