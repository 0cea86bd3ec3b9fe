#include "core/Source/DeviceCatalogue.h"

#include "core/Source/LoomEnums.h"
#include "platform/Source/Utilities/StringUtils.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>

namespace Talon
{

namespace
{

/// The scene types that carry factors: the hierarchy kinds from Location to Dialog.
constexpr size_t kSceneTypeCount = EHierarchyType::Dialog + 1;

// The atlas downscale and maximum zoom factors per scene type, in hierarchy-kind order. The
// values stay texts: readers get them exactly as the devices were tuned ("0.750", "1.0").
struct SSceneFactors
{
    std::array<const char*, kSceneTypeCount> atlasDownscale;
    std::array<const char*, kSceneTypeCount> maxZoom;
};

constexpr SSceneFactors kDesktopFactors = {
    {"1.0", "1.0", "1.0", "1.0", "1.0", "1.0", "1.0", "1.0"},
    {"1.0", "1.0", "1.0", "1.0", "1.0", "1.0", "1.0", "1.0"},
};
constexpr SSceneFactors kPhoneFactors = {
    {"0.63", "0.63", "0.42", "0.63", "0.5", "0.5", "0.42", "0.63"},
    {"2.0", "2.0", "1.0", "1.0", "1.0", "1.0", "1.0", "1.0"},
};
constexpr SSceneFactors kRetinaPhoneFactors = {
    {"1.0", "1.0", "0.84", "1.0", "0.84", "1.0", "0.84", "1.0"},
    {"2.0", "2.0", "1.0", "1.0", "1.0", "1.0", "1.0", "1.0"},
};
constexpr SSceneFactors kTabletFactors = {
    {"1.0", "1.0", "1.0", "1.0", "1.0", "1.0", "1.0", "1.0"},
    {"1.0", "1.8", "1.0", "1.0", "1.0", "1.0", "1.0", "1.0"},
};
constexpr SSceneFactors kAndroidPhoneFactors = {
    {"0.625", "1.0", "0.625", "0.625", "0.625", "0.625", "0.625", "0.625"},
    {"1.0", "2.0", "1.0", "1.0", "1.0", "1.0", "1.0", "1.0"},
};
constexpr SSceneFactors kAndroidLowPhoneFactors = {
    {"0.375", "0.750", "0.375", "0.750", "0.375", "0.375", "0.375", "0.375"},
    {"1.0", "2.0", "1.0", "1.0", "1.0", "1.0", "1.0", "1.0"},
};
constexpr SSceneFactors kKindleFireFactors = {
    {"0.8", "1.0", "0.8", "1.0", "0.8", "0.8", "0.8", "0.8"},
    {"1.0", "1.8", "1.0", "1.0", "1.0", "1.0", "1.0", "1.0"},
};

// Platform kinds: 0 Windows, 1 Mac OS X, 2 iOS, 3 Android (Kindle and NOOK too), 4 Metro,
// 5 Windows Phone 8, 6 BlackBerry, 7 Tizen, 8 Linux.
struct SDeviceRow
{
    int32_t id;
    const char* key;
    const char* displayName;
    int32_t platformKind;
    const char* displayModes;
    /// "Name = value; Name = value".
    const char* properties;
    /// Null for the devices that define no scene-type factors.
    const SSceneFactors* sceneFactors;
};

constexpr SDeviceRow kDeviceRows[] = {
    {1, "windows", "Windows", 0, "1024x768:1, 1280x768:1, 1366x768:1",
     "DPI = 96.0; DragOffset = 0:0; Dictionaries = text.xml", &kDesktopFactors},
    {2, "macosx", "Mac OS X", 1, "1024x768:1, 1280x768:1",
     "DPI = 96.0; DragOffset = 0:0; Dictionaries = text.xml", &kDesktopFactors},
    {3, "iphone", "iPhone", 2, "480x320:1",
     "LowResourcesResolution = 480:320; DPI = 163.0; DragOffset = -40:-50; Dictionaries = "
     "text.xml,text_ios.xml; MaxVideoSize = 512:512",
     &kPhoneFactors},
    {4, "iphone4", "iPhone4", 2, "480x320:2",
     "DPI = 326.0; DragOffset = -80:-100; Dictionaries = text.xml,text_ios.xml; MaxVideoSize = 512:512",
     &kRetinaPhoneFactors},
    {5, "iphone4s", "iPhone4s", 2, "480x320:2",
     "DPI = 326.0; DragOffset = -80:-100; Dictionaries = text.xml,text_ios.xml; MaxVideoSize = 512:512",
     &kRetinaPhoneFactors},
    {6, "iphone5", "iPhone5", 2, "568x320:2",
     "DPI = 326.0; DragOffset = -80:-100; Dictionaries = text.xml,text_ios.xml; MaxVideoSize = 512:512",
     &kRetinaPhoneFactors},
    {7, "ipad", "iPad", 2, "1024x768:1",
     "LowResourcesResolution = 0:0; DPI = 132.0; DragOffset = -35:-35; Dictionaries = text.xml,text_ios.xml; "
     "MaxVideoSize = 512:512",
     &kTabletFactors},
    {8, "ipad2", "iPad2", 2, "1024x768:1",
     "LowResourcesResolution = 0:0; DPI = 132.0; DragOffset = -35:-35; Dictionaries = text.xml,text_ios.xml; "
     "MaxVideoSize = 512:512",
     &kTabletFactors},
    {9, "ipad3", "iPad3", 2, "1024x768:2",
     "LowResourcesResolution = 0:0; DPI = 264.0; DragOffset = -70:-70; Dictionaries = text.xml,text_ios.xml; "
     "MaxVideoSize = 512:512",
     &kTabletFactors},
    {10, "android_smartphone", "Android Smartphone", 3, "800x480:1",
     "LowResourcesResolution = 480:320; DPI = 233.0; DragOffset = -25:-25; Dictionaries = "
     "text.xml,text_ios.xml; MaxVideoSize = 512:512",
     &kAndroidPhoneFactors},
    {11, "android_smartphone_low", "Android Smartphone Low", 3, "480x320:1",
     "LowResourcesResolution = 480:320; DPI = 181.0; DragOffset = -25:-25; Dictionaries = "
     "text.xml,text_ios.xml; MaxVideoSize = 512:512",
     &kAndroidLowPhoneFactors},
    {12, "android_tablet", "Android Tablet", 3, "1280x800:1",
     "LowResourcesResolution = 0:0; DPI = 149.0; DragOffset = -25:-25; Dictionaries = text.xml,text_ios.xml; "
     "MaxVideoSize = 512:512",
     &kTabletFactors},
    {13, "kindle_fire", "Kindle Fire", 3, "1024x580:1",
     "LowResourcesResolution = 0:0; DPI = 169.0; DragOffset = -70:-70; Dictionaries = "
     "text.xml,text_ios.xml,text_kindle_fire.xml; MaxVideoSize = 512:512",
     &kKindleFireFactors},
    {14, "metro", "Metro", 4, "1024x768:1, 1280x768:1",
     "LowResourcesResolution = 0:0; DPI = 149.0; DragOffset = -35:-35; Dictionaries = "
     "text.xml,text_ios.xml,text_metro.xml; MaxVideoSize = 1024:1024",
     &kTabletFactors},
    {15, "Android_ETC_320p_Smartphone", "Android_ETC_320p_Smartphone", 3, "480x320:1",
     "DPI = 181.0; DragOffset = -40:-40; Dictionaries = text.xml,text_ios.xml; MaxVideoSize = 512:512",
     nullptr},
    {16, "Android_ETC_480p_Smartphone", "Android_ETC_480p_Smartphone", 3, "800x480:1",
     "DPI = 233.0; DragOffset = -65:-65; Dictionaries = text.xml,text_ios.xml; MaxVideoSize = 512:512",
     nullptr},
    {17, "Android_ETC_720p_Smartphone", "Android_ETC_720p_Smartphone", 3, "1280x720:1",
     "DPI = 285.0; DragOffset = -80:-80; Dictionaries = text.xml,text_ios.xml; MaxVideoSize = 512:512",
     nullptr},
    {18, "Android_PVR_320p_Smartphone", "Android_PVR_320p_Smartphone", 3, "480x320:1",
     "DPI = 181.0; DragOffset = -40:-40; Dictionaries = text.xml,text_ios.xml; MaxVideoSize = 512:512",
     nullptr},
    {19, "Android_PVR_480p_Smartphone", "Android_PVR_480p_Smartphone", 3, "800x480:1",
     "DPI = 233.0; DragOffset = -65:-65; Dictionaries = text.xml,text_ios.xml; MaxVideoSize = 512:512",
     nullptr},
    {20, "Android_PVR_720p_Smartphone", "Android_PVR_720p_Smartphone", 3, "1280x720:1",
     "DPI = 285.0; DragOffset = -80:-80; Dictionaries = text.xml,text_ios.xml; MaxVideoSize = 512:512",
     nullptr},
    {21, "Android_DDS_320p_Smartphone", "Android_DDS_320p_Smartphone", 3, "480x320:1",
     "DPI = 181.0; DragOffset = -40:-40; Dictionaries = text.xml,text_ios.xml; MaxVideoSize = 512:512",
     nullptr},
    {22, "Android_DDS_480p_Smartphone", "Android_DDS_480p_Smartphone", 3, "800x480:1",
     "DPI = 233.0; DragOffset = -65:-65; Dictionaries = text.xml,text_ios.xml; MaxVideoSize = 512:512",
     nullptr},
    {23, "Android_DDS_720p_Smartphone", "Android_DDS_720p_Smartphone", 3, "1280x720:1",
     "DPI = 285.0; DragOffset = -80:-80; Dictionaries = text.xml,text_ios.xml; MaxVideoSize = 512:512",
     nullptr},
    {24, "Android_ETC_480p_Tablet", "Android_ETC_480p_Tablet", 3, "800x480:1",
     "DPI = 169.0; DragOffset = -40:-40; Dictionaries = text.xml,text_ios.xml; MaxVideoSize = 512:512",
     nullptr},
    {25, "Android_ETC_720p_Tablet", "Android_ETC_720p_Tablet", 3, "1200x800:1",
     "DPI = 149.0; DragOffset = -60:-60; Dictionaries = text.xml,text_ios.xml; MaxVideoSize = 512:512",
     nullptr},
    {26, "Android_PVR_480p_Tablet", "Android_PVR_480p_Tablet", 3, "800x480:1",
     "DPI = 169.0; DragOffset = -40:-40; Dictionaries = text.xml,text_ios.xml; MaxVideoSize = 512:512",
     nullptr},
    {27, "Android_PVR_720p_Tablet", "Android_PVR_720p_Tablet", 3, "1200x800:1",
     "DPI = 149.0; DragOffset = -60:-60; Dictionaries = text.xml,text_ios.xml; MaxVideoSize = 512:512",
     nullptr},
    {28, "Android_DDS_480p_Tablet", "Android_DDS_480p_Tablet", 3, "800x480:1",
     "DPI = 169.0; DragOffset = -40:-40; Dictionaries = text.xml,text_ios.xml; MaxVideoSize = 512:512",
     nullptr},
    {29, "Android_DDS_720p_Tablet", "Android_DDS_720p_Tablet", 3, "1200x800:1",
     "DPI = 149.0; DragOffset = -60:-60; Dictionaries = text.xml,text_ios.xml; MaxVideoSize = 512:512",
     nullptr},
    {30, "kindle_fire_2", "Kindle Fire 2", 3, "1024x580:1",
     "DPI = 169.0; DragOffset = -70:-70; Dictionaries = text.xml,text_ios.xml,text_kindle_fire.xml; "
     "MaxVideoSize = 512:512",
     nullptr},
    {31, "kindle_fire_hd89", "Kindle Fire HD 8,9\"", 3, "1920x1200:1",
     "DPI = 254.0; DragOffset = -70:-70; Dictionaries = text.xml,text_ios.xml,text_kindle_fire.xml; "
     "MaxVideoSize = 512:512",
     nullptr},
    {32, "kindle_fire_hd7", "Kindle Fire HD 7\"", 3, "1280x800:1",
     "DPI = 216.0; DragOffset = -70:-70; Dictionaries = text.xml,text_ios.xml,text_kindle_fire.xml; "
     "MaxVideoSize = 512:512",
     nullptr},
    {33, "Deprecated_Android_Tablet_43", "Deprecated_Android_Tablet_43", 3, "1024x720:1",
     "DPI = 169.0; DragOffset = -70:-70; Dictionaries = text.xml,text_ios.xml,text_kindle_fire.xml; "
     "MaxVideoSize = 512:512",
     nullptr},
    {34, "nook_hd_plus", "NOOK HD+", 3, "1920x1280:1",
     "DPI = 256.0; DragOffset = -70:-70; Dictionaries = text.xml; MaxVideoSize = 512:512", nullptr},
    {35, "nook_hd", "NOOK HD", 3, "1440x900:1",
     "DPI = 243.0; DragOffset = -70:-70; Dictionaries = text.xml; MaxVideoSize = 512:512", nullptr},
    {36, "nook_tablet", "NOOK Tablet", 3, "1024x600:1",
     "DPI = 169.0; DragOffset = -70:-70; Dictionaries = text.xml; MaxVideoSize = 512:512", nullptr},
    {37, "phone8_480p", "Windows Phone 8", 5, "800x480:1",
     "DPI = 233.0; DragOffset = -40:-40; Dictionaries = text.xml; MaxVideoSize = 512:512", nullptr},
    {38, "phone8_720p", "Windows Phone 8", 5, "1280x768:1",
     "DPI = 332.0; DragOffset = -70:-70; Dictionaries = text.xml; MaxVideoSize = 512:512", nullptr},
    {39, "blackberry_playbook", "BlackBerry PlayBook", 6, "1024x600:1",
     "DPI = 170.0; DragOffset = -50:-50; Dictionaries = text.xml; MaxVideoSize = 512:512", nullptr},
    {40, "windows_900p", "Windows 900p", 0, "1024x768:1, 1280x768:1, 1366x768:1",
     "DPI = 96.0; DragOffset = 0:0; Dictionaries = text.xml", &kDesktopFactors},
    {41, "windows_1080p", "Windows 1080p", 0, "1024x768:1, 1280x768:1, 1366x768:1",
     "DPI = 96.0; DragOffset = 0:0; Dictionaries = text.xml", &kDesktopFactors},
    {42, "macosx_900p", "Mac OS X 900p", 1, "1024x768:1, 1280x768:1, 1366x768:1",
     "DPI = 96.0; DragOffset = 0:0; Dictionaries = text.xml", &kDesktopFactors},
    {43, "macosx_1080p", "Mac OS X 1080p", 1, "1024x768:1, 1280x768:1, 1366x768:1",
     "DPI = 96.0; DragOffset = 0:0; Dictionaries = text.xml", &kDesktopFactors},
    {44, "blackberry_z10", "BlackBerry Z10", 6, "1280x768:1",
     "DPI = 356.0; DragOffset = -70:-70; Dictionaries = text.xml; MaxVideoSize = 512:512", nullptr},
    {45, "blackberry_q10", "BlackBerry Q10", 6, "720x720:1",
     "DPI = 330.0; DragOffset = -70:-70; Dictionaries = text.xml", nullptr},
    {46, "Tizen_ETC_720p_Smartphone", "Tizen RD-PQ", 7, "1280x720:1",
     "DPI = 306.0; DragOffset = -70:-70; Dictionaries = text.xml; MaxVideoSize = 512:512", nullptr},
    {47, "linux", "Linux", 8, "1024x768:1, 1280x768:1, 1366x768:1",
     "DPI = 96.0; DragOffset = 0:0; Dictionaries = text.xml", &kDesktopFactors},
    {48, "linux_900p", "Linux 900p", 8, "1024x768:1, 1280x768:1, 1366x768:1",
     "DPI = 96.0; DragOffset = 0:0; Dictionaries = text.xml", &kDesktopFactors},
    {49, "linux_1080p", "Linux 1080p", 8, "1024x768:1, 1280x768:1, 1366x768:1",
     "DPI = 96.0; DragOffset = 0:0; Dictionaries = text.xml", &kDesktopFactors},
    {50, "Android_ETC_1080p_Tablet", "Android_ETC_1080p_Tablet", 3, "1920x1080:1",
     "DPI = 216.0; DragOffset = -80:-80; Dictionaries = text.xml,text_ios.xml; MaxVideoSize = 512:512",
     nullptr},
    {51, "Android_PVR_1080p_Tablet", "Android_PVR_1080p_Tablet", 3, "1920x1080:1",
     "DPI = 216.0; DragOffset = -80:-80; Dictionaries = text.xml,text_ios.xml; MaxVideoSize = 512:512",
     nullptr},
    {52, "Android_DDS_1080p_Tablet", "Android_DDS_1080p_Tablet", 3, "1920x1080:1",
     "DPI = 216.0; DragOffset = -80:-80; Dictionaries = text.xml,text_ios.xml; MaxVideoSize = 512:512",
     nullptr},
};

void ApplyProperties(IDeviceTypeInfo& device, const std::string& text)
{
    std::vector<std::string> items;
    Util::Split(text, items, ";", true, true);
    for (std::string& item : items)
    {
        if (item.empty())
            continue;
        const std::string name = Util::SplitFirst(item, "=", true);
        device.SetProperty(name.c_str(), item.c_str());
    }
}

void ApplySceneFactors(IDeviceTypeInfo& device, const SSceneFactors& factors)
{
    for (size_t i = 0; i < kSceneTypeCount; ++i)
    {
        const std::string sceneType = ".SceneType(" + EHierarchyType::ToString(static_cast<int32_t>(i)) + ")";
        device.SetProperty(("AtlasDownscaleFactor" + sceneType).c_str(), factors.atlasDownscale[i]);
        device.SetProperty(("MaxZoomFactor" + sceneType).c_str(), factors.maxZoom[i]);
    }
}

std::vector<std::shared_ptr<IDeviceTypeInfo>> BuildCatalogue()
{
    std::vector<std::shared_ptr<IDeviceTypeInfo>> catalogue;
    for (const SDeviceRow& row : kDeviceRows)
    {
        auto device = std::make_shared<CDeviceTypeInfo>(
            row.id, row.key, row.displayName, ParseDisplayModes(row.displayModes), row.platformKind);
        ApplyProperties(*device, row.properties);
        if (row.sceneFactors != nullptr)
            ApplySceneFactors(*device, *row.sceneFactors);
        catalogue.push_back(std::move(device));
    }
    return catalogue;
}

} // namespace

const std::vector<std::shared_ptr<IDeviceTypeInfo>>& GetDeviceCatalogue()
{
    static const std::vector<std::shared_ptr<IDeviceTypeInfo>> s_catalogue = BuildCatalogue();
    return s_catalogue;
}

} // namespace Talon
