#include "platform/Source/Host/HostInterface.h"

#include "platform/Source/Utilities/Log.h"

namespace Talon
{

namespace
{

IHost* s_host = nullptr;
bool s_hostSet = false;

} // namespace

void HostInterface::SetHost(IHost* host)
{
    s_host = host;
    s_hostSet = true;
}

IHost* HostInterface::GetHost()
{
    if (!s_hostSet)
        TL_LOG_ERROR(0, "Trying to get IHost but it was not set yet. Call SetHost() first.");
    return s_host;
}

} // namespace Talon
