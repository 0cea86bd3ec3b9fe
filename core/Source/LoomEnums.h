#pragma once

#include <cstdint>
#include <memory>
#include <string>

// The engine's small enumerations and their fixed names. The names are data: build settings, load
// info and configuration keys store them, log lines print them, and the editor offers them in
// drop-down lists, so their spelling (typos included) never changes.
//
// Every enumeration is a struct holding the values as a nested TYPE and its name operations as
// static members. Values are 32-bit integers; a value outside the table (negative ones included)
// never reaches a name row. The drop-down lists are made by the engine root and come back empty
// when there is no root.

namespace Talon
{

class IDropDownList;
struct vec2;

/// The kind of a project hierarchy; also the scene type in device configuration keys.
struct EHierarchyType
{
    enum TYPE : int32_t
    {
        Location,
        HO,
        Cutscene,
        Minigame,
        Diary,
        Zoom,
        Mainmenu,
        Dialog,
        Unspecified,
        HUD,
        Items,
    };
    /// "Unspecified" for a value without a name.
    static std::string ToString(int32_t value);
    /// Unspecified for a name without a value.
    static int32_t FromString(const std::string& name);
    static std::shared_ptr<IDropDownList> GetDropDownList();
};

// In the tables below, ToString gives "Unknown" for a value without a name and FromString gives
// NotFound for a name without a value; NotFound is not the value "Unknown" stands for.

/// The texture container of an atlas category (configuration key "Type").
struct EImageFileFormat
{
    enum TYPE : int32_t
    {
        DDS,
        PVR,
        PKM,
        NotFound = 4,
    };
    static std::string ToString(int32_t value);
    /// The container's file extension: the name in lower case ("unknown" for a value without one).
    static std::string ToLowerString(int32_t value);
    static int32_t FromString(const std::string& name);
    static std::shared_ptr<IDropDownList> GetDropDownList();
};

/// The pixel format of an atlas category (configuration key "Format").
struct ETextureFormat
{
    enum TYPE : int32_t
    {
        DXT5,
        A8R8G8B8,
        OGLPVRTC4,
        OGL4444,
        OGL8888,
        ETC1,
        NotFound = 7,
    };
    static std::string ToString(int32_t value);
    static int32_t FromString(const std::string& name);
    static std::shared_ptr<IDropDownList> GetDropDownList();
};

struct EAtlasCategory
{
    enum TYPE : int32_t
    {
        Compressed,
        OptimizeForSize,
        OptimizeForSizeGradients,
        BestQuality,
        OptimizeForSizeAlpha,
        NotFound = 6,
    };
    static std::string ToString(int32_t value);
    static int32_t FromString(const std::string& name);
    static std::shared_ptr<IDropDownList> GetDropDownList();
    /// The number configuration keys use ("Atlas.Category.<number>.Configuration.Type"): the value
    /// plus one, and 1 for a value without a name.
    static int32_t ToCategoryNumber(int32_t value);
    /// The value of a category number; NotFound for a number outside 1 to 5.
    static int32_t FromCategoryNumber(int32_t number);
};

struct ESoundKind
{
    enum TYPE : int32_t
    {
        Sound,
        VoiceOver,
        Music,
        NotFound = 4,
    };
    static std::string ToString(int32_t value);
    static int32_t FromString(const std::string& name);
    static std::shared_ptr<IDropDownList> GetDropDownList();
};

struct EAudioFileFormat
{
    enum TYPE : int32_t
    {
        WAV,
        OGG,
        CAF,
        M4A,
        NotFound = 5,
    };
    static std::string ToString(int32_t value);
    static int32_t FromString(const std::string& name);
    static std::shared_ptr<IDropDownList> GetDropDownList();
};

struct EAudioCodec
{
    enum TYPE : int32_t
    {
        PCM,
        Vorbis,
        AAC,
        IMA4,
        ALAC,
        NotFound = 6,
    };
    static std::string ToString(int32_t value);
    static int32_t FromString(const std::string& name);
    static std::shared_ptr<IDropDownList> GetDropDownList();
};

struct ESampleRate
{
    enum TYPE : int32_t
    {
        Rate8000,
        Rate11025,
        Rate16000,
        Rate22050,
        Rate32000,
        Rate44100,
        Rate48000,
        NotFound = 8,
    };
    static std::string ToString(int32_t value);
    static int32_t FromString(const std::string& name);
    static std::shared_ptr<IDropDownList> GetDropDownList();
};

struct EBitRate
{
    enum TYPE : int32_t
    {
        Irrelevant,
        Rate64k,
        Rate80k,
        Rate96k,
        Rate128k,
        Rate160k,
        Rate192k,
        Rate224k,
        Rate256k,
        Rate320k,
        NotFound = 11,
    };
    static std::string ToString(int32_t value);
    static int32_t FromString(const std::string& name);
    static std::shared_ptr<IDropDownList> GetDropDownList();
};

struct EMovieContainer
{
    enum TYPE : int32_t
    {
        OGG,
        WEBM,
        MP4,
        BINK,
        NotFound = 5,
    };
    static std::string ToString(int32_t value);
    /// The container's file extension without the dot; "Unknown" for a value without one.
    static std::string GetExtension(int32_t value);
    static int32_t FromString(const std::string& name);
    static std::shared_ptr<IDropDownList> GetDropDownList();
};

struct EVideoCodec
{
    enum TYPE : int32_t
    {
        Theora,
        VP8,
        H264,
        Bink,
        NotFound = 5,
    };
    static std::string ToString(int32_t value);
    static int32_t FromString(const std::string& name);
    static std::shared_ptr<IDropDownList> GetDropDownList();
};

struct EH264Profile
{
    enum TYPE : int32_t
    {
        Baseline,
        Main,
        High,
        NotFound = 4,
    };
    static std::string ToString(int32_t value);
    static int32_t FromString(const std::string& name);
    static std::shared_ptr<IDropDownList> GetDropDownList();
};

/// Also the "quality" of a movie description.
struct EQualityLevel
{
    enum TYPE : int32_t
    {
        VeryLow,
        Low,
        Default,
        High,
        VeryHigh,
        NotFound = 6,
    };
    static std::string ToString(int32_t value);
    static int32_t FromString(const std::string& name);
    static std::shared_ptr<IDropDownList> GetDropDownList();
};

struct EResourceKind
{
    enum TYPE : int32_t
    {
        Texture,
        Sound,
        Video,
        LocalizedText,
        Font,
        Hitmap,
        /// Named "ImageConatainer" in stored data.
        ImageContainer,
        LipCharacter,
        LipText,
        Extras,
        External,
        NotFound = 12,
    };
    static std::string ToString(int32_t value);
    static int32_t FromString(const std::string& name);
    static std::shared_ptr<IDropDownList> GetDropDownList();
};

/// Offered in no drop-down list.
struct EResourceUsage
{
    enum TYPE : int32_t
    {
        Used,
        Unused,
        Missing,
        NotFound = 4,
    };
    static std::string ToString(int32_t value);
    static int32_t FromString(const std::string& name);
};

/// The target platform of a build.
struct EPlatform
{
    enum TYPE : int32_t
    {
        Unknown = -1,
        Windows,
        MacOSX,
        IOS,
        Android,
        Metro,
        Phone8,
        QNX,
        Tizen,
        Linux,
    };
    /// "UNKNOWN" for a value without a name.
    static std::string ToString(int32_t value);
    /// The value of the first equal name, or Unknown for "UNKNOWN"; false, leaving the output
    /// untouched, for any other text.
    static bool FromString(const char* name, int32_t& r_value);
    static std::shared_ptr<IDropDownList> GetDropDownList();
};

/// The type id of a reflected field or value.
struct ETypeId
{
    enum TYPE : int32_t
    {
        None,
        Void,
        Bool,
        Byte,
        Char,
        Int16,
        UInt16,
        Int32,
        UInt32,
        Float,
        Double,
        String,
        Guid,
        Reference,
        Vec2,
        Vec3,
        Color,
        Quaternion,
        Int64,
        UInt64,
        /// 20 to 22 have empty names.
        Reserved,
        Matrix3,
        Matrix4,
    };
    /// The stored name; "NONE" for a value without a name.
    static const char* ToCString(int32_t value);
    static std::string ToString(int32_t value);
    static void ToString(int32_t value, std::string& r_out);
    /// Compares name hashes, not texts: the first value whose name hashes like the text, else None.
    /// An empty text is Reserved, the first empty name.
    static int32_t FromString(const char* name);
    static int32_t FromString(const std::string& name);
};

/// The kind of a property as messages about saved property data name it.
struct EPropertyKind
{
    /// 14 has an empty name.
    enum TYPE : int32_t
    {
        Int,
        Float,
        Double,
        Bool,
        String,
        Reference,
        Vec2,
        Vec3,
        Quaternion,
        Color,
        Filename,
        Font,
        None,
        Text,
    };
    /// A copy of the value type's name; empty for a value without one.
    static std::string ToString(int32_t value);
};

/// Offered only as drop-down lists: Left, Right, Up, Down, None; the vertical list offers Up,
/// Down and None.
struct EDirection
{
    enum TYPE : int32_t
    {
        Left,
        Right,
        Up,
        Down,
        None,
    };
    static std::shared_ptr<IDropDownList> GetDropDownList();
    static std::shared_ptr<IDropDownList> GetVerticalDropDownList();
};

/// The direction of the vector's dominant axis, screen y growing downwards; None for the zero
/// vector, for equal axes and for a component that is not a number.
EDirection::TYPE GetVectorDirection(const vec2& vector);

struct EZoomDirection
{
    enum TYPE : int32_t
    {
        Any,
        ZoomIn,
        ZoomOut,
    };
    static std::shared_ptr<IDropDownList> GetDropDownList();
};

struct EDefaultResolution
{
    enum TYPE : int32_t
    {
        Res1024x768,
        Res1280x768,
        Res1366x768,
    };
    static std::shared_ptr<IDropDownList> GetDropDownList();
};

/// The list offers None, Additive, Transparent, Subtract, ReplaceColor.
struct EBlendMode
{
    enum TYPE : int32_t
    {
        None,
        Transparent,
        Additive,
        Subtract,
        ReplaceColor,
    };
    static std::shared_ptr<IDropDownList> GetDropDownList();
};

struct EPushService
{
    enum TYPE : int32_t
    {
        None,
        Pushwoosh,
        HVPush,
    };
    /// "None" for a value without a name.
    static std::string ToString(int32_t value);
    static std::shared_ptr<IDropDownList> GetDropDownList();
};

/// The animation of a walking graph character.
struct EGraphCharacterAnimation
{
    enum TYPE : int32_t
    {
        Forward,
        Backward,
        Left,
        Right,
        ForwardLeft,
        ForwardRight,
        BackwardLeft,
        BackwardRight,
        None,
        Idle,
        Auto,
        Custom,
    };
    /// Logs an error and gives an empty text for a value without a name.
    static std::string ToString(int32_t value);
    /// Names the composite values without blanks ("ForwardLeft", unlike ToString's "Forward Left").
    static std::shared_ptr<IDropDownList> GetDropDownList();
};

/// The service a player authenticates with.
struct Credentials
{
    enum Type : int32_t
    {
        None,
        GameCenter,
        Facebook,
        GameCircle,
        Steam,
        GooglePlayGames,
    };
    /// Logs an error and gives "None" for a value without a name.
    static std::string ToString(int32_t value);
    /// Exact comparison; logs an error and gives None for a text that names nothing.
    static int32_t FromString(const char* name);
    static std::shared_ptr<IDropDownList> GetDropDownList();
};

// The achievement enumerations log an error and give an empty text for a value without a name.

struct EAchievementState
{
    enum TYPE : int32_t
    {
        Accepted,
        Possible,
        Rejected,
        Pending,
        Cancelled,
        Completed,
    };
    static std::string ToString(int32_t value);
};

/// The category of the thing an achievement event is about.
struct EAchievementCategory
{
    enum TYPE : int32_t
    {
        Unknown,
        Achievement,
        Action,
        Friend,
        Game,
        HiddenObject,
        Hint,
        Item,
        Level,
        Minigame,
        Difficulty,
        Cutscene,
    };
    static std::string ToString(int32_t value);
    static std::shared_ptr<IDropDownList> GetDropDownList();
};

/// What happened in an achievement event. The list offers Retry right after Finish.
struct EAchievementEvent
{
    enum TYPE : int32_t
    {
        None,
        Enter,
        Leave,
        Start,
        Finish,
        Collect,
        Use,
        Invite,
        Move,
        Retry,
        Change = 16,
    };
    static std::string ToString(int32_t value);
    static std::shared_ptr<IDropDownList> GetDropDownList();
};

/// How an achievement event happened; the values sit in bits 8 to 10.
struct EAchievementEventAttribute
{
    enum TYPE : int32_t
    {
        None = 0,
        Skip = 0x200,
        Cancel = 0x300,
        Good = 0x400,
        Wrong = 0x500,
    };
    static std::string ToString(int32_t value);
    static std::shared_ptr<IDropDownList> GetDropDownList();
};

/// The kinds of input filter that decide which widgets take input.
struct EActiveWidgetsFilterType
{
    enum TYPE : int32_t
    {
        Evidence,
        Minigame,
        HoPunish,
        InvItem,
        MatchMany = 5,
        Cutscene,
        CursorAnimation,
        SuddenZoom,
        MapSwitch,
        Tutorial,
        Dialog,
    };
    /// "UNKNOWN" for a value without a name (4 included).
    static std::string ToString(int32_t value);
};

struct EGestureRecognizerState
{
    enum TYPE : int32_t
    {
        Possible,
        Waiting,
        Recognized,
        Began,
        Updated,
        Ended,
        Cancelled,
        Failed,
    };
    /// "Unknown" for a value without a name.
    static std::string ToString(int32_t value);
};

/// The kind of a game content of the project.
struct EGameContentType
{
    enum TYPE : int32_t
    {
        Standard,
        CE,
        Extras,
    };
    static std::shared_ptr<IDropDownList> GetDropDownList();
};

/// "Unknown" for a value without a name.
std::string GameContentTypeToString(int32_t value);

struct EHitmapGenerationMode
{
    enum TYPE : int32_t
    {
        Dilated,
        Precise,
    };
    static std::shared_ptr<IDropDownList> GetDropDownList();
};

struct EHitmapGenerationQuality
{
    enum TYPE : int32_t
    {
        Normal,
        High,
    };
    static std::shared_ptr<IDropDownList> GetDropDownList();
};

struct EInterpolationMode
{
    enum TYPE : int32_t
    {
        None,
        Linear,
        Jump,
        Smooth,
        Step,
    };
    static std::shared_ptr<IDropDownList> GetDropDownList();
};

struct EInterpolationFunction
{
    enum TYPE : int32_t
    {
        Linear,
        Hermite,
        Sinerp,
        Coserp,
        Berp,
        SmoothStep,
    };
    static std::shared_ptr<IDropDownList> GetDropDownList();
};

struct EShowHideEffect
{
    enum TYPE : int32_t
    {
        Fade,
        ScaleFromPivot,
        OutsideTopScreenEdge,
        OutsideBottomScreenEdge,
        OutsideLeftScreenEdge,
        OutsideRightScreenEdge,
    };
    static std::shared_ptr<IDropDownList> GetDropDownList();
};

/// The list offers Center first.
struct EHorizontalAlignment
{
    enum TYPE : int32_t
    {
        Left,
        Right,
        Center,
    };
    static std::shared_ptr<IDropDownList> GetDropDownList();
};

struct EVerticalAlignment
{
    enum TYPE : int32_t
    {
        None,
        Top,
        Center,
        Bottom,
        Fill,
    };
    static std::shared_ptr<IDropDownList> GetDropDownList();
};

struct EDesignResolution
{
    enum TYPE : int32_t
    {
        Res1920x1080,
        Res1400x1050,
        Res1366x768,
        Res1024x768,
        Res1024x600,
    };
    static std::shared_ptr<IDropDownList> GetDropDownList();
};

struct ESaveLoadMode
{
    enum TYPE : int32_t
    {
        Load,
        Save,
    };
    static std::shared_ptr<IDropDownList> GetDropDownList();
};

struct EDifficulty
{
    enum TYPE : int32_t
    {
        Casual,
        Advanced,
        ExpertLegacy,
        Expert,
    };
    static std::shared_ptr<IDropDownList> GetDropDownList();
};

struct EFadeDirection
{
    enum TYPE : int32_t
    {
        FadeIn,
        FadeOut,
    };
    static std::shared_ptr<IDropDownList> GetDropDownList();
};

struct EScreenKind
{
    enum TYPE : int32_t
    {
        Location,
        Cutscene,
        Mainmenu,
    };
    static std::shared_ptr<IDropDownList> GetDropDownList();
};

/// Where a particle emitter places new particles. The list offers Rectangle before Ellipse.
struct EEmitterShape
{
    enum TYPE : int32_t
    {
        Point,
        Line,
        Circle,
        Ellipse,
        Rectangle,
        FromHitmap,
    };
    static std::shared_ptr<IDropDownList> GetDropDownList();
};

/// The direction new particles of an emitter start in.
struct EInitialDirectionType
{
    enum TYPE : int32_t
    {
        Outside,
        Inside,
        Custom,
        CircleTangent,
    };
    static std::shared_ptr<IDropDownList> GetDropDownList();
};

/// The display name of a gesture kind: "Tap" ... "SceneDrag", "UserGesture0" to "UserGesture9"
/// for 11 to 20, "Unknown" for anything else.
std::string GetGestureKindName(int32_t kind);
/// The kinds the editor offers, leaving out FourTap, SecondDrag and SceneDrag.
std::shared_ptr<IDropDownList> CreateGestureKindList();

/// "%d".
std::string IntToText(int32_t value);
/// "true" or "false" (the engine root's value texts write "1" or "0").
std::string BoolToText(bool value);
std::string Int64ToText(int64_t value);

} // namespace Talon
