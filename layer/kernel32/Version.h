// Stands in for kernel32's GetVersionExA: what the operating system calls itself and its
// release, from uname.
// Limits: none. Configuration: none. Dependencies: the C library (uname).
#pragma once

#include <string>

namespace Talon::Layer::Kernel32
{

struct SystemVersion
{
    std::string name;    ///< "Linux"
    std::string release; ///< "6.1.0-18-amd64"
};

/// False when the system cannot tell.
bool GetVersion(SystemVersion& r_version);

} // namespace Talon::Layer::Kernel32
