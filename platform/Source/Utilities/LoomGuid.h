#pragma once

#include <cstdint>
#include <type_traits>

namespace Talon
{

// An object identifier: a 16-byte system GUID followed by the copy word a loading hierarchy writes
// so that two loaded copies of one document stay distinct. All 20 bytes zero is the null identifier.
// Stored forms are written field by field, never as an image of this struct.
struct LOOM_GUID
{
    uint32_t Data1 = 0;
    uint16_t Data2 = 0;
    uint16_t Data3 = 0;
    uint8_t Data4[8] = {};
    uint32_t copyWord = 0;

    // With no padding (checked below) comparing the members compares all 20 bytes.
    bool operator==(const LOOM_GUID& other) const = default;
};

static_assert(sizeof(LOOM_GUID) == 20, "LOOM_GUID must stay 20 bytes without padding");
static_assert(std::is_trivially_copyable_v<LOOM_GUID> && std::is_standard_layout_v<LOOM_GUID>);

} // namespace Talon
