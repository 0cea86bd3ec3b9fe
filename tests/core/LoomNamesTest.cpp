#include "core/Source/LoomNames.h"

#include <gtest/gtest.h>

namespace Talon
{
namespace
{

TEST(LoomNames, KeepTheExactTextsTheDataUses)
{
    EXPECT_EQ(kXmlOption, "OPTION");
    EXPECT_EQ(kXmlCustomData, "CUSTOMDATA");
    EXPECT_EQ(kCurrentLanguage, "CURRENT_LANGUAGE");
    EXPECT_EQ(kEmptyString, "");
    EXPECT_EQ(kBackslash, "\\");
    EXPECT_EQ(kAllFilesPattern, "*.*");
    EXPECT_EQ(kPackageExtension, "lom");
    EXPECT_EQ(kProgramDataScheme, "program_data:");
    EXPECT_EQ(kHelpersEnabled, "Helpers.Enabled");
    EXPECT_EQ(kTextureNameUp, "Texture Name (up)");
    EXPECT_EQ(kOnHOItemFound, "On HO Item Found");
    EXPECT_EQ(kCEOnly, "CE_Only");
    EXPECT_EQ(kSpeedOfHoItem, "Speed of Ho Item");
}

TEST(LoomNames, SpellingsThatDifferOnlyInCaseOrOneLetterStayDistinct)
{
    EXPECT_EQ(kAutoDelete, "Auto Delete");
    EXPECT_EQ(kAutoDeleteTimeline, "Auto delete");
    EXPECT_NE(kAutoDelete, kAutoDeleteTimeline);
    EXPECT_EQ(kForcedScenarioTime, "Forced scenario time");
    EXPECT_EQ(kForceScenarioTime, "Force scenario time");
    // A markup name and the property name of the same word differ in case.
    EXPECT_EQ(kXmlValue, "VALUE");
    EXPECT_EQ(kValue, "Value");
}

TEST(LoomNames, ValueTypeNamesFollowTheValueTypeOrder)
{
    const char* const expected[] = {"INT",       "FLOAT", "DOUBLE", "BOOL",       "string",
                                    "REFERENCE", "VEC2",  "VEC3",   "QUATERNION", "COLOR",
                                    "FILENAME",  "FONT",  "NONE",   "TEXT"};
    ASSERT_EQ(std::size(kValueTypeNames), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(kValueTypeNames[i], expected[i]) << i;
}

} // namespace
} // namespace Talon
