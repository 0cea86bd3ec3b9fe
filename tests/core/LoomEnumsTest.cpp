#include "core/Source/LoomEnums.h"

#include "core/Source/RTTI/DropDownList.h"
#include "platform/Source/Utilities/Math.h"
#include "support/LogCapture.h"
#include "support/ScopedLoom.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace Talon
{
namespace
{

using Names = std::vector<std::pair<int32_t, std::string>>;
using ToStringFunction = std::function<std::string(int32_t)>;
using FromStringFunction = std::function<int32_t(const std::string&)>;

/// An enumeration whose ToString answers a fixed text for a value without a name, and (when it has
/// one) whose FromString answers a fixed value for a name without a value.
struct NamedEnum
{
    NamedEnum(const char* label_, ToStringFunction toString_, FromStringFunction fromString_, Names names_,
              std::string fallback_, int32_t notFound_ = 0, std::vector<int32_t> gaps_ = {})
        : label(label_), toString(std::move(toString_)), fromString(std::move(fromString_)),
          names(std::move(names_)), fallback(std::move(fallback_)), notFound(notFound_),
          gaps(std::move(gaps_))
    {
    }

    const char* label;
    ToStringFunction toString;
    FromStringFunction fromString;
    Names names;
    std::string fallback;
    int32_t notFound;
    /// Values besides the usual probes (negative, one past the last, the extremes) that have no name.
    std::vector<int32_t> gaps;
};

void PrintTo(const NamedEnum& entry, std::ostream* out)
{
    *out << entry.label;
}

std::vector<int32_t> UnnamedProbes(const NamedEnum& entry)
{
    int32_t last = 0;
    for (const auto& [value, name] : entry.names)
        last = std::max(last, value);
    std::vector<int32_t> probes = {-1, last + 1, INT_MIN, INT_MAX};
    probes.insert(probes.end(), entry.gaps.begin(), entry.gaps.end());
    return probes;
}

const std::vector<NamedEnum>& NamedEnums()
{
    static const std::vector<NamedEnum> s_enums = {
        {"HierarchyType",
         EHierarchyType::ToString,
         EHierarchyType::FromString,
         {{0, "Location"},
          {1, "HO"},
          {2, "Cutscene"},
          {3, "Minigame"},
          {4, "Diary"},
          {5, "Zoom"},
          {6, "Mainmenu"},
          {7, "Dialog"},
          {8, "Unspecified"},
          {9, "HUD"},
          {10, "Items"}},
         "Unspecified",
         8},
        {"ImageFileFormat",
         EImageFileFormat::ToString,
         EImageFileFormat::FromString,
         {{0, "DDS"}, {1, "PVR"}, {2, "PKM"}},
         "Unknown",
         4},
        {"TextureFormat",
         ETextureFormat::ToString,
         ETextureFormat::FromString,
         {{0, "DXT5"}, {1, "A8R8G8B8"}, {2, "OGLPVRTC4"}, {3, "OGL4444"}, {4, "OGL8888"}, {5, "ETC1"}},
         "Unknown",
         7},
        {"AtlasCategory",
         EAtlasCategory::ToString,
         EAtlasCategory::FromString,
         {{0, "Compressed"},
          {1, "Optimize For Size"},
          {2, "Optimize For Size (gradients)"},
          {3, "Best Quality"},
          {4, "Optimize For Size (alpha)"}},
         "Unknown",
         6},
        {"SoundKind",
         ESoundKind::ToString,
         ESoundKind::FromString,
         {{0, "Sound"}, {1, "VoiceOver"}, {2, "Music"}},
         "Unknown",
         4},
        {"AudioFileFormat",
         EAudioFileFormat::ToString,
         EAudioFileFormat::FromString,
         {{0, "WAV"}, {1, "OGG"}, {2, "CAF"}, {3, "M4A"}},
         "Unknown",
         5},
        {"AudioCodec",
         EAudioCodec::ToString,
         EAudioCodec::FromString,
         {{0, "PCM"}, {1, "Vorbis"}, {2, "AAC"}, {3, "IMA4"}, {4, "ALAC"}},
         "Unknown",
         6},
        {"SampleRate",
         ESampleRate::ToString,
         ESampleRate::FromString,
         {{0, "8000"}, {1, "11025"}, {2, "16000"}, {3, "22050"}, {4, "32000"}, {5, "44100"}, {6, "48000"}},
         "Unknown",
         8},
        {"BitRate",
         EBitRate::ToString,
         EBitRate::FromString,
         {{0, "Irrelevant"},
          {1, "64k"},
          {2, "80k"},
          {3, "96k"},
          {4, "128k"},
          {5, "160k"},
          {6, "192k"},
          {7, "224k"},
          {8, "256k"},
          {9, "320k"}},
         "Unknown",
         11},
        {"MovieContainer",
         EMovieContainer::ToString,
         EMovieContainer::FromString,
         {{0, "OGG"}, {1, "WEBM"}, {2, "MP4"}, {3, "BINK"}},
         "Unknown",
         5},
        {"VideoCodec",
         EVideoCodec::ToString,
         EVideoCodec::FromString,
         {{0, "Theora"}, {1, "VP8"}, {2, "H264"}, {3, "Bink"}},
         "Unknown",
         5},
        {"H264Profile",
         EH264Profile::ToString,
         EH264Profile::FromString,
         {{0, "Baseline"}, {1, "Main"}, {2, "High"}},
         "Unknown",
         4},
        {"QualityLevel",
         EQualityLevel::ToString,
         EQualityLevel::FromString,
         {{0, "VeryLow"}, {1, "Low"}, {2, "Default"}, {3, "High"}, {4, "VeryHigh"}},
         "Unknown",
         6},
        {"ResourceKind",
         EResourceKind::ToString,
         EResourceKind::FromString,
         {{0, "Texture"},
          {1, "Sound"},
          {2, "Video"},
          {3, "LocalizedText"},
          {4, "Font"},
          {5, "Hitmap"},
          {6, "ImageConatainer"},
          {7, "LipCharacter"},
          {8, "LipText"},
          {9, "Extras"},
          {10, "External"}},
         "Unknown",
         12},
        {"ResourceUsage",
         EResourceUsage::ToString,
         EResourceUsage::FromString,
         {{0, "used"}, {1, "unused"}, {2, "missing"}},
         "Unknown",
         4},
        {"Platform",
         EPlatform::ToString,
         nullptr,
         {{0, "Windows"},
          {1, "Mac OS X"},
          {2, "iOS"},
          {3, "Android"},
          {4, "Metro"},
          {5, "Phone8"},
          {6, "QNX"},
          {7, "Tizen"},
          {8, "Linux"}},
         "UNKNOWN"},
        {"PushService",
         EPushService::ToString,
         nullptr,
         {{0, "None"}, {1, "Pushwoosh"}, {2, "HVPush"}},
         "None"},
        {"ActiveWidgetsFilterType",
         EActiveWidgetsFilterType::ToString,
         nullptr,
         {{0, "EVIDENCE"},
          {1, "MINIGAME"},
          {2, "HO_PUNISH"},
          {3, "INV_ITEM"},
          {5, "MATCHMANY"},
          {6, "CUTSCENE"},
          {7, "CURSOR_ANIMATION"},
          {8, "SUDDEN_ZOOM"},
          {9, "MAPSWITCH"},
          {10, "TUTORIAL"},
          {11, "DIALOG"}},
         "UNKNOWN",
         0,
         {4}},
        {"GestureRecognizerState",
         EGestureRecognizerState::ToString,
         nullptr,
         {{0, "Possible"},
          {1, "Waiting"},
          {2, "Recognized"},
          {3, "Began"},
          {4, "Updated"},
          {5, "Ended"},
          {6, "Cancelled"},
          {7, "Failed"}},
         "Unknown"},
        {"GameContentType",
         GameContentTypeToString,
         nullptr,
         {{0, "Standard"}, {1, "CE"}, {2, "Extras"}},
         "Unknown"},
        {"GestureKind",
         GetGestureKindName,
         nullptr,
         {{0, "Tap"},           {1, "Drag"},          {2, "Grab"},          {3, "Pinch"},
          {4, "Rotation"},      {5, "FirstTouch"},    {6, "Flick"},         {7, "LongPress"},
          {8, "Press"},         {9, "SimpleTouch"},   {10, "FourTap"},      {11, "UserGesture0"},
          {12, "UserGesture1"}, {13, "UserGesture2"}, {14, "UserGesture3"}, {15, "UserGesture4"},
          {16, "UserGesture5"}, {17, "UserGesture6"}, {18, "UserGesture7"}, {19, "UserGesture8"},
          {20, "UserGesture9"}, {21, "SecondDrag"},   {22, "OneTwoThree"},  {23, "SceneDrag"}},
         "Unknown"},
    };
    return s_enums;
}

std::vector<NamedEnum> NamedEnumsWithFromString()
{
    std::vector<NamedEnum> enums;
    std::copy_if(NamedEnums().begin(), NamedEnums().end(), std::back_inserter(enums),
                 [](const NamedEnum& entry) { return static_cast<bool>(entry.fromString); });
    return enums;
}

std::string LabelOf(const testing::TestParamInfo<NamedEnum>& info)
{
    return info.param.label;
}

class LoomEnumsToString : public testing::TestWithParam<NamedEnum>
{
};

class LoomEnumsFromString : public testing::TestWithParam<NamedEnum>
{
};

TEST_P(LoomEnumsToString, NamesEveryValueAndAnswersTheFallbackForTheRestSilently)
{
    const NamedEnum& entry = GetParam();
    Testing::LogCapture log;
    for (const auto& [value, name] : entry.names)
        EXPECT_EQ(entry.toString(value), name) << value;
    for (int32_t value : UnnamedProbes(entry))
        EXPECT_EQ(entry.toString(value), entry.fallback) << value;
    EXPECT_TRUE(log.Lines().empty());
}

TEST_P(LoomEnumsFromString, MatchesWholeNamesInExactCase)
{
    const NamedEnum& entry = GetParam();
    for (const auto& [value, name] : entry.names)
    {
        EXPECT_EQ(entry.fromString(name), value) << name;
        // Length counts: neither a trailing zero byte nor a prefix names the value.
        EXPECT_EQ(entry.fromString(name + std::string(1, '\0')), entry.notFound) << name;
        EXPECT_EQ(entry.fromString(name.substr(0, name.size() - 1)), entry.notFound) << name;
        // Neither does another letter case.
        std::string lower = name;
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower != name)
        {
            EXPECT_EQ(entry.fromString(lower), entry.notFound) << name;
        }
    }
    EXPECT_EQ(entry.fromString(""), entry.notFound);
    EXPECT_EQ(entry.fromString(entry.fallback), entry.notFound);
}

INSTANTIATE_TEST_SUITE_P(Tables, LoomEnumsToString, testing::ValuesIn(NamedEnums()), LabelOf);
INSTANTIATE_TEST_SUITE_P(Tables, LoomEnumsFromString, testing::ValuesIn(NamedEnumsWithFromString()), LabelOf);

/// An enumeration whose ToString reports a value without a name as an error.
struct ReportingEnum
{
    const char* typeName;
    ToStringFunction toString;
    Names names;
    std::vector<int32_t> unnamed;
};

TEST(LoomEnums, ReportingToStringsLogTheValueAndGiveAnEmptyText)
{
    const std::vector<ReportingEnum> enums = {
        {"EGraphCharacterAnimation",
         EGraphCharacterAnimation::ToString,
         {{0, "Forward"},
          {1, "Backward"},
          {2, "Left"},
          {3, "Right"},
          {4, "Forward Left"},
          {5, "Forward Right"},
          {6, "Backward Left"},
          {7, "Backward Right"},
          {8, "None"},
          {9, "Idle"},
          {10, "Auto"},
          {11, "Custom"}},
         {12, -1}},
        {"EAchievementState",
         EAchievementState::ToString,
         {{0, "Accepted"},
          {1, "Possible"},
          {2, "Rejected"},
          {3, "Pending"},
          {4, "Cancelled"},
          {5, "Completed"}},
         {6, -1}},
        {"EAchievementCategory",
         EAchievementCategory::ToString,
         {{0, "Unknown"},
          {1, "Achievement"},
          {2, "Action"},
          {3, "Friend"},
          {4, "Game"},
          {5, "HiddenObject"},
          {6, "Hint"},
          {7, "Item"},
          {8, "Level"},
          {9, "Minigame"},
          {10, "Difficulty"},
          {11, "Cutscene"}},
         {12, -1}},
        {"EAchievementEvent",
         EAchievementEvent::ToString,
         {{0, "None"},
          {1, "Enter"},
          {2, "Leave"},
          {3, "Start"},
          {4, "Finish"},
          {5, "Collect"},
          {6, "Use"},
          {7, "Invite"},
          {8, "Move"},
          {9, "Retry"},
          {16, "Change"}},
         {10, 15, 17, -1}},
        {"EAchievementEventAttribute",
         EAchievementEventAttribute::ToString,
         {{0, "None"}, {0x200, "Skip"}, {0x300, "Cancel"}, {0x400, "Good"}, {0x500, "Wrong"}},
         {1, 0x100, 0x600, -1}},
    };
    for (const ReportingEnum& entry : enums)
    {
        SCOPED_TRACE(entry.typeName);
        Testing::LogCapture log;
        for (const auto& [value, name] : entry.names)
            EXPECT_EQ(entry.toString(value), name) << value;
        EXPECT_TRUE(log.Lines().empty());

        for (int32_t value : entry.unnamed)
        {
            log.Clear();
            EXPECT_EQ(entry.toString(value), "") << value;
            const auto errors = log.Lines('e');
            ASSERT_EQ(errors.size(), 1u) << value;
            EXPECT_EQ(errors[0].message, std::to_string(value) + " is not proper value of " + entry.typeName +
                                             ". Failed to convert to string.");
            EXPECT_EQ(errors[0].function, std::string("Talon::") + entry.typeName + "::ToString");
            EXPECT_EQ(errors[0].level, 0);
        }
    }
}

TEST(LoomEnums, CredentialsReportUnknownValuesAndNames)
{
    const Names names = {{0, "None"},       {1, "GameCenter"}, {2, "Facebook"},
                         {3, "GameCircle"}, {4, "Steam"},      {5, "GooglePlayGames"}};
    Testing::LogCapture log;
    for (const auto& [value, name] : names)
    {
        EXPECT_EQ(Credentials::ToString(value), name);
        EXPECT_EQ(Credentials::FromString(name.c_str()), value);
    }
    EXPECT_TRUE(log.Lines().empty());

    EXPECT_EQ(Credentials::ToString(6), "None");
    EXPECT_EQ(Credentials::ToString(-1), "None");
    EXPECT_EQ(Credentials::FromString("steam"), Credentials::None);
    const auto errors = log.Lines('e');
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0].message, "Credentials::ToString: '6' is not valid identifier.");
    EXPECT_EQ(errors[0].function, "Talon::Credentials::ToString");
    EXPECT_EQ(errors[1].message, "Credentials::ToString: '-1' is not valid identifier.");
    EXPECT_EQ(errors[2].message, "Credentials::FromString: Failed to parse 'steam'.");
    EXPECT_EQ(errors[2].function, "Talon::Credentials::FromString");
}

