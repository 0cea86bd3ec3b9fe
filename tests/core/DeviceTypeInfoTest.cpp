#include "core/Source/DeviceTypeInfo.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Talon
{
namespace
{

struct ModeCase
{
    const char* text;
    std::vector<SDisplayMode> modes;
    /// Every error the parser logs, in order.
    std::vector<std::string> errors;
};

std::string MissingSeparator(const std::string& item, char separator)
{
    return "Failed to parse display modeStr \"" + item + "\". '" + separator + "' separator is missing.";
}

std::string NotPositive(const std::string& item, const std::string& what)
{
    return "Failed to parse display modeStr \"" + item + "\". " + what + " is not proper positive value.";
}

std::ostream& operator<<(std::ostream& out, const ModeCase& modeCase)
{
    return out << '"' << modeCase.text << '"';
}

class DisplayModeParsing : public testing::TestWithParam<ModeCase>
{
};

TEST_P(DisplayModeParsing, KeepsGoodItemsInOrderAndLogsEachFaultyOne)
{
    const ModeCase& expected = GetParam();
    Testing::LogCapture log;

    const std::vector<SDisplayMode> modes = ParseDisplayModes(expected.text);

    ASSERT_EQ(modes.size(), expected.modes.size());
    for (size_t i = 0; i < modes.size(); ++i)
    {
        EXPECT_EQ(modes[i].width, expected.modes[i].width) << "mode " << i;
        EXPECT_EQ(modes[i].height, expected.modes[i].height) << "mode " << i;
        EXPECT_FLOAT_EQ(modes[i].density, expected.modes[i].density) << "mode " << i;
    }
    const std::vector<Testing::LogCapture::Line> errors = log.Lines('e');
    ASSERT_EQ(errors.size(), expected.errors.size());
    for (size_t i = 0; i < errors.size(); ++i)
    {
        EXPECT_EQ(errors[i].message, expected.errors[i]);
        EXPECT_EQ(errors[i].level, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Items, DisplayModeParsing,
    testing::Values(ModeCase{"1024x768:1, 1280x768:1", {{1024, 768, 1.0f}, {1280, 768, 1.0f}}, {}},
                    ModeCase{"  480x320:2  ", {{480, 320, 2.0f}}, {}},
                    ModeCase{"800x600:1.5", {{800, 600, 1.5f}}, {}}, ModeCase{"", {}, {}},
                    ModeCase{"480x320", {}, {MissingSeparator("480x320", ':')}},
                    ModeCase{"480:320", {}, {MissingSeparator("480:320", 'x')}},
                    ModeCase{"480-320", {}, {MissingSeparator("480-320", 'x')}},
                    ModeCase{"0x768:1", {}, {NotPositive("0x768:1", "Width")}},
                    ModeCase{"-5x768:1", {}, {NotPositive("-5x768:1", "Width")}},
                    ModeCase{"abcx768:1", {}, {NotPositive("abcx768:1", "Width")}},
                    ModeCase{"99999999999x768:1", {}, {NotPositive("99999999999x768:1", "Width")}},
                    ModeCase{"1024x0:1", {}, {NotPositive("1024x0:1", "Height")}},
                    ModeCase{"1024xabc:1", {}, {NotPositive("1024xabc:1", "Height")}},
                    ModeCase{"480:320x2", {}, {NotPositive("480:320x2", "Height")}},
                    ModeCase{"1024x0x300:1", {}, {NotPositive("1024x0x300:1", "Height")}},
                    ModeCase{"1024x768:0", {}, {NotPositive("1024x768:0", "DPI")}},
                    ModeCase{"1024x768:-1", {}, {NotPositive("1024x768:-1", "DPI")}},
                    ModeCase{"1024x768:abc", {}, {NotPositive("1024x768:abc", "DPI")}},
                    ModeCase{"1024x768:", {}, {NotPositive("1024x768:", "DPI")}},
                    ModeCase{"1024x768:1, 0x1:1, 640x480, 800x600:2",
                             {{1024, 768, 1.0f}, {800, 600, 2.0f}},
                             {NotPositive("0x1:1", "Width"), MissingSeparator("640x480", ':')}}));

CDeviceTypeInfo MakeDevice()
{
    return CDeviceTypeInfo(7, "tablet", "Tablet", {{1024, 768, 1.0f}, {2048, 1536, 2.0f}}, 2);
}

TEST(DeviceTypeInfo, AnswersWhatItWasCreatedWith)
{
    const CDeviceTypeInfo device = MakeDevice();

    EXPECT_EQ(device.GetId(), 7);
    EXPECT_STREQ(device.GetName(), "tablet");
    EXPECT_STREQ(device.GetDisplayName(), "Tablet");
    EXPECT_EQ(device.GetPlatformKind(), 2);
    ASSERT_EQ(device.GetDisplayModes().size(), 2u);
    EXPECT_EQ(device.GetDisplayModes()[1].width, 2048);
    EXPECT_FLOAT_EQ(device.GetDisplayModes()[1].density, 2.0f);
}

TEST(DeviceTypeInfo, PropertiesAreReplacedAndLookedUpByExactName)
{
    CDeviceTypeInfo device = MakeDevice();
    device.SetProperty("DPI", "132.0");
    device.SetProperty("DPI", "264.0");
    device.SetProperty("Empty", nullptr);

    EXPECT_STREQ(device.GetProperty("DPI"), "264.0");
    EXPECT_STREQ(device.GetProperty("Empty"), "");
    EXPECT_EQ(device.GetProperty("dpi"), nullptr);
    EXPECT_EQ(device.GetProperty("DPI "), nullptr);
    EXPECT_EQ(device.GetProperty("Missing"), nullptr);
}

TEST(DeviceTypeInfo, NullNamesAreIgnoredAndFindNothing)
{
    CDeviceTypeInfo device = MakeDevice();
    device.SetProperty("", "blank");
    device.SetProperty(nullptr, "value");

    EXPECT_EQ(device.GetProperty(nullptr), nullptr);
    EXPECT_STREQ(device.GetProperty(""), "blank");
}

} // namespace
} // namespace Talon
