#include "core/Source/BitHelpers.h"

#include <bit>
#include <gtest/gtest.h>
#include <vector>

namespace Talon
{
namespace
{

// Single bits, their neighbours, patterns and a spread of pseudo-random words.
std::vector<uint32_t> SampleWords()
{
    std::vector<uint32_t> words = {0u,          0xFFFFFFFFu, 0x80000001u, 0xAAAAAAAAu, 0x55555555u,
                                   0xF0F0F0F0u, 0x0000FFFFu, 0xFFFF0000u, 0x12345678u};
    for (int bit = 0; bit < 32; ++bit)
    {
        words.push_back(1u << bit);
        words.push_back(~(1u << bit));
        words.push_back((1u << bit) | 1u);
    }
    uint32_t state = 0x2545F491u;
    for (int i = 0; i < 2000; ++i)
    {
        state = state * 1664525u + 1013904223u;
        words.push_back(state);
    }
    return words;
}

// Scans from bit 31 down: the position (bit 31 = 0) where the count of set bits reaches the rank.
uint32_t ScanForSetBit(uint32_t value, uint32_t rank)
{
    uint32_t seen = 0;
    for (uint32_t position = 0; position < 32; ++position)
    {
        if ((value >> (31 - position)) & 1u)
        {
            if (++seen == rank)
                return position;
        }
    }
    return 32;
}

TEST(BitHelpers, CountSetBitsCountsEveryBit)
{
    EXPECT_EQ(CountSetBits(0u), 0u);
    EXPECT_EQ(CountSetBits(0xFFFFFFFFu), 32u);
    EXPECT_EQ(CountSetBits(0x80000001u), 2u);
    for (uint32_t word : SampleWords())
    {
        SCOPED_TRACE(word);
        EXPECT_EQ(CountSetBits(word), static_cast<uint32_t>(std::popcount(word)));
    }
}

TEST(BitHelpers, SelectSetBitFindsTheRankedBitFromTheTop)
{
    struct Case
    {
        uint32_t value;
        uint32_t rank;
        uint32_t position;
    };
    const Case cases[] = {
        {0x80000000u, 1, 0}, {1u, 1, 31},    {0xFFFFFFFFu, 32, 31}, {0xFFFFFFFFu, 1, 0},
        {0xF0u, 1, 24},      {0xF0u, 4, 27}, {0x80000001u, 2, 31},  {0x00010000u, 1, 15},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << std::hex << c.value << " rank " << std::dec << c.rank);
        EXPECT_EQ(SelectSetBit(c.value, c.rank), c.position);
    }
}

TEST(BitHelpers, SelectSetBitAgreesWithAScanForEveryRankOfManyWords)
{
    for (uint32_t word : SampleWords())
    {
        const auto count = static_cast<uint32_t>(std::popcount(word));
        for (uint32_t rank = 1; rank <= count; ++rank)
        {
            ASSERT_EQ(SelectSetBit(word, rank), ScanForSetBit(word, rank))
                << std::hex << word << " rank " << rank;
        }
    }
}

TEST(BitHelpers, ReverseByteBitsMirrorsTheLowByteOnly)
{
    EXPECT_EQ(ReverseByteBits(0x01u) & 0xFFu, 0x80u);
    EXPECT_EQ(ReverseByteBits(0xF0u) & 0xFFu, 0x0Fu);
    EXPECT_EQ(ReverseByteBits(0x1234u) & 0xFFu, 0x2Cu);
    for (uint32_t byte = 0; byte < 256; ++byte)
    {
        uint32_t mirrored = 0;
        for (int bit = 0; bit < 8; ++bit)
            mirrored |= ((byte >> bit) & 1u) << (7 - bit);
        SCOPED_TRACE(byte);
        EXPECT_EQ(ReverseByteBits(byte) & 0xFFu, mirrored);
        EXPECT_EQ(ReverseByteBits(0xABCD00u | byte) & 0xFFu, mirrored);
    }
}

} // namespace
} // namespace Talon
