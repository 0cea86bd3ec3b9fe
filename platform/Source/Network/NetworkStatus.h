#pragma once

#include "platform/Source/Utilities/NonCopyable.h"

#include <memory>

namespace Talon
{

/// Whether the machine has a network connection right now. Nothing is cached: every question is
/// a fresh system call, so callers make a status object when they need an answer and drop it.
class INetworkStatus : public NonCopyable
{
public:
    virtual ~INetworkStatus() = default;
    virtual bool IsConnected() = 0;
};

/// The host's status object when it supplies one, otherwise the platform's own; empty when
/// neither can be had, which callers take as "no answer".
std::shared_ptr<INetworkStatus> GetNetworkStatus();

namespace Win32
{

/// Base of the platform's own status objects.
class NetworkStatus : public INetworkStatus
{
};

/// A status object over the connection-state library, loaded for as long as the object lives;
/// empty (and nothing logged) when the library cannot be loaded.
std::shared_ptr<INetworkStatus> CreateNetworkStatus();

} // namespace Win32

} // namespace Talon