TEST(LoomEnums, PlatformFromStringReportsWhetherTheTextNamesAPlatform)
{
    const std::vector<std::pair<const char*, int32_t>> known = {
        {"Windows", 0}, {"Mac OS X", 1}, {"iOS", 2},   {"Android", 3}, {"Metro", 4},
        {"Phone8", 5},  {"QNX", 6},      {"Tizen", 7}, {"Linux", 8},   {"UNKNOWN", -1}};
    for (const auto& [text, value] : known)
    {
        int32_t result = 99;
        EXPECT_TRUE(EPlatform::FromString(text, result)) << text;
        EXPECT_EQ(result, value) << text;
    }
    for (const char* text : {"windows", "Unknown", "", "Mac OS X "})
    {
        int32_t result = 99;
        EXPECT_FALSE(EPlatform::FromString(text, result)) << text;
        EXPECT_EQ(result, 99) << text;
    }
}

TEST(LoomEnums, TypeIdNamesInEveryForm)
{
    const std::vector<std::string> names = {"NONE",   "VOID",      "BOOL",   "BYTE",  "CHAR",   "INT16",
                                            "UINT16", "INT32",     "UINT32", "FLOAT", "DOUBLE", "string",
                                            "GUID",   "REFERENCE", "VEC2",   "VEC3",  "COLOR",  "QUATERION",
                                            "INT64",  "UINT64",    "",       "",      ""};
    for (int32_t value = 0; value < static_cast<int32_t>(names.size()); ++value)
    {
        EXPECT_STREQ(ETypeId::ToCString(value), names[value].c_str());
        EXPECT_EQ(ETypeId::ToString(value), names[value]);
        std::string written = "old";
        ETypeId::ToString(value, written);
        EXPECT_EQ(written, names[value]);
    }
    for (int32_t value : {23, -1, INT_MIN, INT_MAX})
    {
        EXPECT_STREQ(ETypeId::ToCString(value), "NONE");
        EXPECT_EQ(ETypeId::ToString(value), "NONE");
    }
}

