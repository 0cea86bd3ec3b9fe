// Stands in for kernel32's GetModuleFileNameW for the program itself: the executable's own
// path as the kernel reports it through /proc/self/exe.
// Limits: Linux only (procfs); the path is returned in full, whatever its length.
// Configuration: none. Dependencies: the C library (readlink).
#pragma once

#include <string>

namespace Talon::Layer::Kernel32
{

/// The absolute UTF-8 path of the running program; empty when it cannot be read.
std::string GetModuleFileName();

} // namespace Talon::Layer::Kernel32
