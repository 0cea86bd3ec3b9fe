#include "core/Source/BitHelpers.h"

#include <bit>

namespace Talon
{

namespace
{

// The partial counts of set bits in every group of 2, 4, 8 and 16 bits.
struct PartialCounts
{
    uint32_t pairs;
    uint32_t nibbles;
    uint32_t bytes;
    uint32_t halves;
};

PartialCounts CountInGroups(uint32_t value)
{
    PartialCounts counts{};
    counts.pairs = value - ((value >> 1) & 0x55555555u);
    counts.nibbles = (counts.pairs & 0x33333333u) + ((counts.pairs >> 2) & 0x33333333u);
    counts.bytes = (counts.nibbles + (counts.nibbles >> 4)) & 0x0F0F0F0Fu;
    counts.halves = (counts.bytes + (counts.bytes >> 8)) & 0x00FF00FFu;
    return counts;
}

} // namespace

uint32_t CountSetBits(uint32_t value)
{
    return static_cast<uint32_t>(std::popcount(value));
}

uint32_t SelectSetBit(uint32_t value, uint32_t rank)
{
    const PartialCounts counts = CountInGroups(value);
    // The wanted bit lies within the top `length` bits; each step halves the width looked at and
    // moves past the upper part when the rank lies beyond its set bits.
    uint32_t length = 32;
    const auto step = [&length, &rank](uint32_t groupCounts, uint32_t width, uint32_t countMask)
    {
        const uint32_t count = (groupCounts >> (length - width)) & countMask;
        const uint32_t beyond = 0u - static_cast<uint32_t>(rank > count);
        length -= width & beyond;
        rank -= count & beyond;
    };
    step(counts.halves, 16, 0xFFu);
    step(counts.bytes, 8, 0xFu);
    step(counts.nibbles, 4, 0x7u);
    step(counts.pairs, 2, 0x3u);
    step(value, 1, 0x1u);
    return 32 - length;
}

uint32_t ReverseByteBits(uint32_t value)
{
    const uint32_t byte = value & 0xFFu;
    return (((byte * 0x0802u) & 0x22110u) | ((byte * 0x8020u) & 0x88440u)) * 0x10101u >> 16;
}

} // namespace Talon
