#pragma once

#include "layer/kernel32/DynamicLibrary.h"
#include "layer/wininet/ConnectedState.h"
#include "platform/Source/Network/NetworkStatus.h"

namespace Talon
{

/// Asks the connection-state library, which it holds loaded from Initialize to its destruction.
class NetworkStatusImpl final : public Win32::NetworkStatus
{
public:
    NetworkStatusImpl() = default;
    /// Frees the library when it was loaded.
    ~NetworkStatusImpl() override;

    /// False when the library cannot be loaded. A library without the function still counts as
    /// loaded; the status then answers "not connected".
    bool Initialize();
    bool IsConnected() override;

private:
    Layer::Kernel32::ModuleHandle m_library = nullptr;
    Layer::WinInet::InternetGetConnectedStateFunc m_getConnectedState = nullptr;
};

} // namespace Talon
