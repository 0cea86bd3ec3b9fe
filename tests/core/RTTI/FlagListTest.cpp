#include "core/Source/RTTI/FlagList.h"

#include "support/LogCapture.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace Talon
{
namespace
{

std::vector<std::string> NamesOf(const IFlagList& flags)
{
    std::vector<std::string> names;
    for (int32_t index = 0; index < flags.GetCount(); ++index)
        names.push_back(flags.GetFlagName(index));
    return names;
}

std::vector<std::string> SetNamesOf(const IFlagList& flags)
{
    std::vector<std::string> names;
    for (int32_t index = 0; index < flags.GetCount(); ++index)
    {
        if (flags.IsSetByIndex(index))
            names.push_back(flags.GetFlagName(index));
    }
    return names;
}

/// Three flags that took their bits in the order of adding: Charlie 1, Alpha 2, Bravo 4.
class FlagListOfThree : public testing::Test
{
protected:
    void SetUp() override
    {
        flags.AddFlag("Charlie", 0);
        flags.AddFlag("Alpha", 0);
        flags.AddFlag("Bravo", 0);
    }

    CFlagList flags;
};

TEST_F(FlagListOfThree, FlagsAreListedByNameWithBitsInTheOrderOfAdding)
{
    EXPECT_EQ(NamesOf(flags), (std::vector<std::string>{"Alpha", "Bravo", "Charlie"}));
    EXPECT_EQ(flags.GetFlagName(3), "");
    EXPECT_EQ(flags.GetFlagName(-1), "");

    for (const auto& [name, bit] :
         std::vector<std::pair<std::string, uint32_t>>{{"Charlie", 1}, {"Alpha", 2}, {"Bravo", 4}})
    {
        flags.SetValue(0);
        flags.SetFlag(name, true);
        EXPECT_EQ(flags.GetValue(), bit) << name;
    }
}

TEST_F(FlagListOfThree, SetValueTurnsOnTheNamedBitsAndKeepsTheOthers)
{
    flags.SetValue(5);
    EXPECT_EQ(SetNamesOf(flags), (std::vector<std::string>{"Bravo", "Charlie"}));
    EXPECT_EQ(flags.GetValue(), 5u);

    // A new value replaces the set flags rather than adding to them; bits without a name stay in
    // the value but turn nothing on.
    flags.SetValue(0x80000002u | 0x10u);
    EXPECT_EQ(SetNamesOf(flags), (std::vector<std::string>{"Alpha"}));
    EXPECT_EQ(flags.GetValue(), 0x80000012u);
}

TEST_F(FlagListOfThree, TurningFlagsOnAndOff)
{
    flags.SetValue(5);
    flags.SetFlag("Charlie", false);
    EXPECT_EQ(flags.GetValue(), 4u);
    EXPECT_FALSE(flags.IsSet("Charlie"));

    // Off for a flag that is not on, and on for a name that is not listed, change nothing.
    flags.SetFlag("Charlie", false);
    flags.SetFlag("Delta", true);
    EXPECT_EQ(flags.GetValue(), 4u);
    EXPECT_FALSE(flags.IsSet("Delta"));

    flags.SetFlagByIndex(0, true);
    EXPECT_TRUE(flags.IsSet("Alpha"));
    EXPECT_EQ(flags.GetValue(), 6u);
    flags.SetFlagByIndex(7, true);
    EXPECT_EQ(flags.GetValue(), 6u);
    EXPECT_FALSE(flags.IsSetByIndex(7));
}

TEST_F(FlagListOfThree, ClearForgetsTheFlagsButNotTheirBitNames)
{
    flags.SetValue(7);
    flags.Clear();
    EXPECT_EQ(flags.GetCount(), 0);
    EXPECT_EQ(flags.GetValue(), 0u);
    EXPECT_FALSE(flags.IsSet("Alpha"));

    // The bit names still lead SetValue to the names, but those are no flags any more.
    flags.SetValue(2);
    EXPECT_FALSE(flags.IsSet("Alpha"));
    flags.AddFlag("Alpha", 2);
    flags.SetValue(2);
    EXPECT_TRUE(flags.IsSet("Alpha"));
}

TEST(FlagList, ExplicitBitsAndLaterPairsTakeOverEarlierOnes)
{
    CFlagList flags;
    flags.AddFlag("Old", 8);
    flags.AddFlag("New", 8);
    flags.SetValue(8);
    EXPECT_EQ(SetNamesOf(flags), (std::vector<std::string>{"New"}));

    // The automatic bit counts the flags, whatever bits they hold.
    flags.AddFlag("Third", 0);
    flags.SetValue(4);
    EXPECT_TRUE(flags.IsSet("Third"));

    flags.AddFlag("Third", 16);
    EXPECT_EQ(flags.GetCount(), 3);
    flags.SetValue(0);
    flags.SetFlag("Third", true);
    EXPECT_EQ(flags.GetValue(), 16u);
}

TEST(FlagList, ThirtyTwoAutomaticFlagsFillTheValueAndAThirtyThirdIsRefused)
{
    CFlagList flags;
    for (int index = 0; index < 32; ++index)
        flags.AddFlag("F" + std::to_string(100 + index), 0);
    flags.SetValue(0xFFFFFFFFu);
    EXPECT_EQ(SetNamesOf(flags).size(), 32u);
    EXPECT_TRUE(flags.IsSet("F131"));

    Testing::LogCapture log;
    flags.AddFlag("F132", 0);
    EXPECT_EQ(flags.GetCount(), 32);
    EXPECT_EQ(log.Lines('e').size(), 1u);
}

TEST(FlagList, CaptionIsKeptAsGiven)
{
    CFlagList plain;
    EXPECT_EQ(plain.GetCaption(), "");
    CFlagList named("Options");
    EXPECT_EQ(named.GetCaption(), "Options");
    named.SetCaption("Layers");
    EXPECT_EQ(named.GetCaption(), "Layers");
}

} // namespace
} // namespace Talon
