#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Talon::Testing
{

// Hand-built file images store their numbers least significant byte first, as the engine's formats do.

inline uint32_t Le32(const std::vector<uint8_t>& bytes, size_t offset)
{
    return uint32_t{bytes[offset]} | (uint32_t{bytes[offset + 1]} << 8) |
           (uint32_t{bytes[offset + 2]} << 16) | (uint32_t{bytes[offset + 3]} << 24);
}

inline void SetLe32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

inline void AppendLe16(std::vector<uint8_t>& bytes, uint16_t value)
{
    bytes.push_back(static_cast<uint8_t>(value));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
}

inline void AppendLe32(std::vector<uint8_t>& bytes, uint32_t value)
{
    bytes.resize(bytes.size() + 4);
    SetLe32(bytes, bytes.size() - 4, value);
}

} // namespace Talon::Testing
