#include "platform/Source/Network/NetworkStatusImpl.h"

namespace Talon
{

NetworkStatusImpl::~NetworkStatusImpl()
{
    if (m_library != nullptr)
        Layer::Kernel32::FreeLibrary(m_library);
}

bool NetworkStatusImpl::Initialize()
{
    m_library = Layer::Kernel32::LoadLibrary("Wininet.dll");
    if (m_library == nullptr)
        return false;
    m_getConnectedState = reinterpret_cast<Layer::WinInet::InternetGetConnectedStateFunc>(
        Layer::Kernel32::GetProcAddress(m_library, "InternetGetConnectedState"));
    return true;
}

bool NetworkStatusImpl::IsConnected()
{
    // A library that lacks the function cannot tell: calling through the null address would crash.
    if (m_getConnectedState == nullptr)
        return false;
    uint32_t flags = 0;
    return m_getConnectedState(&flags, 0) != 0;
}

} // namespace Talon
