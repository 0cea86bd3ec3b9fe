#pragma once

#include <string>

// Texts that many subsystems share by reference rather than repeating the literal. They are built
// during static initialisation of this unit, so code that runs before main (in another unit) must
// not read them. Each is compared exactly, letter case included.

namespace Talon
{

// Element and attribute names of the engine's XML formats: the configuration file, reflected
// objects and hierarchies.
extern const std::string kXmlConfiguration;
extern const std::string kXmlOption;
extern const std::string kXmlName;
extern const std::string kXmlProperty;
extern const std::string kXmlTriggers;
extern const std::string kXmlGroup;
extern const std::string kXmlValue;
extern const std::string kXmlMultiValued;
extern const std::string kXmlObject;
extern const std::string kXmlGuid;
extern const std::string kXmlClassName;
extern const std::string kXmlHidden;
extern const std::string kXmlSchema;
extern const std::string kXmlCustomData;
extern const std::string kXmlEditorOnly;
extern const std::string kXmlHierarchy;
/// The file system's language choice.
extern const std::string kCurrentLanguage;
/// The project file the game starts with; the file system's main project when not configured.
extern const std::string kStartupProject;

// File-system names and configuration options.
/// The empty default that many functions hand out by reference.
extern const std::string kEmptyString;
/// Appended to the program's file name to name its configuration file.
extern const std::string kLoomExtension;
/// Joins a base name and the package extension; also a folder entry the file system ignores.
extern const std::string kDot;
extern const std::string kDotDot;
extern const std::string kSvnFolder;
extern const std::string kBackslash;
extern const std::string kSlash;
/// Appended to a folder path to enumerate every entry in it.
extern const std::string kAllFilesPattern;
/// The package file extension, without its dot.
extern const std::string kPackageExtension;
/// The path scheme of the profile files.
extern const std::string kProgramDataScheme;
extern const std::string kHelpersEnabled;
extern const std::string kWidescreen;

/// The names of the property value types, indexed by the value type (EPropertyKind).
extern const std::string kValueTypeNames[14];

// Property, property group, trigger and event names of the reflected classes, grouped by the
// subsystem that uses them first. Many are shared further.

// Scene hierarchy objects.
extern const std::string kColor;
extern const std::string kForceColor;
extern const std::string kFontName;
extern const std::string kHeight;
extern const std::string kScale;
extern const std::string kVisible;
extern const std::string kWidth;
extern const std::string kRotation;
extern const std::string kPivot;
extern const std::string kPosition;
extern const std::string kPivotInCenter;
extern const std::string kFirstEnter;
extern const std::string kFirstEnterPassed;
extern const std::string kTransformation;

// Resource information: atlases and hit maps.
extern const std::string kAtlasCategory;
extern const std::string kExcludeFromAtlas;
extern const std::string kForceCommonGroup;
extern const std::string kHitmapFile;

// Cursor.
extern const std::string kCustomPreset;

// Engine root.
extern const std::string kParticleEffectMode;

// Project logic.
extern const std::string kFilename;
extern const std::string kActive;
extern const std::string kTarget;
extern const std::string kZoomRoot;
extern const std::string kStartUpHierarchy;
extern const std::string kCEOnly;
extern const std::string kEditorOnly;

// Widgets.
extern const std::string kCaption;
extern const std::string kEnabled;
extern const std::string kNoInput;
extern const std::string kTextureName;
extern const std::string kAlphaBlendMode;
extern const std::string kCoords;
extern const std::string kNoTextureClamp;
extern const std::string kMinValue;
extern const std::string kMaxValue;
extern const std::string kValue;
extern const std::string kTopArrowHeight;
extern const std::string kBottomArrowHeight;
extern const std::string kSliderHeight;
extern const std::string kFlipBottomArrow;
extern const std::string kTopArrowSource;
extern const std::string kBottomArrowSource;
extern const std::string kSliderSource;
extern const std::string kBackgroundSource;
extern const std::string kOnChangeValue;
extern const std::string kHorizontalMode;
extern const std::string kStep;
extern const std::string kWrapBarUV;
extern const std::string kTopMargin;
extern const std::string kBottomMargin;
extern const std::string kLeftMargin;
extern const std::string kRightMargin;
extern const std::string kBarSource;
extern const std::string kForegroundSource;
extern const std::string kHorizontalAlign;
extern const std::string kVerticalAlign;
extern const std::string kPressed;
extern const std::string kTextColor;
extern const std::string kImageColor;
extern const std::string kTexture;
extern const std::string kAutostart;
extern const std::string kAutostartOnce;
extern const std::string kPreviewFrame;
extern const std::string kLineSpacing;
extern const std::string kTextureNameUp;
extern const std::string kTextureNameDown;
extern const std::string kTextureNameOver;
extern const std::string kToggled;
extern const std::string kCursorContextText;
extern const std::string kCursorContextColor;
extern const std::string kChecked;
extern const std::string kMaxWidth;
extern const std::string kText;
extern const std::string kPixelWidth;
extern const std::string kValidCharset;
extern const std::string kLooped;
extern const std::string kCursor;
extern const std::string kHitmapGenerationBase;
extern const std::string kGenerateHitmap;
extern const std::string kGenerationMode;
extern const std::string kGenerationQuality;
extern const std::string kPlaysMechanicsSounds;

// Scenarios and the timeline.
extern const std::string kStartColor;
extern const std::string kDuration;
extern const std::string kPlaying;
extern const std::string kPlayingTime;
extern const std::string kTimeOffset;
extern const std::string kRelativeMove;
extern const std::string kStartPosition;
extern const std::string kBlendMode;
extern const std::string kState;
extern const std::string kForwardDirection;
extern const std::string kTopLeft;
extern const std::string kBottomRight;
extern const std::string kTimeIndicator;
extern const std::string kInitialized;
/// Not the same name as kForceScenarioTime ("Force scenario time"); both are in use.
extern const std::string kForcedScenarioTime;
/// The timeline's spelling; scene objects and effects use kAutoDelete ("Auto Delete").
extern const std::string kAutoDeleteTimeline;
extern const std::string kAutoLoop;
extern const std::string kForceScenarioTime;
extern const std::string kOnExpired;

// Scene objects.
extern const std::string kObject;
extern const std::string kProperty;
extern const std::string kSpaceWidth;
extern const std::string kColorTexture;
extern const std::string kAutoDelete;
extern const std::string kBackgroundTexture;
extern const std::string kTimer;
extern const std::string kTimeLeft;
extern const std::string kIntervalVar;
extern const std::string kRepeatCount;
extern const std::string kRepeatLeft;
extern const std::string kShared;
extern const std::string kEnableMagnifying;
extern const std::string kMaxZoom;
extern const std::string kMaxZoomFactor;
extern const std::string kAllowDeformation;
extern const std::string kAllowUserDragging;
extern const std::string kAllowUserZooming;
extern const std::string kStartPositionAlign;
extern const std::string kZoomingOptions;
extern const std::string kVisibleRect;

// Zoom scenes and switchers.
extern const std::string kContentNode;
extern const std::string kShown;
extern const std::string kTurnOffGlimmeringAfterVisit;
extern const std::string kExpiredCounter;
extern const std::string kOnShow;
extern const std::string kOnFirstShow;
extern const std::string kOnHide;
extern const std::string kOnHiding;

// Game objects.
extern const std::string kNoGlimmering;
extern const std::string kOnLevelEnter;

// Items.
extern const std::string kTag;

// Actions.
extern const std::string kTime;
extern const std::string kSilenceTime;
extern const std::string kBlockZooming;

// Hidden-object scenes.
extern const std::string kHOItemName;
extern const std::string kItemFoundScenario;
extern const std::string kFlyingItemParticle;
extern const std::string kItemFound;
extern const std::string kItemActive;
extern const std::string kItemDifficulty;
extern const std::string kOnHOItemFound;
extern const std::string kOnHOItemFinishedFlightToInventory;
extern const std::string kHORequiredItemsCount;
extern const std::string kOnHOInstanceStarted;
extern const std::string kOnHOInstancePaused;
extern const std::string kOnHOInstanceFinished;
extern const std::string kItemNameSpacing;
extern const std::string kMaxLineSpacing;
extern const std::string kMinLineSpacing;
extern const std::string kOnHOGameFinished;
extern const std::string kOnHOGameStart;
extern const std::string kOnHOGamePaused;
extern const std::string kSpeedOfHoItem;
extern const std::string kFont;
extern const std::string kNotFoundItemsColor;
extern const std::string kFoundItemsColor;

// Hints.
extern const std::string kHOHintScenario;
extern const std::string kItemHintScenario;
extern const std::string kGlimmeringScenario;
extern const std::string kGlimmeringDeltaTime;
extern const std::string kHintInvoked;
extern const std::string kHintLoadingFinished;
extern const std::string kHintUsedUp;

// Maps and tutorials.
extern const std::string kOnEnterOnlyOnce;

// Particle effects.
extern const std::string kTimeMultiplier;
extern const std::string kEffectFile;
extern const std::string kRotationSpeed;
extern const std::string kLifeTime;
extern const std::string kGravity;
extern const std::string kMaxParticles;
extern const std::string kStartOffset;
extern const std::string kParticleFrequency;
extern const std::string kWorldSpace;
extern const std::string kShape;
extern const std::string kEmitOnEdge;
extern const std::string kExplodeOnStart;
extern const std::string kFieldSize;
extern const std::string kInitialSpeed;
extern const std::string kSize;
extern const std::string kInitialDirection;
extern const std::string kInitialDirectionType;
extern const std::string kDumpForce;
extern const std::string kPerAxis;
extern const std::string kMin;
extern const std::string kMax;
extern const std::string kUseCurve;
extern const std::string kUseRandom;
extern const std::string kOffsetStart;
extern const std::string kOffsetStartTime;
extern const std::string kProportionalRandom;

// Diary.
extern const std::string kPageNumberType;
extern const std::string kActiveTitleFontStyle;
extern const std::string kInactiveTitleFontStyle;
extern const std::string kInactiveDescFontStyle;
extern const std::string kActiveDescFontStyle;

// Minigames.
extern const std::string kAllowDrag;
extern const std::string kAllowTap;
extern const std::string kHideCursorOnGrab;
extern const std::string kAllowGrab;
extern const std::string kMinigameStarted;
extern const std::string kMinigameStopped;
extern const std::string kMinigameFinished;
extern const std::string kMinigameSkipped;

} // namespace Talon
