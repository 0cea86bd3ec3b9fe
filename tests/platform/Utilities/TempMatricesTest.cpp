#include "platform/Source/Utilities/TempMatrices.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <set>

namespace Talon
{
namespace
{

bool IsIdentity(const matrix4& m)
{
    for (int i = 0; i < 16; ++i)
    {
        if (m.m[i] != (i % 5 == 0 ? 1.0f : 0.0f))
        {
            return false;
        }
    }
    return true;
}

bool IsZero(const matrix3& m)
{
    for (float element : m.m)
    {
        if (element != 0.0f)
        {
            return false;
        }
    }
    return true;
}

// The pools are process-wide, so what the first requests return is checked in a freshly started
// copy of this test program (the "threadsafe" death-test style re-executes it).
TEST(TempMatricesDeathTest, FirstRequestsGiveTheIdentityAndTheZeroMatrix)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            bool fresh = true;
            for (int i = 0; i < 8; ++i)
            {
                fresh = fresh && IsIdentity(TempMatrices::Get()) && IsZero(TempMatrices::Get3());
            }
            std::_Exit(fresh ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(TempMatrices, TheNinthRequestReusesTheFirstSlot)
{
    std::set<const matrix4*> slots;
    const matrix4* first = &TempMatrices::Get();
    slots.insert(first);
    for (int i = 0; i < 7; ++i)
    {
        slots.insert(&TempMatrices::Get());
    }
    EXPECT_EQ(slots.size(), 8u);
    EXPECT_EQ(&TempMatrices::Get(), first);
}

TEST(TempMatrices, TheNinthRequestOfTheThreeByThreePoolReusesTheFirstSlot)
{
    std::set<const matrix3*> slots;
    const matrix3* first = &TempMatrices::Get3();
    slots.insert(first);
    for (int i = 0; i < 7; ++i)
    {
        slots.insert(&TempMatrices::Get3());
    }
    EXPECT_EQ(slots.size(), 8u);
    EXPECT_EQ(&TempMatrices::Get3(), first);
}

TEST(TempMatrices, AResultSurvivesSevenFurtherRequestsAndTheSlotKeepsItAfterwards)
{
    matrix4& result = TempMatrices::Get();
    result = matrix4::Translation({3, 4, 5});
    for (int i = 0; i < 7; ++i)
    {
        TempMatrices::Get() = matrix4::Zero;
    }
    EXPECT_EQ(result.m[13], 4.0f);
    // The eighth request hands the same storage out again, as its previous user left it.
    matrix4& reused = TempMatrices::Get();
    EXPECT_EQ(&reused, &result);
    EXPECT_EQ(reused.m[12], 3.0f);
}

} // namespace
} // namespace Talon
