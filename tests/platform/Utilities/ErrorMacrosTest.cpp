#include "platform/Source/Utilities/ErrorMacros.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace Talon
{
namespace
{

int Halve(int value)
{
    TL_FAIL_COND_MSG(value % 2 != 0, -1, "Cannot halve %d", value);
    return value / 2;
}

int FirstByte(const char* bytes)
{
    TL_FAIL_NULL_MSG(bytes, -1, "No bytes");
    return bytes[0];
}

void Store(int value, int& r_out)
{
    TL_FAIL_COND(value < 0, );
    r_out = value;
}

int Clamp(int value)
{
    TL_WARN_COND_MSG(value > 10, 10, "%d clamped", value);
    return value;
}

TEST(ErrorMacros, FailingConditionLogsOneErrorAndReturns)
{
    Testing::LogCapture log;
    EXPECT_EQ(Halve(7), -1);
    EXPECT_EQ(FirstByte(nullptr), -1);
    int stored = 5;
    Store(-3, stored);
    EXPECT_EQ(stored, 5);

    const auto errors = log.Lines('e');
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0].message, "Cannot halve 7");
    EXPECT_EQ(errors[0].function, "Talon::Halve");
    EXPECT_EQ(errors[1].message, "No bytes");
    EXPECT_EQ(errors[2].message, "Condition \"value < 0\" is true.");
}

TEST(ErrorMacros, HoldingConditionLogsNothing)
{
    Testing::LogCapture log;
    EXPECT_EQ(Halve(8), 4);
    EXPECT_EQ(FirstByte("A"), 'A');
    int stored = 0;
    Store(3, stored);
    EXPECT_EQ(stored, 3);
    EXPECT_EQ(Clamp(4), 4);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(ErrorMacros, WarningFormLogsAWarning)
{
    Testing::LogCapture log;
    EXPECT_EQ(Clamp(12), 10);
    const auto warnings = log.Lines('w');
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].message, "12 clamped");
}

} // namespace
} // namespace Talon
