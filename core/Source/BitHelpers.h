#pragma once

#include <cstdint>

// Branch-free bit helpers with which the hit maps find the n-th set pixel in a row of their
// one-bit masks. They follow the population count, rank-select and byte-reversal methods of the
// public Bit Twiddling Hacks collection, on 32 bits.

namespace Talon
{

/// The number of set bits, 0 to 32.
uint32_t CountSetBits(uint32_t value);

/// Counting set bits from bit 31 down, the position of the one where the count reaches the rank,
/// counted from the most significant end (bit 31 is position 0, bit 0 is position 31). Defined
/// for ranks from 1 to the number of set bits; other ranks give some position from 0 to 31.
uint32_t SelectSetBit(uint32_t value, uint32_t rank);

/// The low byte with its bits in reverse order, in the low byte of the result. The bits above it
/// are left as the method leaves them, not cleared.
uint32_t ReverseByteBits(uint32_t value);

} // namespace Talon
