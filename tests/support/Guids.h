#pragma once

#include "platform/Source/Utilities/LoomGuid.h"

#include <cstdint>

namespace Talon::Testing
{

/// A non-null identifier whose every part depends on the seed, so two seeds never collide and a
/// text form exercises all eleven numbers.
inline LOOM_GUID MakeGuid(uint32_t seed, uint32_t copyWord = 0)
{
    LOOM_GUID guid;
    guid.Data1 = seed * 0x9E3779B9u;
    guid.Data2 = static_cast<uint16_t>(seed * 31);
    guid.Data3 = static_cast<uint16_t>(~seed);
    for (uint32_t i = 0; i < 8; ++i)
        guid.Data4[i] = static_cast<uint8_t>(seed + i * 37);
    guid.copyWord = copyWord;
    return guid;
}

} // namespace Talon::Testing