TEST(LoomEnums, TypeIdFromStringFindsEveryNamedValue)
{
    // Every name (the one of the unsigned 16-bit integer included) differs from the others, so each
    // named value is found again; the empty name is the first of the three unnamed ones.
    for (int32_t value = 0; value <= ETypeId::UInt64; ++value)
    {
        EXPECT_EQ(ETypeId::FromString(ETypeId::ToCString(value)), value);
        EXPECT_EQ(ETypeId::FromString(ETypeId::ToString(value)), value);
    }
    const std::vector<std::pair<std::string, int32_t>> cases = {
        {"REFERENCE", 13}, {"Reference", 0}, {"", 20},         {"INT16", 5},
        {"UINT16", 6},     {"int32", 0},     {"QUATERNION", 0}};
    for (const auto& [text, value] : cases)
    {
        EXPECT_EQ(ETypeId::FromString(text), value) << text;
        EXPECT_EQ(ETypeId::FromString(text.c_str()), value) << text;
    }
}

TEST(LoomEnums, PropertyKindNamesTheValueTypesAndNothingElse)
{
    const std::vector<std::string> names = {"INT",       "FLOAT", "DOUBLE", "BOOL",       "string",
                                            "REFERENCE", "VEC2",  "VEC3",   "QUATERNION", "COLOR",
                                            "FILENAME",  "FONT",  "NONE",   "TEXT"};
    for (int32_t value = 0; value < static_cast<int32_t>(names.size()); ++value)
        EXPECT_EQ(EPropertyKind::ToString(value), names[value]);
    for (int32_t value : {14, 15, -1, INT_MIN, INT_MAX})
        EXPECT_EQ(EPropertyKind::ToString(value), "") << value;
}

