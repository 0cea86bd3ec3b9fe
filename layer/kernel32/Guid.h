// Stands in for ole32's CoCreateGuid: a random (version 4) GUID from the system's entropy source.
// Limits: none beyond std::random_device's; the version and variant bits are set as Windows
// sets them, so a new GUID is never all zero bits nor all one bits.
// Configuration: none. Dependencies: the C++ standard library.
#pragma once

#include <cstdint>

namespace Talon::Layer::Kernel32
{

/// The 16-byte system GUID: one 32-bit word, two 16-bit words and eight bytes.
struct Guid
{
    uint32_t Data1 = 0;
    uint16_t Data2 = 0;
    uint16_t Data3 = 0;
    uint8_t Data4[8] = {};
};
static_assert(sizeof(Guid) == 16);

/// Fills the GUID with a new random one.
void CoCreateGuid(Guid& r_guid);

} // namespace Talon::Layer::Kernel32
