#include "layer/crt/Rand.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace Talon::Layer::Crt
{
namespace
{

// The first values the original runtime gives after srand(1).
const std::vector<int> kSeedOneSequence = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};

std::vector<int> Draw(size_t count)
{
    std::vector<int> values;
    for (size_t i = 0; i < count; ++i)
        values.push_back(Rand());
    return values;
}

TEST(CrtRand, RepeatsTheOriginalSequenceForASeed)
{
    Srand(1);
    EXPECT_EQ(Draw(kSeedOneSequence.size()), kSeedOneSequence);
    Srand(12345);
    const std::vector<int> first = Draw(100);
    Srand(12345);
    EXPECT_EQ(Draw(100), first);
    EXPECT_NE(first, Draw(100));
}

TEST(CrtRand, ResultsHaveFifteenBits)
{
    Srand(0);
    EXPECT_EQ(Rand(), 38);
    int highest = 0;
    for (int i = 0; i < 100000; ++i)
    {
        const int value = Rand();
        ASSERT_GE(value, 0);
        highest = std::max(highest, value);
    }
    EXPECT_EQ(highest, kRandMax);
}

TEST(CrtRandDeathTest, StartsFromSeedOne)
{
    // A fresh process, whatever the other tests did to the shared state.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(Draw(kSeedOneSequence.size()) == kSeedOneSequence ? 0 : 1),
                testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace Talon::Layer::Crt