TEST(LoomEnums, ContainerFileNames)
{
    const std::vector<std::pair<int32_t, std::string>> images = {
        {0, "dds"}, {1, "pvr"}, {2, "pkm"}, {3, "unknown"}, {-1, "unknown"}};
    for (const auto& [value, text] : images)
        EXPECT_EQ(EImageFileFormat::ToLowerString(value), text) << value;

    const std::vector<std::pair<int32_t, std::string>> movies = {{0, "ogv"}, {1, "webm"},    {2, "mp4"},
                                                                 {3, "bik"}, {4, "Unknown"}, {-1, "Unknown"}};
    for (const auto& [value, text] : movies)
        EXPECT_EQ(EMovieContainer::GetExtension(value), text) << value;
}

TEST(LoomEnums, AtlasCategoryNumbersAreOneBasedWithFixedAnswersOutside)
{
    const std::vector<std::pair<int32_t, int32_t>> toNumber = {{0, 1}, {2, 3},  {4, 5},       {5, 1},
                                                               {9, 1}, {-1, 1}, {INT_MAX, 1}, {INT_MIN, 1}};
    for (const auto& [value, number] : toNumber)
        EXPECT_EQ(EAtlasCategory::ToCategoryNumber(value), number) << value;

    const std::vector<std::pair<int32_t, int32_t>> fromNumber = {{1, 0}, {3, 2},  {5, 4},       {0, 6},
                                                                 {6, 6}, {-1, 6}, {INT_MIN, 6}, {INT_MAX, 6}};
    for (const auto& [number, value] : fromNumber)
        EXPECT_EQ(EAtlasCategory::FromCategoryNumber(number), value) << number;
}

