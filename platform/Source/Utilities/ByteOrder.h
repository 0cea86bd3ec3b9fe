#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

// Stored integers are little-endian whatever the host: these put and take their bytes one by one,
// so a format is never read or written as the image of a host integer.

namespace Talon
{

/// Puts the value's bytes at r_out, least significant first; returns the place after them.
template <typename T> uint8_t* StoreLittleEndian(uint8_t* r_out, T value)
{
    static_assert(std::is_integral_v<T>);
    using Unsigned = std::make_unsigned_t<T>;
    const Unsigned bits = static_cast<Unsigned>(value);
    for (size_t i = 0; i < sizeof(T); ++i)
        r_out[i] = static_cast<uint8_t>(bits >> (8 * i));
    return r_out + sizeof(T);
}

/// The value whose bytes lie at bytes, least significant first.
template <typename T> T LoadLittleEndian(const uint8_t* bytes)
{
    static_assert(std::is_integral_v<T>);
    using Unsigned = std::make_unsigned_t<T>;
    Unsigned bits = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        bits = static_cast<Unsigned>(bits | (Unsigned{bytes[i]} << (8 * i)));
    return static_cast<T>(bits);
}

} // namespace Talon
