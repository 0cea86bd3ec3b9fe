// The ole32 GUID stand-in over std::random_device; Guid.h gives its limits.
#include "layer/kernel32/Guid.h"

#include <random>

namespace Talon::Layer::Kernel32
{

void CoCreateGuid(Guid& r_guid)
{
    std::random_device source;
    const uint32_t words[4] = {source(), source(), source(), source()};

    r_guid.Data1 = words[0];
    r_guid.Data2 = static_cast<uint16_t>(words[1] >> 16);
    // Version 4 (random) in the top four bits, as Windows marks its random GUIDs.
    r_guid.Data3 = static_cast<uint16_t>((words[1] & 0x0FFFu) | 0x4000u);
    for (int i = 0; i < 4; ++i)
    {
        r_guid.Data4[i] = static_cast<uint8_t>(words[2] >> (8 * i));
        r_guid.Data4[4 + i] = static_cast<uint8_t>(words[3] >> (8 * i));
    }
    // The RFC 4122 variant: the top bits 10.
    r_guid.Data4[0] = static_cast<uint8_t>((r_guid.Data4[0] & 0x3Fu) | 0x80u);
}

} // namespace Talon::Layer::Kernel32