TEST(LoomEnums, VectorDirectionFollowsTheStrictlyDominantAxis)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    struct Case
    {
        float x;
        float y;
        EDirection::TYPE direction;
    };
    const Case cases[] = {
        {0.0f, 0.0f, EDirection::None},      {-0.0f, 0.0f, EDirection::None}, {3.0f, -3.0f, EDirection::None},
        {-2.0f, -2.0f, EDirection::None},    {0.5f, 2.0f, EDirection::Down},  {-2.0f, 1.0f, EDirection::Left},
        {1.0f, -1.5f, EDirection::Up},       {2.0f, 1.0f, EDirection::Right}, {0.0f, -1.0f, EDirection::Up},
        {0.0f, 1.0f, EDirection::Down},      {1.0f, 0.0f, EDirection::Right}, {-1.0f, 0.0f, EDirection::Left},
        {nan, 1.0f, EDirection::None},       {1.0f, nan, EDirection::None},   {nan, nan, EDirection::None},
        {infinity, 5.0f, EDirection::Right},
    };
    for (const Case& entry : cases)
        EXPECT_EQ(GetVectorDirection(vec2{entry.x, entry.y}), entry.direction) << entry.x << ", " << entry.y;
}

TEST(LoomEnums, TextFormsOfPlainValues)
{
    EXPECT_EQ(IntToText(0), "0");
    EXPECT_EQ(IntToText(INT_MIN), "-2147483648");
    EXPECT_EQ(BoolToText(true), "true");
    EXPECT_EQ(BoolToText(false), "false");
    EXPECT_EQ(Int64ToText(INT64_MIN), "-9223372036854775808");
    EXPECT_EQ(Int64ToText(INT64_MAX), "9223372036854775807");
}

