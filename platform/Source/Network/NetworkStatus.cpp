#include "platform/Source/Network/NetworkStatus.h"

#include "layer/wininet/ConnectedState.h"
#include "platform/Source/Host/Host.h"
#include "platform/Source/Host/HostInterface.h"
#include "platform/Source/Network/NetworkStatusImpl.h"

namespace Talon
{

std::shared_ptr<INetworkStatus> GetNetworkStatus()
{
    if (IHost* host = HostInterface::GetHost())
    {
        if (std::shared_ptr<INetworkStatus> status = host->GetNetworkStatus())
            return status;
    }
    return Win32::CreateNetworkStatus();
}

namespace Win32
{

std::shared_ptr<INetworkStatus> CreateNetworkStatus()
{
    // The stand-in always exists on this platform; registering it where it is first needed keeps
    // it linked into every program that asks. A library registered under the name before it wins.
    Layer::WinInet::RegisterStandIn();
    auto status = std::make_shared<NetworkStatusImpl>();
    if (!status->Initialize())
        return nullptr;
    return status;
}

} // namespace Win32

} // namespace Talon
