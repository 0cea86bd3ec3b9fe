// The kernel32 version stand-in over uname; Version.h gives its limits.
#include "layer/kernel32/Version.h"

#include <sys/utsname.h>

namespace Talon::Layer::Kernel32
{

bool GetVersion(SystemVersion& r_version)
{
    utsname names{};
    if (uname(&names) != 0)
        return false;
    r_version.name = names.sysname;
    r_version.release = names.release;
    return true;
}

} // namespace Talon::Layer::Kernel32