/// A drop-down list provider and the entries it must offer, in order.
struct ListProvider
{
    const char* label;
    std::function<std::shared_ptr<IDropDownList>()> create;
    Names entries;
};

const std::vector<ListProvider>& ListProviders()
{
    static const std::vector<ListProvider> s_providers = {
        {"Direction",
         EDirection::GetDropDownList,
         {{0, "Left"}, {1, "Right"}, {2, "Up"}, {3, "Down"}, {4, "None"}}},
        {"VerticalDirection", EDirection::GetVerticalDropDownList, {{2, "Up"}, {3, "Down"}, {4, "None"}}},
        {"ZoomDirection", EZoomDirection::GetDropDownList, {{0, "Any"}, {1, "ZoomIn"}, {2, "ZoomOut"}}},
        {"DefaultResolution",
         EDefaultResolution::GetDropDownList,
         {{0, "1024x768"}, {1, "1280x768"}, {2, "1366x768"}}},
        {"BlendMode",
         EBlendMode::GetDropDownList,
         {{0, "None"}, {2, "Additive"}, {1, "Transparent"}, {3, "Subtract"}, {4, "ReplaceColor"}}},
        {"GraphCharacterAnimation",
         EGraphCharacterAnimation::GetDropDownList,
         {{0, "Forward"},
          {1, "Backward"},
          {2, "Left"},
          {3, "Right"},
          {4, "ForwardLeft"},
          {5, "ForwardRight"},
          {6, "BackwardLeft"},
          {7, "BackwardRight"},
          {8, "None"},
          {9, "Idle"},
          {10, "Auto"},
          {11, "Custom"}}},
        {"Credentials",
         Credentials::GetDropDownList,
         {{0, "None"},
          {1, "GameCenter"},
          {2, "Facebook"},
          {3, "GameCircle"},
          {4, "Steam"},
          {5, "GooglePlayGames"}}},
        {"AchievementCategory",
         EAchievementCategory::GetDropDownList,
         {{0, "Unknown"},
          {1, "Achievement"},
          {2, "Action"},
          {3, "Friend"},
          {4, "Game"},
          {5, "HiddenObject"},
          {6, "Hint"},
          {7, "Item"},
          {8, "Level"},
          {9, "Minigame"},
          {10, "Difficulty"},
          {11, "Cutscene"}}},
        {"AchievementEvent",
         EAchievementEvent::GetDropDownList,
         {{0, "None"},
          {1, "Enter"},
          {2, "Leave"},
          {3, "Start"},
          {4, "Finish"},
          {9, "Retry"},
          {5, "Collect"},
          {6, "Use"},
          {7, "Invite"},
          {8, "Move"},
          {16, "Change"}}},
        {"AchievementEventAttribute",
         EAchievementEventAttribute::GetDropDownList,
         {{0, "None"}, {0x200, "Skip"}, {0x300, "Cancel"}, {0x400, "Good"}, {0x500, "Wrong"}}},
        {"HitmapGenerationMode", EHitmapGenerationMode::GetDropDownList, {{0, "Dilated"}, {1, "Precise"}}},
        {"HitmapGenerationQuality", EHitmapGenerationQuality::GetDropDownList, {{0, "Normal"}, {1, "High"}}},
        {"InterpolationMode",
         EInterpolationMode::GetDropDownList,
         {{0, "None"}, {1, "Linear"}, {2, "Jump"}, {3, "Smooth"}, {4, "Step"}}},
        {"InterpolationFunction",
         EInterpolationFunction::GetDropDownList,
         {{0, "Linear"}, {1, "Hermite"}, {2, "Sinerp"}, {3, "Coserp"}, {4, "Berp"}, {5, "SmoothStep"}}},
        {"ShowHideEffect",
         EShowHideEffect::GetDropDownList,
         {{0, "Fade"},
          {1, "ScaleFromPivot"},
          {2, "OutsideTopScreenEdge"},
          {3, "OutsideBottomScreenEdge"},
          {4, "OutsideLeftScreenEdge"},
          {5, "OutsideRightScreenEdge"}}},
        {"HorizontalAlignment",
         EHorizontalAlignment::GetDropDownList,
         {{2, "Center"}, {0, "Left"}, {1, "Right"}}},
        {"VerticalAlignment",
         EVerticalAlignment::GetDropDownList,
         {{0, "None"}, {1, "Top"}, {2, "Center"}, {3, "Bottom"}, {4, "Fill"}}},
        {"DesignResolution",
         EDesignResolution::GetDropDownList,
         {{0, "1920x1080"}, {1, "1400x1050"}, {2, "1366x768"}, {3, "1024x768"}, {4, "1024x600"}}},
        {"SaveLoadMode", ESaveLoadMode::GetDropDownList, {{0, "LOAD"}, {1, "SAVE"}}},
        {"Difficulty",
         EDifficulty::GetDropDownList,
         {{0, "Casual"}, {1, "Advanced"}, {2, "Expert (Lagacy mode)"}, {3, "Expert"}}},
        {"FadeDirection", EFadeDirection::GetDropDownList, {{0, "FadeIn"}, {1, "FadeOut"}}},
        {"ScreenKind", EScreenKind::GetDropDownList, {{0, "Location"}, {1, "Cutscene"}, {2, "Mainmenu"}}},
        {"EmitterShape",
         EEmitterShape::GetDropDownList,
         {{0, "Point"}, {1, "Line"}, {2, "Circle"}, {4, "Rectangle"}, {3, "Elipse"}, {5, "FromHitmap"}}},
        {"InitialDirectionType",
         EInitialDirectionType::GetDropDownList,
         {{0, "Outside"}, {1, "Inside"}, {2, "Custom"}, {3, "CircleTangent"}}},
        {"GestureKind",
         CreateGestureKindList,
         {{0, "Tap"},           {1, "Drag"},          {2, "Grab"},          {3, "Pinch"},
          {4, "Rotation"},      {5, "FirstTouch"},    {6, "Flick"},         {7, "LongPress"},
          {8, "Press"},         {9, "SimpleTouch"},   {22, "OneTwoThree"},  {11, "UserGesture0"},
          {12, "UserGesture1"}, {13, "UserGesture2"}, {14, "UserGesture3"}, {15, "UserGesture4"},
          {16, "UserGesture5"}, {17, "UserGesture6"}, {18, "UserGesture7"}, {19, "UserGesture8"},
          {20, "UserGesture9"}}},
    };
    return s_providers;
}

