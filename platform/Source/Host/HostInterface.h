#pragma once

namespace Talon
{

class IHost;

/// Holds the one host of the engine, set by the engine root while it initialises, before any
/// other thread exists, and only read afterwards.
class HostInterface
{
public:
    static void SetHost(IHost* host);
    /// Logs an error when no host was set yet, and then returns null.
    static IHost* GetHost();
};

} // namespace Talon
