#include "core/Source/LoomEnums.h"

#include "core/Source/Loom.h"
#include "core/Source/LoomNames.h"
#include "core/Source/RTTI/DropDownList.h"
#include "core/Source/StringHelpers.h"
#include "platform/Source/Utilities/Encoding.h"
#include "platform/Source/Utilities/Log.h"
#include "platform/Source/Utilities/Math.h"
#include "platform/Source/Utilities/NumberUtils.h"
#include "platform/Source/Utilities/StringUtils.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace Talon
{
namespace
{

struct SEnumName
{
    int32_t value;
    const char* name;
};

/// The names of one enumeration: the named values, what answers for a value or a name that no row
/// holds, and the order the editor's list offers the values in (the rows' order unless given).
/// Every enumeration of this file is one of these over a constant table.
class CEnumNames
{
public:
    constexpr CEnumNames(std::span<const SEnumName> rows, const char* fallback = "", int32_t notFound = 0,
                         std::span<const int32_t> listOrder = {})
        : m_rows(rows), m_fallback(fallback), m_notFound(notFound), m_listOrder(listOrder)
    {
    }

    /// Null when the value has no row.
    const char* Find(int32_t value) const
    {
        for (const SEnumName& row : m_rows)
        {
            if (row.value == value)
                return row.name;
        }
        return nullptr;
    }

    /// The first row in table order whose name is the text, compared by length and bytes.
    std::optional<int32_t> FindValue(std::string_view name) const
    {
        for (const SEnumName& row : m_rows)
        {
            if (name == row.name)
                return row.value;
        }
        return std::nullopt;
    }

    std::string ToString(int32_t value) const
    {
        const char* name = Find(value);
        return name != nullptr ? name : m_fallback;
    }

    int32_t FromString(std::string_view name) const { return FindValue(name).value_or(m_notFound); }

    std::shared_ptr<IDropDownList> CreateDropDownList() const
    {
        if (!m_listOrder.empty())
            return CreateDropDownList(m_listOrder);
        std::shared_ptr<IDropDownList> list = NewIntegerList();
        if (!list)
            return list;
        for (const SEnumName& row : m_rows)
            list->AddItem(row.value, std::string(row.name));
        return list;
    }

    /// The listed values only, in the given order.
    std::shared_ptr<IDropDownList> CreateDropDownList(std::span<const int32_t> order) const
    {
        std::shared_ptr<IDropDownList> list = NewIntegerList();
        if (!list)
            return list;
        for (int32_t value : order)
            list->AddItem(value, std::string(Find(value)));
        return list;
    }

private:
    static std::shared_ptr<IDropDownList> NewIntegerList()
    {
        ILoom* loom = CLoom::Loom();
        if (loom == nullptr)
            return {};
        return loom->CreateDropDownList(ETypeId::Int32);
    }

    std::span<const SEnumName> m_rows;
    const char* m_fallback;
    int32_t m_notFound;
    std::span<const int32_t> m_listOrder;
};

/// The name of a value, or an error naming the enumeration (on behalf of the given function) and an
/// empty text.
std::string NameOrReport(const CEnumNames& names, int32_t value, const char* typeName, const char* function)
{
    if (const char* name = names.Find(value))
        return name;
    LogError(__FILE__, __LINE__, function, 0, "%d is not proper value of %s. Failed to convert to string.",
             value, typeName);
    return {};
}

constexpr SEnumName kHierarchyTypeRows[] = {
    {EHierarchyType::Location, "Location"},
    {EHierarchyType::HO, "HO"},
    {EHierarchyType::Cutscene, "Cutscene"},
    {EHierarchyType::Minigame, "Minigame"},
    {EHierarchyType::Diary, "Diary"},
    {EHierarchyType::Zoom, "Zoom"},
    {EHierarchyType::Mainmenu, "Mainmenu"},
    {EHierarchyType::Dialog, "Dialog"},
    {EHierarchyType::Unspecified, "Unspecified"},
    {EHierarchyType::HUD, "HUD"},
    {EHierarchyType::Items, "Items"},
};
constexpr CEnumNames kHierarchyTypes(kHierarchyTypeRows, "Unspecified", EHierarchyType::Unspecified);

constexpr SEnumName kImageFileFormatRows[] = {
    {EImageFileFormat::DDS, "DDS"},
    {EImageFileFormat::PVR, "PVR"},
    {EImageFileFormat::PKM, "PKM"},
};
constexpr CEnumNames kImageFileFormats(kImageFileFormatRows, "Unknown", EImageFileFormat::NotFound);

constexpr SEnumName kTextureFormatRows[] = {
    {ETextureFormat::DXT5, "DXT5"},           {ETextureFormat::A8R8G8B8, "A8R8G8B8"},
    {ETextureFormat::OGLPVRTC4, "OGLPVRTC4"}, {ETextureFormat::OGL4444, "OGL4444"},
    {ETextureFormat::OGL8888, "OGL8888"},     {ETextureFormat::ETC1, "ETC1"},
};
constexpr CEnumNames kTextureFormats(kTextureFormatRows, "Unknown", ETextureFormat::NotFound);

constexpr SEnumName kAtlasCategoryRows[] = {
    {EAtlasCategory::Compressed, "Compressed"},
    {EAtlasCategory::OptimizeForSize, "Optimize For Size"},
    {EAtlasCategory::OptimizeForSizeGradients, "Optimize For Size (gradients)"},
    {EAtlasCategory::BestQuality, "Best Quality"},
    {EAtlasCategory::OptimizeForSizeAlpha, "Optimize For Size (alpha)"},
};
constexpr CEnumNames kAtlasCategories(kAtlasCategoryRows, "Unknown", EAtlasCategory::NotFound);

constexpr SEnumName kSoundKindRows[] = {
    {ESoundKind::Sound, "Sound"},
    {ESoundKind::VoiceOver, "VoiceOver"},
    {ESoundKind::Music, "Music"},
};
constexpr CEnumNames kSoundKinds(kSoundKindRows, "Unknown", ESoundKind::NotFound);

constexpr SEnumName kAudioFileFormatRows[] = {
    {EAudioFileFormat::WAV, "WAV"},
    {EAudioFileFormat::OGG, "OGG"},
    {EAudioFileFormat::CAF, "CAF"},
    {EAudioFileFormat::M4A, "M4A"},
};
constexpr CEnumNames kAudioFileFormats(kAudioFileFormatRows, "Unknown", EAudioFileFormat::NotFound);

constexpr SEnumName kAudioCodecRows[] = {
    {EAudioCodec::PCM, "PCM"},   {EAudioCodec::Vorbis, "Vorbis"}, {EAudioCodec::AAC, "AAC"},
    {EAudioCodec::IMA4, "IMA4"}, {EAudioCodec::ALAC, "ALAC"},
};
constexpr CEnumNames kAudioCodecs(kAudioCodecRows, "Unknown", EAudioCodec::NotFound);

constexpr SEnumName kSampleRateRows[] = {
    {ESampleRate::Rate8000, "8000"},   {ESampleRate::Rate11025, "11025"}, {ESampleRate::Rate16000, "16000"},
    {ESampleRate::Rate22050, "22050"}, {ESampleRate::Rate32000, "32000"}, {ESampleRate::Rate44100, "44100"},
    {ESampleRate::Rate48000, "48000"},
};
constexpr CEnumNames kSampleRates(kSampleRateRows, "Unknown", ESampleRate::NotFound);

constexpr SEnumName kBitRateRows[] = {
    {EBitRate::Irrelevant, "Irrelevant"}, {EBitRate::Rate64k, "64k"},   {EBitRate::Rate80k, "80k"},
    {EBitRate::Rate96k, "96k"},           {EBitRate::Rate128k, "128k"}, {EBitRate::Rate160k, "160k"},
    {EBitRate::Rate192k, "192k"},         {EBitRate::Rate224k, "224k"}, {EBitRate::Rate256k, "256k"},
    {EBitRate::Rate320k, "320k"},
};
constexpr CEnumNames kBitRates(kBitRateRows, "Unknown", EBitRate::NotFound);

constexpr SEnumName kMovieContainerRows[] = {
    {EMovieContainer::OGG, "OGG"},
    {EMovieContainer::WEBM, "WEBM"},
    {EMovieContainer::MP4, "MP4"},
    {EMovieContainer::BINK, "BINK"},
};
constexpr CEnumNames kMovieContainers(kMovieContainerRows, "Unknown", EMovieContainer::NotFound);

constexpr SEnumName kMovieExtensionRows[] = {
    {EMovieContainer::OGG, "ogv"},
    {EMovieContainer::WEBM, "webm"},
    {EMovieContainer::MP4, "mp4"},
    {EMovieContainer::BINK, "bik"},
};
constexpr CEnumNames kMovieExtensions(kMovieExtensionRows, "Unknown");

constexpr SEnumName kVideoCodecRows[] = {
    {EVideoCodec::Theora, "Theora"},
    {EVideoCodec::VP8, "VP8"},
    {EVideoCodec::H264, "H264"},
    {EVideoCodec::Bink, "Bink"},
};
constexpr CEnumNames kVideoCodecs(kVideoCodecRows, "Unknown", EVideoCodec::NotFound);

constexpr SEnumName kH264ProfileRows[] = {
    {EH264Profile::Baseline, "Baseline"},
    {EH264Profile::Main, "Main"},
    {EH264Profile::High, "High"},
};
constexpr CEnumNames kH264Profiles(kH264ProfileRows, "Unknown", EH264Profile::NotFound);

constexpr SEnumName kQualityLevelRows[] = {
    {EQualityLevel::VeryLow, "VeryLow"},   {EQualityLevel::Low, "Low"},
    {EQualityLevel::Default, "Default"},   {EQualityLevel::High, "High"},
    {EQualityLevel::VeryHigh, "VeryHigh"},
};
constexpr CEnumNames kQualityLevels(kQualityLevelRows, "Unknown", EQualityLevel::NotFound);

constexpr SEnumName kResourceKindRows[] = {
    {EResourceKind::Texture, "Texture"},
    {EResourceKind::Sound, "Sound"},
    {EResourceKind::Video, "Video"},
    {EResourceKind::LocalizedText, "LocalizedText"},
    {EResourceKind::Font, "Font"},
    {EResourceKind::Hitmap, "Hitmap"},
    {EResourceKind::ImageContainer, "ImageConatainer"},
    {EResourceKind::LipCharacter, "LipCharacter"},
    {EResourceKind::LipText, "LipText"},
    {EResourceKind::Extras, "Extras"},
    {EResourceKind::External, "External"},
};
constexpr CEnumNames kResourceKinds(kResourceKindRows, "Unknown", EResourceKind::NotFound);

constexpr SEnumName kResourceUsageRows[] = {
    {EResourceUsage::Used, "used"},
    {EResourceUsage::Unused, "unused"},
    {EResourceUsage::Missing, "missing"},
};
constexpr CEnumNames kResourceUsages(kResourceUsageRows, "Unknown", EResourceUsage::NotFound);

constexpr SEnumName kPlatformRows[] = {
    {EPlatform::Windows, "Windows"}, {EPlatform::MacOSX, "Mac OS X"}, {EPlatform::IOS, "iOS"},
    {EPlatform::Android, "Android"}, {EPlatform::Metro, "Metro"},     {EPlatform::Phone8, "Phone8"},
    {EPlatform::QNX, "QNX"},         {EPlatform::Tizen, "Tizen"},     {EPlatform::Linux, "Linux"},
};
constexpr const char* kUnknownPlatform = "UNKNOWN";
constexpr CEnumNames kPlatforms(kPlatformRows, kUnknownPlatform);

constexpr SEnumName kTypeIdRows[] = {
    {ETypeId::None, "NONE"},     {ETypeId::Void, "VOID"},
    {ETypeId::Bool, "BOOL"},     {ETypeId::Byte, "BYTE"},
    {ETypeId::Char, "CHAR"},     {ETypeId::Int16, "INT16"},
    {ETypeId::UInt16, "UINT16"}, {ETypeId::Int32, "INT32"},
    {ETypeId::UInt32, "UINT32"}, {ETypeId::Float, "FLOAT"},
    {ETypeId::Double, "DOUBLE"}, {ETypeId::String, "string"},
    {ETypeId::Guid, "GUID"},     {ETypeId::Reference, "REFERENCE"},
    {ETypeId::Vec2, "VEC2"},     {ETypeId::Vec3, "VEC3"},
    {ETypeId::Color, "COLOR"},   {ETypeId::Quaternion, "QUATERION"},
    {ETypeId::Int64, "INT64"},   {ETypeId::UInt64, "UINT64"},
    {ETypeId::Reserved, ""},     {ETypeId::Matrix3, ""},
    {ETypeId::Matrix4, ""},
};
constexpr CEnumNames kTypeIds(kTypeIdRows);

constexpr SEnumName kDirectionRows[] = {
    {EDirection::Left, "Left"}, {EDirection::Right, "Right"}, {EDirection::Up, "Up"},
    {EDirection::Down, "Down"}, {EDirection::None, "None"},
};
constexpr CEnumNames kDirections(kDirectionRows);
constexpr int32_t kVerticalDirections[] = {EDirection::Up, EDirection::Down, EDirection::None};

constexpr SEnumName kZoomDirectionRows[] = {
    {EZoomDirection::Any, "Any"},
    {EZoomDirection::ZoomIn, "ZoomIn"},
    {EZoomDirection::ZoomOut, "ZoomOut"},
};
constexpr CEnumNames kZoomDirections(kZoomDirectionRows);

constexpr SEnumName kDefaultResolutionRows[] = {
    {EDefaultResolution::Res1024x768, "1024x768"},
    {EDefaultResolution::Res1280x768, "1280x768"},
    {EDefaultResolution::Res1366x768, "1366x768"},
};
constexpr CEnumNames kDefaultResolutions(kDefaultResolutionRows);

constexpr SEnumName kBlendModeRows[] = {
    {EBlendMode::None, "None"},
    {EBlendMode::Transparent, "Transparent"},
    {EBlendMode::Additive, "Additive"},
    {EBlendMode::Subtract, "Subtract"},
    {EBlendMode::ReplaceColor, "ReplaceColor"},
};
constexpr int32_t kBlendModeOrder[] = {EBlendMode::None, EBlendMode::Additive, EBlendMode::Transparent,
                                       EBlendMode::Subtract, EBlendMode::ReplaceColor};
constexpr CEnumNames kBlendModes(kBlendModeRows, "", 0, kBlendModeOrder);

constexpr SEnumName kPushServiceRows[] = {
    {EPushService::None, "None"},
    {EPushService::Pushwoosh, "Pushwoosh"},
    {EPushService::HVPush, "HVPush"},
};
constexpr CEnumNames kPushServices(kPushServiceRows, "None");

constexpr SEnumName kGraphCharacterAnimationRows[] = {
    {EGraphCharacterAnimation::Forward, "Forward"},
    {EGraphCharacterAnimation::Backward, "Backward"},
    {EGraphCharacterAnimation::Left, "Left"},
    {EGraphCharacterAnimation::Right, "Right"},
    {EGraphCharacterAnimation::ForwardLeft, "Forward Left"},
    {EGraphCharacterAnimation::ForwardRight, "Forward Right"},
    {EGraphCharacterAnimation::BackwardLeft, "Backward Left"},
    {EGraphCharacterAnimation::BackwardRight, "Backward Right"},
    {EGraphCharacterAnimation::None, "None"},
    {EGraphCharacterAnimation::Idle, "Idle"},
    {EGraphCharacterAnimation::Auto, "Auto"},
    {EGraphCharacterAnimation::Custom, "Custom"},
};
constexpr CEnumNames kGraphCharacterAnimations(kGraphCharacterAnimationRows);

constexpr SEnumName kGraphCharacterAnimationListRows[] = {
    {EGraphCharacterAnimation::Forward, "Forward"},
    {EGraphCharacterAnimation::Backward, "Backward"},
    {EGraphCharacterAnimation::Left, "Left"},
    {EGraphCharacterAnimation::Right, "Right"},
    {EGraphCharacterAnimation::ForwardLeft, "ForwardLeft"},
    {EGraphCharacterAnimation::ForwardRight, "ForwardRight"},
    {EGraphCharacterAnimation::BackwardLeft, "BackwardLeft"},
    {EGraphCharacterAnimation::BackwardRight, "BackwardRight"},
    {EGraphCharacterAnimation::None, "None"},
    {EGraphCharacterAnimation::Idle, "Idle"},
    {EGraphCharacterAnimation::Auto, "Auto"},
    {EGraphCharacterAnimation::Custom, "Custom"},
};
constexpr CEnumNames kGraphCharacterAnimationListNames(kGraphCharacterAnimationListRows);

constexpr SEnumName kCredentialRows[] = {
    {Credentials::None, "None"},         {Credentials::GameCenter, "GameCenter"},
    {Credentials::Facebook, "Facebook"}, {Credentials::GameCircle, "GameCircle"},
    {Credentials::Steam, "Steam"},       {Credentials::GooglePlayGames, "GooglePlayGames"},
};
constexpr CEnumNames kCredentials(kCredentialRows);

constexpr SEnumName kAchievementStateRows[] = {
    {EAchievementState::Accepted, "Accepted"},   {EAchievementState::Possible, "Possible"},
    {EAchievementState::Rejected, "Rejected"},   {EAchievementState::Pending, "Pending"},
    {EAchievementState::Cancelled, "Cancelled"}, {EAchievementState::Completed, "Completed"},
};
constexpr CEnumNames kAchievementStates(kAchievementStateRows);

constexpr SEnumName kAchievementCategoryRows[] = {
    {EAchievementCategory::Unknown, "Unknown"},
    {EAchievementCategory::Achievement, "Achievement"},
    {EAchievementCategory::Action, "Action"},
    {EAchievementCategory::Friend, "Friend"},
    {EAchievementCategory::Game, "Game"},
    {EAchievementCategory::HiddenObject, "HiddenObject"},
    {EAchievementCategory::Hint, "Hint"},
    {EAchievementCategory::Item, "Item"},
    {EAchievementCategory::Level, "Level"},
    {EAchievementCategory::Minigame, "Minigame"},
    {EAchievementCategory::Difficulty, "Difficulty"},
    {EAchievementCategory::Cutscene, "Cutscene"},
};
constexpr CEnumNames kAchievementCategories(kAchievementCategoryRows);

constexpr SEnumName kAchievementEventRows[] = {
    {EAchievementEvent::None, "None"},     {EAchievementEvent::Enter, "Enter"},
    {EAchievementEvent::Leave, "Leave"},   {EAchievementEvent::Start, "Start"},
    {EAchievementEvent::Finish, "Finish"}, {EAchievementEvent::Collect, "Collect"},
    {EAchievementEvent::Use, "Use"},       {EAchievementEvent::Invite, "Invite"},
    {EAchievementEvent::Move, "Move"},     {EAchievementEvent::Retry, "Retry"},
    {EAchievementEvent::Change, "Change"},
};
constexpr int32_t kAchievementEventOrder[] = {
    EAchievementEvent::None,   EAchievementEvent::Enter, EAchievementEvent::Leave,   EAchievementEvent::Start,
    EAchievementEvent::Finish, EAchievementEvent::Retry, EAchievementEvent::Collect, EAchievementEvent::Use,
    EAchievementEvent::Invite, EAchievementEvent::Move,  EAchievementEvent::Change,
};
constexpr CEnumNames kAchievementEvents(kAchievementEventRows, "", 0, kAchievementEventOrder);

constexpr SEnumName kAchievementEventAttributeRows[] = {
    {EAchievementEventAttribute::None, "None"},     {EAchievementEventAttribute::Skip, "Skip"},
    {EAchievementEventAttribute::Cancel, "Cancel"}, {EAchievementEventAttribute::Good, "Good"},
    {EAchievementEventAttribute::Wrong, "Wrong"},
};
constexpr CEnumNames kAchievementEventAttributes(kAchievementEventAttributeRows);

constexpr SEnumName kActiveWidgetsFilterTypeRows[] = {
    {EActiveWidgetsFilterType::Evidence, "EVIDENCE"},
    {EActiveWidgetsFilterType::Minigame, "MINIGAME"},
    {EActiveWidgetsFilterType::HoPunish, "HO_PUNISH"},
    {EActiveWidgetsFilterType::InvItem, "INV_ITEM"},
    {EActiveWidgetsFilterType::MatchMany, "MATCHMANY"},
    {EActiveWidgetsFilterType::Cutscene, "CUTSCENE"},
    {EActiveWidgetsFilterType::CursorAnimation, "CURSOR_ANIMATION"},
    {EActiveWidgetsFilterType::SuddenZoom, "SUDDEN_ZOOM"},
    {EActiveWidgetsFilterType::MapSwitch, "MAPSWITCH"},
    {EActiveWidgetsFilterType::Tutorial, "TUTORIAL"},
    {EActiveWidgetsFilterType::Dialog, "DIALOG"},
};
constexpr CEnumNames kActiveWidgetsFilterTypes(kActiveWidgetsFilterTypeRows, "UNKNOWN");

constexpr SEnumName kGestureRecognizerStateRows[] = {
    {EGestureRecognizerState::Possible, "Possible"},     {EGestureRecognizerState::Waiting, "Waiting"},
    {EGestureRecognizerState::Recognized, "Recognized"}, {EGestureRecognizerState::Began, "Began"},
    {EGestureRecognizerState::Updated, "Updated"},       {EGestureRecognizerState::Ended, "Ended"},
    {EGestureRecognizerState::Cancelled, "Cancelled"},   {EGestureRecognizerState::Failed, "Failed"},
};
constexpr CEnumNames kGestureRecognizerStates(kGestureRecognizerStateRows, "Unknown");

constexpr SEnumName kGameContentTypeRows[] = {
    {EGameContentType::Standard, "Standard"},
    {EGameContentType::CE, "CE"},
    {EGameContentType::Extras, "Extras"},
};
constexpr CEnumNames kGameContentTypes(kGameContentTypeRows, "Unknown");

constexpr SEnumName kHitmapGenerationModeRows[] = {
    {EHitmapGenerationMode::Dilated, "Dilated"},
    {EHitmapGenerationMode::Precise, "Precise"},
};
constexpr CEnumNames kHitmapGenerationModes(kHitmapGenerationModeRows);

constexpr SEnumName kHitmapGenerationQualityRows[] = {
    {EHitmapGenerationQuality::Normal, "Normal"},
    {EHitmapGenerationQuality::High, "High"},
};
constexpr CEnumNames kHitmapGenerationQualities(kHitmapGenerationQualityRows);

constexpr SEnumName kInterpolationModeRows[] = {
    {EInterpolationMode::None, "None"}, {EInterpolationMode::Linear, "Linear"},
    {EInterpolationMode::Jump, "Jump"}, {EInterpolationMode::Smooth, "Smooth"},
    {EInterpolationMode::Step, "Step"},
};
constexpr CEnumNames kInterpolationModes(kInterpolationModeRows);

constexpr SEnumName kInterpolationFunctionRows[] = {
    {EInterpolationFunction::Linear, "Linear"}, {EInterpolationFunction::Hermite, "Hermite"},
    {EInterpolationFunction::Sinerp, "Sinerp"}, {EInterpolationFunction::Coserp, "Coserp"},
    {EInterpolationFunction::Berp, "Berp"},     {EInterpolationFunction::SmoothStep, "SmoothStep"},
};
constexpr CEnumNames kInterpolationFunctions(kInterpolationFunctionRows);

constexpr SEnumName kShowHideEffectRows[] = {
    {EShowHideEffect::Fade, "Fade"},
    {EShowHideEffect::ScaleFromPivot, "ScaleFromPivot"},
    {EShowHideEffect::OutsideTopScreenEdge, "OutsideTopScreenEdge"},
    {EShowHideEffect::OutsideBottomScreenEdge, "OutsideBottomScreenEdge"},
    {EShowHideEffect::OutsideLeftScreenEdge, "OutsideLeftScreenEdge"},
    {EShowHideEffect::OutsideRightScreenEdge, "OutsideRightScreenEdge"},
};
constexpr CEnumNames kShowHideEffects(kShowHideEffectRows);

constexpr SEnumName kHorizontalAlignmentRows[] = {
    {EHorizontalAlignment::Left, "Left"},
    {EHorizontalAlignment::Right, "Right"},
    {EHorizontalAlignment::Center, "Center"},
};
constexpr int32_t kHorizontalAlignmentOrder[] = {EHorizontalAlignment::Center, EHorizontalAlignment::Left,
                                                 EHorizontalAlignment::Right};
constexpr CEnumNames kHorizontalAlignments(kHorizontalAlignmentRows, "", 0, kHorizontalAlignmentOrder);

constexpr SEnumName kVerticalAlignmentRows[] = {
    {EVerticalAlignment::None, "None"},     {EVerticalAlignment::Top, "Top"},
    {EVerticalAlignment::Center, "Center"}, {EVerticalAlignment::Bottom, "Bottom"},
    {EVerticalAlignment::Fill, "Fill"},
};
constexpr CEnumNames kVerticalAlignments(kVerticalAlignmentRows);

constexpr SEnumName kDesignResolutionRows[] = {
    {EDesignResolution::Res1920x1080, "1920x1080"}, {EDesignResolution::Res1400x1050, "1400x1050"},
    {EDesignResolution::Res1366x768, "1366x768"},   {EDesignResolution::Res1024x768, "1024x768"},
    {EDesignResolution::Res1024x600, "1024x600"},
};
constexpr CEnumNames kDesignResolutions(kDesignResolutionRows);

constexpr SEnumName kSaveLoadModeRows[] = {
    {ESaveLoadMode::Load, "LOAD"},
    {ESaveLoadMode::Save, "SAVE"},
};
constexpr CEnumNames kSaveLoadModes(kSaveLoadModeRows);

constexpr SEnumName kDifficultyRows[] = {
    {EDifficulty::Casual, "Casual"},
    {EDifficulty::Advanced, "Advanced"},
    {EDifficulty::ExpertLegacy, "Expert (Lagacy mode)"},
    {EDifficulty::Expert, "Expert"},
};
constexpr CEnumNames kDifficulties(kDifficultyRows);

constexpr SEnumName kFadeDirectionRows[] = {
    {EFadeDirection::FadeIn, "FadeIn"},
    {EFadeDirection::FadeOut, "FadeOut"},
};
constexpr CEnumNames kFadeDirections(kFadeDirectionRows);

constexpr SEnumName kScreenKindRows[] = {
    {EScreenKind::Location, "Location"},
    {EScreenKind::Cutscene, "Cutscene"},
    {EScreenKind::Mainmenu, "Mainmenu"},
};
constexpr CEnumNames kScreenKinds(kScreenKindRows);

constexpr SEnumName kEmitterShapeRows[] = {
    {EEmitterShape::Point, "Point"},         {EEmitterShape::Line, "Line"},
    {EEmitterShape::Circle, "Circle"},       {EEmitterShape::Ellipse, "Elipse"},
    {EEmitterShape::Rectangle, "Rectangle"}, {EEmitterShape::FromHitmap, "FromHitmap"},
};
constexpr int32_t kEmitterShapeOrder[] = {EEmitterShape::Point,   EEmitterShape::Line,
                                          EEmitterShape::Circle,  EEmitterShape::Rectangle,
                                          EEmitterShape::Ellipse, EEmitterShape::FromHitmap};
constexpr CEnumNames kEmitterShapes(kEmitterShapeRows, "", 0, kEmitterShapeOrder);

constexpr SEnumName kInitialDirectionTypeRows[] = {
    {EInitialDirectionType::Outside, "Outside"},
    {EInitialDirectionType::Inside, "Inside"},
    {EInitialDirectionType::Custom, "Custom"},
    {EInitialDirectionType::CircleTangent, "CircleTangent"},
};
constexpr CEnumNames kInitialDirectionTypes(kInitialDirectionTypeRows);

constexpr SEnumName kGestureKindRows[] = {
    {0, "Tap"},           {1, "Drag"},          {2, "Grab"},          {3, "Pinch"},
    {4, "Rotation"},      {5, "FirstTouch"},    {6, "Flick"},         {7, "LongPress"},
    {8, "Press"},         {9, "SimpleTouch"},   {10, "FourTap"},      {11, "UserGesture0"},
    {12, "UserGesture1"}, {13, "UserGesture2"}, {14, "UserGesture3"}, {15, "UserGesture4"},
    {16, "UserGesture5"}, {17, "UserGesture6"}, {18, "UserGesture7"}, {19, "UserGesture8"},
    {20, "UserGesture9"}, {21, "SecondDrag"},   {22, "OneTwoThree"},  {23, "SceneDrag"},
};
// FourTap, SecondDrag and SceneDrag are not offered to the editor.
constexpr int32_t kGestureKindOrder[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9, 22,
                                         11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
constexpr CEnumNames kGestureKinds(kGestureKindRows, "Unknown", 0, kGestureKindOrder);

} // namespace

// Most members only forward to the enumeration's name table; these write such a member.
#define TALON_ENUM_TO_STRING(Enum, names)                                                                    \
    std::string Enum::ToString(int32_t value)                                                                \
    {                                                                                                        \
        return names.ToString(value);                                                                        \
    }
#define TALON_ENUM_FROM_STRING(Enum, names)                                                                  \
    int32_t Enum::FromString(const std::string& name)                                                        \
    {                                                                                                        \
        return names.FromString(name);                                                                       \
    }
#define TALON_ENUM_DROP_DOWN_LIST(Enum, names)                                                               \
    std::shared_ptr<IDropDownList> Enum::GetDropDownList()                                                   \
    {                                                                                                        \
        return names.CreateDropDownList();                                                                   \
    }
#define TALON_ENUM_NAMES(Enum, names)                                                                        \
    TALON_ENUM_TO_STRING(Enum, names)                                                                        \
    TALON_ENUM_FROM_STRING(Enum, names)                                                                      \
    TALON_ENUM_DROP_DOWN_LIST(Enum, names)

TALON_ENUM_NAMES(EHierarchyType, kHierarchyTypes)

TALON_ENUM_NAMES(EImageFileFormat, kImageFileFormats)

std::string EImageFileFormat::ToLowerString(int32_t value)
{
    return Util::ToLowerString(ToString(value));
}

TALON_ENUM_NAMES(ETextureFormat, kTextureFormats)

TALON_ENUM_NAMES(EAtlasCategory, kAtlasCategories)

int32_t EAtlasCategory::ToCategoryNumber(int32_t value)
{
    return kAtlasCategories.Find(value) != nullptr ? value + 1 : 1;
}

int32_t EAtlasCategory::FromCategoryNumber(int32_t number)
{
    if (number < 1 || number > OptimizeForSizeAlpha + 1)
        return NotFound;
    return number - 1;
}

TALON_ENUM_NAMES(ESoundKind, kSoundKinds)

TALON_ENUM_NAMES(EAudioFileFormat, kAudioFileFormats)

TALON_ENUM_NAMES(EAudioCodec, kAudioCodecs)

TALON_ENUM_NAMES(ESampleRate, kSampleRates)

TALON_ENUM_NAMES(EBitRate, kBitRates)

TALON_ENUM_NAMES(EMovieContainer, kMovieContainers)

std::string EMovieContainer::GetExtension(int32_t value)
{
    return kMovieExtensions.ToString(value);
}

TALON_ENUM_NAMES(EVideoCodec, kVideoCodecs)

TALON_ENUM_NAMES(EH264Profile, kH264Profiles)

TALON_ENUM_NAMES(EQualityLevel, kQualityLevels)

TALON_ENUM_NAMES(EResourceKind, kResourceKinds)

TALON_ENUM_TO_STRING(EResourceUsage, kResourceUsages)
TALON_ENUM_FROM_STRING(EResourceUsage, kResourceUsages)

TALON_ENUM_TO_STRING(EPlatform, kPlatforms)

bool EPlatform::FromString(const char* name, int32_t& r_value)
{
    if (const std::optional<int32_t> value = kPlatforms.FindValue(name))
    {
        r_value = *value;
        return true;
    }
    if (std::string_view(name) != kUnknownPlatform)
        return false;
    r_value = Unknown;
    return true;
}

TALON_ENUM_DROP_DOWN_LIST(EPlatform, kPlatforms)

const char* ETypeId::ToCString(int32_t value)
{
    const char* name = kTypeIds.Find(value);
    return name != nullptr ? name : kTypeIds.Find(None);
}

std::string ETypeId::ToString(int32_t value)
{
    return ToCString(value);
}

void ETypeId::ToString(int32_t value, std::string& r_out)
{
    r_out = ToCString(value);
}

int32_t ETypeId::FromString(const char* name)
{
    // Type names are looked up while files load; hashing each name once keeps that cheap.
    static const std::array<uint32_t, std::size(kTypeIdRows)> s_hashes = []
    {
        std::array<uint32_t, std::size(kTypeIdRows)> hashes{};
        for (size_t row = 0; row < hashes.size(); ++row)
            hashes[row] = Util::HashString(kTypeIdRows[row].name);
        return hashes;
    }();
    const uint32_t hash = Util::HashString(name);
    for (size_t row = 0; row < s_hashes.size(); ++row)
    {
        if (s_hashes[row] == hash)
            return kTypeIdRows[row].value;
    }
    return None;
}

int32_t ETypeId::FromString(const std::string& name)
{
    return FromString(name.c_str());
}

std::string EPropertyKind::ToString(int32_t value)
{
    if (value < 0 || static_cast<size_t>(value) >= std::size(kValueTypeNames))
        return {};
    return kValueTypeNames[value];
}

TALON_ENUM_DROP_DOWN_LIST(EDirection, kDirections)

std::shared_ptr<IDropDownList> EDirection::GetVerticalDropDownList()
{
    return kDirections.CreateDropDownList(kVerticalDirections);
}

EDirection::TYPE GetVectorDirection(const vec2& vector)
{
    const float x = vector.x;
    const float y = vector.y;
    if (x == 0.0f && y == 0.0f)
        return EDirection::None;
    if (y > 0.0f && y > std::fabs(x))
        return EDirection::Down;
    if (y < 0.0f && -y > std::fabs(x))
        return EDirection::Up;
    if (x > 0.0f && x > std::fabs(y))
        return EDirection::Right;
    if (x < 0.0f && -x > std::fabs(y))
        return EDirection::Left;
    return EDirection::None;
}

TALON_ENUM_DROP_DOWN_LIST(EZoomDirection, kZoomDirections)

TALON_ENUM_DROP_DOWN_LIST(EDefaultResolution, kDefaultResolutions)

TALON_ENUM_DROP_DOWN_LIST(EBlendMode, kBlendModes)

TALON_ENUM_TO_STRING(EPushService, kPushServices)
TALON_ENUM_DROP_DOWN_LIST(EPushService, kPushServices)

std::string EGraphCharacterAnimation::ToString(int32_t value)
{
    return NameOrReport(kGraphCharacterAnimations, value, "EGraphCharacterAnimation", TL_FUNCTION_NAME);
}

TALON_ENUM_DROP_DOWN_LIST(EGraphCharacterAnimation, kGraphCharacterAnimationListNames)

std::string Credentials::ToString(int32_t value)
{
    if (const char* name = kCredentials.Find(value))
        return name;
    TL_LOG_ERROR(0, "Credentials::ToString: '%d' is not valid identifier.", value);
    return kCredentials.Find(None);
}

int32_t Credentials::FromString(const char* name)
{
    if (const std::optional<int32_t> value = kCredentials.FindValue(name))
        return *value;
    TL_LOG_ERROR(0, "Credentials::FromString: Failed to parse '%s'.", name);
    return None;
}

TALON_ENUM_DROP_DOWN_LIST(Credentials, kCredentials)

std::string EAchievementState::ToString(int32_t value)
{
    return NameOrReport(kAchievementStates, value, "EAchievementState", TL_FUNCTION_NAME);
}

std::string EAchievementCategory::ToString(int32_t value)
{
    return NameOrReport(kAchievementCategories, value, "EAchievementCategory", TL_FUNCTION_NAME);
}

TALON_ENUM_DROP_DOWN_LIST(EAchievementCategory, kAchievementCategories)

std::string EAchievementEvent::ToString(int32_t value)
{
    return NameOrReport(kAchievementEvents, value, "EAchievementEvent", TL_FUNCTION_NAME);
}

TALON_ENUM_DROP_DOWN_LIST(EAchievementEvent, kAchievementEvents)

std::string EAchievementEventAttribute::ToString(int32_t value)
{
    return NameOrReport(kAchievementEventAttributes, value, "EAchievementEventAttribute", TL_FUNCTION_NAME);
}

TALON_ENUM_DROP_DOWN_LIST(EAchievementEventAttribute, kAchievementEventAttributes)

TALON_ENUM_TO_STRING(EActiveWidgetsFilterType, kActiveWidgetsFilterTypes)

TALON_ENUM_TO_STRING(EGestureRecognizerState, kGestureRecognizerStates)

TALON_ENUM_DROP_DOWN_LIST(EGameContentType, kGameContentTypes)

std::string GameContentTypeToString(int32_t value)
{
    return kGameContentTypes.ToString(value);
}

TALON_ENUM_DROP_DOWN_LIST(EHitmapGenerationMode, kHitmapGenerationModes)

TALON_ENUM_DROP_DOWN_LIST(EHitmapGenerationQuality, kHitmapGenerationQualities)

TALON_ENUM_DROP_DOWN_LIST(EInterpolationMode, kInterpolationModes)

TALON_ENUM_DROP_DOWN_LIST(EInterpolationFunction, kInterpolationFunctions)

TALON_ENUM_DROP_DOWN_LIST(EShowHideEffect, kShowHideEffects)

TALON_ENUM_DROP_DOWN_LIST(EHorizontalAlignment, kHorizontalAlignments)

TALON_ENUM_DROP_DOWN_LIST(EVerticalAlignment, kVerticalAlignments)

TALON_ENUM_DROP_DOWN_LIST(EDesignResolution, kDesignResolutions)

TALON_ENUM_DROP_DOWN_LIST(ESaveLoadMode, kSaveLoadModes)

TALON_ENUM_DROP_DOWN_LIST(EDifficulty, kDifficulties)

TALON_ENUM_DROP_DOWN_LIST(EFadeDirection, kFadeDirections)

TALON_ENUM_DROP_DOWN_LIST(EScreenKind, kScreenKinds)

TALON_ENUM_DROP_DOWN_LIST(EEmitterShape, kEmitterShapes)

TALON_ENUM_DROP_DOWN_LIST(EInitialDirectionType, kInitialDirectionTypes)

std::string GetGestureKindName(int32_t kind)
{
    return kGestureKinds.ToString(kind);
}

std::shared_ptr<IDropDownList> CreateGestureKindList()
{
    return kGestureKinds.CreateDropDownList();
}

std::string IntToText(int32_t value)
{
    return IntToString(value);
}

std::string BoolToText(bool value)
{
    return Util::BoolToString(value);
}

std::string Int64ToText(int64_t value)
{
    return Util::Int64ToString(value);
}

} // namespace Talon