/// Lists that offer every named value of their enumeration (NamedEnums) in value order.
const std::vector<std::pair<const char*, std::function<std::shared_ptr<IDropDownList>()>>>& ValueOrderLists()
{
    static const std::vector<std::pair<const char*, std::function<std::shared_ptr<IDropDownList>()>>>
        s_lists = {
            {"HierarchyType", EHierarchyType::GetDropDownList},
            {"ImageFileFormat", EImageFileFormat::GetDropDownList},
            {"TextureFormat", ETextureFormat::GetDropDownList},
            {"AtlasCategory", EAtlasCategory::GetDropDownList},
            {"SoundKind", ESoundKind::GetDropDownList},
            {"AudioFileFormat", EAudioFileFormat::GetDropDownList},
            {"AudioCodec", EAudioCodec::GetDropDownList},
            {"SampleRate", ESampleRate::GetDropDownList},
            {"BitRate", EBitRate::GetDropDownList},
            {"MovieContainer", EMovieContainer::GetDropDownList},
            {"VideoCodec", EVideoCodec::GetDropDownList},
            {"H264Profile", EH264Profile::GetDropDownList},
            {"QualityLevel", EQualityLevel::GetDropDownList},
            {"ResourceKind", EResourceKind::GetDropDownList},
            {"Platform", EPlatform::GetDropDownList},
            {"PushService", EPushService::GetDropDownList},
            {"GameContentType", EGameContentType::GetDropDownList},
        };
    return s_lists;
}

