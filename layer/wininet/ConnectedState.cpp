// The wininet connection-state stand-in over getifaddrs; ConnectedState.h gives its limits.
#include "layer/wininet/ConnectedState.h"

#include "layer/kernel32/DynamicLibrary.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace Talon::Layer::WinInet
{

int InternetGetConnectedState(uint32_t* r_flags, uint32_t)
{
    if (r_flags != nullptr)
        *r_flags = 0;
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0)
        return 0;
    const bool connected = HasConnectedInterface(interfaces);
    freeifaddrs(interfaces);
    return connected ? 1 : 0;
}

bool HasConnectedInterface(const ifaddrs* interfaces)
{
    for (const ifaddrs* entry = interfaces; entry != nullptr; entry = entry->ifa_next)
    {
        if ((entry->ifa_flags & IFF_UP) != 0 && (entry->ifa_flags & IFF_LOOPBACK) == 0)
            return true;
    }
    return false;
}

bool RegisterStandIn()
{
    static const bool s_registered = Kernel32::RegisterLibrary(
        "wininet.dll", {{"InternetGetConnectedState", reinterpret_cast<void*>(&InternetGetConnectedState)}});
    return s_registered;
}

} // namespace Talon::Layer::WinInet
