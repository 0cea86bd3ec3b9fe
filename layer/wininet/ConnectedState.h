// Stands in for wininet.dll's InternetGetConnectedState, which the engine loads by name through
// the kernel32 library table: the machine counts as connected while a network interface other
// than loopback is up (getifaddrs).
// Limits: an interface that is up says nothing about reaching the internet behind it; the
// connection-type flags are always written as 0; when the interfaces cannot be listed the
// answer is "not connected".
// Configuration: RegisterStandIn puts the stand-in into the library table under "wininet.dll".
// Dependencies: the C library (getifaddrs), the kernel32 library table.
#pragma once

#include <cstdint>

struct ifaddrs;

namespace Talon::Layer::WinInet
{

/// The shape under which the engine calls the function it looked up.
using InternetGetConnectedStateFunc = int (*)(uint32_t* r_flags, uint32_t reserved);

/// Nonzero when connected. The flags, when given, are set to 0; the reserved word is ignored.
int InternetGetConnectedState(uint32_t* r_flags, uint32_t reserved);

/// Whether the list holds an interface that is up and is not loopback.
bool HasConnectedInterface(const ifaddrs* interfaces);

/// Registers the stand-in once; later calls change nothing. False when another library already
/// holds the name.
bool RegisterStandIn();

} // namespace Talon::Layer::WinInet