const NamedEnum& NamedEnumLabelled(const std::string& label)
{
    const std::vector<NamedEnum>& enums = NamedEnums();
    return *std::find_if(enums.begin(), enums.end(),
                         [&label](const NamedEnum& entry) { return entry.label == label; });
}

void ExpectListEntries(const std::shared_ptr<IDropDownList>& list, const Names& entries)
{
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetType(), ETypeId::Int32);
    ASSERT_EQ(list->GetCount(), static_cast<int32_t>(entries.size()));
    for (int32_t index = 0; index < list->GetCount(); ++index)
    {
        const auto& [value, name] = entries[index];
        EXPECT_EQ(list->GetIntValue(index), value) << index;
        EXPECT_EQ(list->GetItemName(index), name) << index;
        EXPECT_EQ(list->GetValueText(index), std::to_string(value)) << index;
    }
}

TEST(LoomEnums, ValueOrderListsOfferEveryNameOfTheirEnumeration)
{
    Testing::ScopedLoom loom;
    ASSERT_NE(loom.Get(), nullptr);
    for (const auto& [label, create] : ValueOrderLists())
    {
        SCOPED_TRACE(label);
        ExpectListEntries(create(), NamedEnumLabelled(label).names);
    }
}

TEST(LoomEnums, DropDownListsOfferTheirValuesInListOrder)
{
    Testing::ScopedLoom loom;
    ASSERT_NE(loom.Get(), nullptr);
    for (const ListProvider& provider : ListProviders())
    {
        SCOPED_TRACE(provider.label);
        ExpectListEntries(provider.create(), provider.entries);
    }
}

TEST(LoomEnums, EveryGestureKindOfferedIsNamedAsTheKindName)
{
    Testing::ScopedLoom loom;
    const std::shared_ptr<IDropDownList> list = CreateGestureKindList();
    ASSERT_NE(list, nullptr);
    std::vector<int32_t> offered;
    for (int32_t index = 0; index < list->GetCount(); ++index)
    {
        offered.push_back(list->GetIntValue(index));
        EXPECT_EQ(list->GetItemName(index), GetGestureKindName(list->GetIntValue(index)));
    }
    for (int32_t leftOut : {10, 21, 23})
        EXPECT_EQ(std::count(offered.begin(), offered.end(), leftOut), 0) << leftOut;
}

TEST(LoomEnums, DropDownListsAreEmptyWithoutAnEngineRoot)
{
    for (const ListProvider& provider : ListProviders())
        EXPECT_EQ(provider.create(), nullptr) << provider.label;
}

} // namespace
} // namespace Talon
