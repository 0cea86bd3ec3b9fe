#include "core/Source/LoomNames.h"

namespace Talon
{

const std::string kXmlConfiguration = "CONFIGURATION";
const std::string kXmlOption = "OPTION";
const std::string kXmlName = "NAME";
const std::string kXmlProperty = "PROPERTY";
const std::string kXmlTriggers = "TRIGGERS";
const std::string kXmlGroup = "GROUP";
const std::string kXmlValue = "VALUE";
const std::string kXmlMultiValued = "MULTIVALUED";
const std::string kXmlObject = "OBJECT";
const std::string kXmlGuid = "GUID";
const std::string kXmlClassName = "CLASSNAME";
const std::string kXmlHidden = "HIDDEN";
const std::string kXmlSchema = "SCHEMA";
const std::string kXmlCustomData = "CUSTOMDATA";
const std::string kXmlEditorOnly = "EDITORONLY";
const std::string kXmlHierarchy = "HIERARCHY";
const std::string kCurrentLanguage = "CURRENT_LANGUAGE";
const std::string kStartupProject = "STARTUP_PROJECT";

const std::string kEmptyString;
const std::string kLoomExtension = ".loom";
const std::string kDot = ".";
const std::string kDotDot = "..";
const std::string kSvnFolder = ".svn";
const std::string kBackslash = "\\";
const std::string kSlash = "/";
const std::string kAllFilesPattern = "*.*";
const std::string kPackageExtension = "lom";
const std::string kProgramDataScheme = "program_data:";
const std::string kHelpersEnabled = "Helpers.Enabled";
const std::string kWidescreen = "WIDESCREEN";

const std::string kValueTypeNames[14] = {"INT",       "FLOAT", "DOUBLE", "BOOL",       "string",
                                         "REFERENCE", "VEC2",  "VEC3",   "QUATERNION", "COLOR",
                                         "FILENAME",  "FONT",  "NONE",   "TEXT"};

// Scene hierarchy objects.
const std::string kColor = "Color";
const std::string kForceColor = "Force Color";
const std::string kFontName = "Font Name";
const std::string kHeight = "Height";
const std::string kScale = "Scale";
const std::string kVisible = "Visible";
const std::string kWidth = "Width";
const std::string kRotation = "Rotation";
const std::string kPivot = "Pivot";
const std::string kPosition = "Position";
const std::string kPivotInCenter = "Pivot In Center";
const std::string kFirstEnter = "FirstEnter";
const std::string kFirstEnterPassed = "FirstEnterPassed";
const std::string kTransformation = "Transformation";

// Resource information: atlases and hit maps.
const std::string kAtlasCategory = "Atlas category";
const std::string kExcludeFromAtlas = "Exclude from atlas";
const std::string kForceCommonGroup = "Force common group";
const std::string kHitmapFile = "Hitmap file";

// Cursor.
const std::string kCustomPreset = "Custom Preset";

// Engine root.
const std::string kParticleEffectMode = "Particle effect mode";

// Project logic.
const std::string kFilename = "Filename";
const std::string kActive = "Active";
const std::string kTarget = "Target";
const std::string kZoomRoot = "Zoom Root";
const std::string kStartUpHierarchy = "StartUp Hierarchy";
const std::string kCEOnly = "CE_Only";
const std::string kEditorOnly = "Editor Only";

// Widgets.
const std::string kCaption = "Caption";
const std::string kEnabled = "Enabled";
const std::string kNoInput = "No Input";
const std::string kTextureName = "Texture Name";
const std::string kAlphaBlendMode = "Alpha Blend Mode";
const std::string kCoords = "Coords";
const std::string kNoTextureClamp = "No Texture Clamp";
const std::string kMinValue = "Min Value";
const std::string kMaxValue = "Max Value";
const std::string kValue = "Value";
const std::string kTopArrowHeight = "Top Arrow Height";
const std::string kBottomArrowHeight = "Bottom Arrow Height";
const std::string kSliderHeight = "Slider Height";
const std::string kFlipBottomArrow = "Flip Bottom Arrow";
const std::string kTopArrowSource = "Top Arrow Source";
const std::string kBottomArrowSource = "Bottom Arrow Source";
const std::string kSliderSource = "Slider Source";
const std::string kBackgroundSource = "Background Source";
const std::string kOnChangeValue = "On change value";
const std::string kHorizontalMode = "Horizontal Mode";
const std::string kStep = "Step";
const std::string kWrapBarUV = "Wrap Bar UV";
const std::string kTopMargin = "Top Margin";
const std::string kBottomMargin = "Bottom Margin";
const std::string kLeftMargin = "Left Margin";
const std::string kRightMargin = "Right Margin";
const std::string kBarSource = "Bar Source";
const std::string kForegroundSource = "Foreground Source";
const std::string kHorizontalAlign = "Horizontal Align";
const std::string kVerticalAlign = "Vertical Align";
const std::string kPressed = "Pressed";
const std::string kTextColor = "Text Color";
const std::string kImageColor = "Image Color";
const std::string kTexture = "Texture";
const std::string kAutostart = "Autostart";
const std::string kAutostartOnce = "Autostart Once";
const std::string kPreviewFrame = "Preview Frame";
const std::string kLineSpacing = "Line Spacing";
const std::string kTextureNameUp = "Texture Name (up)";
const std::string kTextureNameDown = "Texture Name (down)";
const std::string kTextureNameOver = "Texture Name (over)";
const std::string kToggled = "Toggled";
const std::string kCursorContextText = "Cursor Context Text";
const std::string kCursorContextColor = "Cursor Context Color";
const std::string kChecked = "Checked";
const std::string kMaxWidth = "Max Width";
const std::string kText = "Text";
const std::string kPixelWidth = "Pixel Width";
const std::string kValidCharset = "Valid Charset";
const std::string kLooped = "Looped";
const std::string kCursor = "Cursor";
const std::string kHitmapGenerationBase = "Hitmap generation base";
const std::string kGenerateHitmap = "Generate hitmap";
const std::string kGenerationMode = "Generation mode";
const std::string kGenerationQuality = "Generation quality";
const std::string kPlaysMechanicsSounds = "Plays mechanics sounds";

// Scenarios and the timeline.
const std::string kStartColor = "Start Color";
const std::string kDuration = "Duration";
const std::string kPlaying = "Playing";
const std::string kPlayingTime = "Playing Time";
const std::string kTimeOffset = "Time Offset";
const std::string kRelativeMove = "Relative Move";
const std::string kStartPosition = "StartPosition";
const std::string kBlendMode = "Blend Mode";
const std::string kState = "State";
const std::string kForwardDirection = "Forward direction";
const std::string kTopLeft = "Top left";
const std::string kBottomRight = "Bottom right";
const std::string kTimeIndicator = "Time indicator";
const std::string kInitialized = "Initialized";
const std::string kForcedScenarioTime = "Forced scenario time";
const std::string kAutoDeleteTimeline = "Auto delete";
const std::string kAutoLoop = "Auto loop";
const std::string kForceScenarioTime = "Force scenario time";
const std::string kOnExpired = "OnExpired";

// Scene objects.
const std::string kObject = "Object";
const std::string kProperty = "Property";
const std::string kSpaceWidth = "Space Width";
const std::string kColorTexture = "Color texture";
const std::string kAutoDelete = "Auto Delete";
const std::string kBackgroundTexture = "Background Texture";
const std::string kTimer = "Timer";
const std::string kTimeLeft = "TimeLeft";
const std::string kIntervalVar = "Interval Var";
const std::string kRepeatCount = "Repeat Count";
const std::string kRepeatLeft = "Repeat Left";
const std::string kShared = "Shared";
const std::string kEnableMagnifying = "Enable magnifying";
const std::string kMaxZoom = "Max zoom";
const std::string kMaxZoomFactor = "Max zoom factor";
const std::string kAllowDeformation = "Allow deformation";
const std::string kAllowUserDragging = "Allow user dragging";
const std::string kAllowUserZooming = "Allow user zooming";
const std::string kStartPositionAlign = "Start position align";
const std::string kZoomingOptions = "Zooming options";
const std::string kVisibleRect = "Visible rect";

// Zoom scenes and switchers.
const std::string kContentNode = "Content Node";
const std::string kShown = "Shown";
const std::string kTurnOffGlimmeringAfterVisit = "Turn off glimmering after visit";
const std::string kExpiredCounter = "Expired Counter";
const std::string kOnShow = "OnShow";
const std::string kOnFirstShow = "OnFirstShow";
const std::string kOnHide = "OnHide";
const std::string kOnHiding = "OnHiding";

// Game objects.
const std::string kNoGlimmering = "No glimmering";
const std::string kOnLevelEnter = "On level enter";

// Items.
const std::string kTag = "Tag";

// Actions.
const std::string kTime = "Time";
const std::string kSilenceTime = "Silence time";
const std::string kBlockZooming = "Block zooming";

// Hidden-object scenes.
const std::string kHOItemName = "HO Item name";
const std::string kItemFoundScenario = "Item found scenario";
const std::string kFlyingItemParticle = "Flying item particle";
const std::string kItemFound = "Item found";
const std::string kItemActive = "Item active";
const std::string kItemDifficulty = "Item difficulty";
const std::string kOnHOItemFound = "On HO Item Found";
const std::string kOnHOItemFinishedFlightToInventory = "On HO Item Finished Flight To Inventory";
const std::string kHORequiredItemsCount = "HO Required Items count";
const std::string kOnHOInstanceStarted = "On HO Instance Started";
const std::string kOnHOInstancePaused = "On HO Instance Paused";
const std::string kOnHOInstanceFinished = "On HO Instance Finished";
const std::string kItemNameSpacing = "Item name spacing";
const std::string kMaxLineSpacing = "Max line spacing";
const std::string kMinLineSpacing = "Min line spacing";
const std::string kOnHOGameFinished = "On HO Game Finished";
const std::string kOnHOGameStart = "On HO Game Start";
const std::string kOnHOGamePaused = "On HO Game Paused";
const std::string kSpeedOfHoItem = "Speed of Ho Item";
const std::string kFont = "Font";
const std::string kNotFoundItemsColor = "Not found items color";
const std::string kFoundItemsColor = "Found items color";

// Hints.
const std::string kHOHintScenario = "HO hint scenario";
const std::string kItemHintScenario = "Item hint scenario";
const std::string kGlimmeringScenario = "Glimmering scenario";
const std::string kGlimmeringDeltaTime = "Glimmering delta time";
const std::string kHintInvoked = "Hint invoked";
const std::string kHintLoadingFinished = "Hint loading finished";
const std::string kHintUsedUp = "Hint used up";

// Maps and tutorials.
const std::string kOnEnterOnlyOnce = "On enter only once";

// Particle effects.
const std::string kTimeMultiplier = "Time Multiplier";
const std::string kEffectFile = "Effect File";
const std::string kRotationSpeed = "Rotation Speed";
const std::string kLifeTime = "Life Time";
const std::string kGravity = "Gravity";
const std::string kMaxParticles = "Max Particles";
const std::string kStartOffset = "Start Offset";
const std::string kParticleFrequency = "Particle Frequency";
const std::string kWorldSpace = "World Space";
const std::string kShape = "Shape";
const std::string kEmitOnEdge = "Emit On Edge";
const std::string kExplodeOnStart = "Explode On Start";
const std::string kFieldSize = "Field Size";
const std::string kInitialSpeed = "Initial Speed";
const std::string kSize = "Size";
const std::string kInitialDirection = "Initial Direction";
const std::string kInitialDirectionType = "Initial Direction Type";
const std::string kDumpForce = "Dump Force";
const std::string kPerAxis = "Per Axis";
const std::string kMin = "Min";
const std::string kMax = "Max";
const std::string kUseCurve = "Use Curve";
const std::string kUseRandom = "Use Random";
const std::string kOffsetStart = "Offset Start";
const std::string kOffsetStartTime = "Offset Start Time";
const std::string kProportionalRandom = "Proportional Random";

// Diary.
const std::string kPageNumberType = "Page number type";
const std::string kActiveTitleFontStyle = "Active title font style";
const std::string kInactiveTitleFontStyle = "Inactive title font style";
const std::string kInactiveDescFontStyle = "Inactive desc font style";
const std::string kActiveDescFontStyle = "Active desc font style";

// Minigames.
const std::string kAllowDrag = "Allow Drag";
const std::string kAllowTap = "Allow Tap";
const std::string kHideCursorOnGrab = "Hide cursor on grab";
const std::string kAllowGrab = "Allow Grab";
const std::string kMinigameStarted = "Minigame started";
const std::string kMinigameStopped = "Minigame stopped";
const std::string kMinigameFinished = "Minigame finished";
const std::string kMinigameSkipped = "Minigame skipped";

} // namespace Talon
