#include "core/Source/PortingManager.h"

#include "core/Source/DeviceTypeInfo.h"
#include "support/LogCapture.h"
#include "support/ScopedLoom.h"

#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Talon
{
namespace
{

struct CatalogueRow
{
    int32_t id;
    const char* key;
    const char* displayName;
    int32_t platformKind;
    size_t modeCount;
    int32_t firstWidth;
    int32_t firstHeight;
    float firstDensity;
};

const CatalogueRow kCatalogue[] = {
    {1, "windows", "Windows", 0, 3, 1024, 768, 1.0f},
    {2, "macosx", "Mac OS X", 1, 2, 1024, 768, 1.0f},
    {3, "iphone", "iPhone", 2, 1, 480, 320, 1.0f},
    {4, "iphone4", "iPhone4", 2, 1, 480, 320, 2.0f},
    {5, "iphone4s", "iPhone4s", 2, 1, 480, 320, 2.0f},
    {6, "iphone5", "iPhone5", 2, 1, 568, 320, 2.0f},
    {7, "ipad", "iPad", 2, 1, 1024, 768, 1.0f},
    {8, "ipad2", "iPad2", 2, 1, 1024, 768, 1.0f},
    {9, "ipad3", "iPad3", 2, 1, 1024, 768, 2.0f},
    {10, "android_smartphone", "Android Smartphone", 3, 1, 800, 480, 1.0f},
    {11, "android_smartphone_low", "Android Smartphone Low", 3, 1, 480, 320, 1.0f},
    {12, "android_tablet", "Android Tablet", 3, 1, 1280, 800, 1.0f},
    {13, "kindle_fire", "Kindle Fire", 3, 1, 1024, 580, 1.0f},
    {14, "metro", "Metro", 4, 2, 1024, 768, 1.0f},
    {15, "Android_ETC_320p_Smartphone", "Android_ETC_320p_Smartphone", 3, 1, 480, 320, 1.0f},
    {16, "Android_ETC_480p_Smartphone", "Android_ETC_480p_Smartphone", 3, 1, 800, 480, 1.0f},
    {17, "Android_ETC_720p_Smartphone", "Android_ETC_720p_Smartphone", 3, 1, 1280, 720, 1.0f},
    {18, "Android_PVR_320p_Smartphone", "Android_PVR_320p_Smartphone", 3, 1, 480, 320, 1.0f},
    {19, "Android_PVR_480p_Smartphone", "Android_PVR_480p_Smartphone", 3, 1, 800, 480, 1.0f},
    {20, "Android_PVR_720p_Smartphone", "Android_PVR_720p_Smartphone", 3, 1, 1280, 720, 1.0f},
    {21, "Android_DDS_320p_Smartphone", "Android_DDS_320p_Smartphone", 3, 1, 480, 320, 1.0f},
    {22, "Android_DDS_480p_Smartphone", "Android_DDS_480p_Smartphone", 3, 1, 800, 480, 1.0f},
    {23, "Android_DDS_720p_Smartphone", "Android_DDS_720p_Smartphone", 3, 1, 1280, 720, 1.0f},
    {24, "Android_ETC_480p_Tablet", "Android_ETC_480p_Tablet", 3, 1, 800, 480, 1.0f},
    {25, "Android_ETC_720p_Tablet", "Android_ETC_720p_Tablet", 3, 1, 1200, 800, 1.0f},
    {26, "Android_PVR_480p_Tablet", "Android_PVR_480p_Tablet", 3, 1, 800, 480, 1.0f},
    {27, "Android_PVR_720p_Tablet", "Android_PVR_720p_Tablet", 3, 1, 1200, 800, 1.0f},
    {28, "Android_DDS_480p_Tablet", "Android_DDS_480p_Tablet", 3, 1, 800, 480, 1.0f},
    {29, "Android_DDS_720p_Tablet", "Android_DDS_720p_Tablet", 3, 1, 1200, 800, 1.0f},
    {30, "kindle_fire_2", "Kindle Fire 2", 3, 1, 1024, 580, 1.0f},
    {31, "kindle_fire_hd89", "Kindle Fire HD 8,9\"", 3, 1, 1920, 1200, 1.0f},
    {32, "kindle_fire_hd7", "Kindle Fire HD 7\"", 3, 1, 1280, 800, 1.0f},
    {33, "Deprecated_Android_Tablet_43", "Deprecated_Android_Tablet_43", 3, 1, 1024, 720, 1.0f},
    {34, "nook_hd_plus", "NOOK HD+", 3, 1, 1920, 1280, 1.0f},
    {35, "nook_hd", "NOOK HD", 3, 1, 1440, 900, 1.0f},
    {36, "nook_tablet", "NOOK Tablet", 3, 1, 1024, 600, 1.0f},
    {37, "phone8_480p", "Windows Phone 8", 5, 1, 800, 480, 1.0f},
    {38, "phone8_720p", "Windows Phone 8", 5, 1, 1280, 768, 1.0f},
    {39, "blackberry_playbook", "BlackBerry PlayBook", 6, 1, 1024, 600, 1.0f},
    {40, "windows_900p", "Windows 900p", 0, 3, 1024, 768, 1.0f},
    {41, "windows_1080p", "Windows 1080p", 0, 3, 1024, 768, 1.0f},
    {42, "macosx_900p", "Mac OS X 900p", 1, 3, 1024, 768, 1.0f},
    {43, "macosx_1080p", "Mac OS X 1080p", 1, 3, 1024, 768, 1.0f},
    {44, "blackberry_z10", "BlackBerry Z10", 6, 1, 1280, 768, 1.0f},
    {45, "blackberry_q10", "BlackBerry Q10", 6, 1, 720, 720, 1.0f},
    {46, "Tizen_ETC_720p_Smartphone", "Tizen RD-PQ", 7, 1, 1280, 720, 1.0f},
    {47, "linux", "Linux", 8, 3, 1024, 768, 1.0f},
    {48, "linux_900p", "Linux 900p", 8, 3, 1024, 768, 1.0f},
    {49, "linux_1080p", "Linux 1080p", 8, 3, 1024, 768, 1.0f},
    {50, "Android_ETC_1080p_Tablet", "Android_ETC_1080p_Tablet", 3, 1, 1920, 1080, 1.0f},
    {51, "Android_PVR_1080p_Tablet", "Android_PVR_1080p_Tablet", 3, 1, 1920, 1080, 1.0f},
    {52, "Android_DDS_1080p_Tablet", "Android_DDS_1080p_Tablet", 3, 1, 1920, 1080, 1.0f},
};

TEST(PortingManagerCatalogue, HoldsEveryDeviceInOrderWithItsFirstDisplayMode)
{
    Testing::LogCapture log;
    CPortingManager manager;

    const std::vector<std::shared_ptr<IDeviceTypeInfo>> devices = manager.GetDeviceTypeInfos();

    ASSERT_EQ(devices.size(), std::size(kCatalogue));
    for (size_t i = 0; i < devices.size(); ++i)
    {
        const CatalogueRow& row = kCatalogue[i];
        const IDeviceTypeInfo& device = *devices[i];
        SCOPED_TRACE(row.key);
        EXPECT_EQ(device.GetId(), row.id);
        EXPECT_STREQ(device.GetName(), row.key);
        EXPECT_STREQ(device.GetDisplayName(), row.displayName);
        EXPECT_EQ(device.GetPlatformKind(), row.platformKind);
        ASSERT_EQ(device.GetDisplayModes().size(), row.modeCount);
        EXPECT_EQ(device.GetDisplayModes()[0].width, row.firstWidth);
        EXPECT_EQ(device.GetDisplayModes()[0].height, row.firstHeight);
        EXPECT_FLOAT_EQ(device.GetDisplayModes()[0].density, row.firstDensity);
    }
    EXPECT_FALSE(log.Contains("Failed to parse display modeStr"));
}

TEST(PortingManagerCatalogue, DesktopsListTheirWiderModesInOrder)
{
    CPortingManager manager;
    for (const char* key : {"windows", "windows_1080p", "macosx_900p", "linux"})
    {
        SCOPED_TRACE(key);
        const std::vector<SDisplayMode>& modes = manager.GetDeviceTypeInfoByName(key)->GetDisplayModes();
        ASSERT_EQ(modes.size(), 3u);
        EXPECT_EQ(modes[1].width, 1280);
        EXPECT_EQ(modes[2].width, 1366);
        EXPECT_EQ(modes[2].height, 768);
    }
}

struct PropertyCase
{
    const char* key;
    const char* name;
    /// Null when the device must not define the property.
    const char* value;
};

TEST(PortingManagerCatalogue, RowsDefineTheirPropertiesAsWritten)
{
    const PropertyCase cases[] = {
        {"windows", "DPI", "96.0"},
        {"windows", "DragOffset", "0:0"},
        {"windows", "Dictionaries", "text.xml"},
        {"windows", "LowResourcesResolution", nullptr},
        {"windows", "MaxVideoSize", nullptr},
        {"iphone", "LowResourcesResolution", "480:320"},
        {"iphone", "DPI", "163.0"},
        {"iphone", "DragOffset", "-40:-50"},
        {"iphone", "Dictionaries", "text.xml,text_ios.xml"},
        {"iphone", "MaxVideoSize", "512:512"},
        {"iphone4", "LowResourcesResolution", nullptr},
        {"ipad3", "LowResourcesResolution", "0:0"},
        {"metro", "Dictionaries", "text.xml,text_ios.xml,text_metro.xml"},
        {"metro", "MaxVideoSize", "1024:1024"},
        {"kindle_fire_hd89", "Dictionaries", "text.xml,text_ios.xml,text_kindle_fire.xml"},
        {"nook_hd_plus", "DPI", "256.0"},
        {"blackberry_q10", "MaxVideoSize", nullptr},
        {"blackberry_q10", "DragOffset", "-70:-70"},
        {"Tizen_ETC_720p_Smartphone", "DPI", "306.0"},
        {"linux_1080p", "DragOffset", "0:0"},
        {"Android_DDS_1080p_Tablet", "DragOffset", "-80:-80"},
    };
    CPortingManager manager;
    for (const PropertyCase& expected : cases)
    {
        SCOPED_TRACE(std::string(expected.key) + " " + expected.name);
        const std::shared_ptr<IDeviceTypeInfo> device = manager.GetDeviceTypeInfoByName(expected.key);
        ASSERT_NE(device, nullptr);
        if (expected.value == nullptr)
            EXPECT_EQ(device->GetProperty(expected.name), nullptr);
        else
            EXPECT_STREQ(device->GetProperty(expected.name), expected.value);
    }
}

constexpr std::array<const char*, 8> kSceneTypes = {"Location", "HO",   "Cutscene", "Minigame",
                                                    "Diary",    "Zoom", "Mainmenu", "Dialog"};

std::string SceneFactorName(const char* factor, const char* sceneType)
{
    return std::string(factor) + ".SceneType(" + sceneType + ")";
}

TEST(PortingManagerCatalogue, OnlyTheTunedDevicesDefineSceneTypeFactors)
{
    const std::set<std::string> tuned = {"windows",
                                         "macosx",
                                         "iphone",
                                         "iphone4",
                                         "iphone4s",
                                         "iphone5",
                                         "ipad",
                                         "ipad2",
                                         "ipad3",
                                         "android_smartphone",
                                         "android_smartphone_low",
                                         "android_tablet",
                                         "kindle_fire",
                                         "metro",
                                         "windows_900p",
                                         "windows_1080p",
                                         "macosx_900p",
                                         "macosx_1080p",
                                         "linux",
                                         "linux_900p",
                                         "linux_1080p"};
    CPortingManager manager;
    for (const std::shared_ptr<IDeviceTypeInfo>& device : manager.GetDeviceTypeInfos())
    {
        const bool expected = tuned.count(device->GetName()) != 0;
        for (const char* sceneType : kSceneTypes)
        {
            for (const char* factor : {"AtlasDownscaleFactor", "MaxZoomFactor"})
            {
                const std::string name = SceneFactorName(factor, sceneType);
                EXPECT_EQ(device->GetProperty(name.c_str()) != nullptr, expected)
                    << device->GetName() << " " << name;
            }
        }
    }
}

struct SceneFactorCase
{
    const char* key;
    std::array<const char*, 8> atlasDownscale;
    std::array<const char*, 8> maxZoom;
};

TEST(PortingManagerCatalogue, SceneTypeFactorsKeepTheirTexts)
{
    const SceneFactorCase cases[] = {
        {"iphone",
         {"0.63", "0.63", "0.42", "0.63", "0.5", "0.5", "0.42", "0.63"},
         {"2.0", "2.0", "1.0", "1.0", "1.0", "1.0", "1.0", "1.0"}},
        {"iphone5",
         {"1.0", "1.0", "0.84", "1.0", "0.84", "1.0", "0.84", "1.0"},
         {"2.0", "2.0", "1.0", "1.0", "1.0", "1.0", "1.0", "1.0"}},
        {"android_smartphone",
         {"0.625", "1.0", "0.625", "0.625", "0.625", "0.625", "0.625", "0.625"},
         {"1.0", "2.0", "1.0", "1.0", "1.0", "1.0", "1.0", "1.0"}},
        {"android_smartphone_low",
         {"0.375", "0.750", "0.375", "0.750", "0.375", "0.375", "0.375", "0.375"},
         {"1.0", "2.0", "1.0", "1.0", "1.0", "1.0", "1.0", "1.0"}},
        {"kindle_fire",
         {"0.8", "1.0", "0.8", "1.0", "0.8", "0.8", "0.8", "0.8"},
         {"1.0", "1.8", "1.0", "1.0", "1.0", "1.0", "1.0", "1.0"}},
        {"metro",
         {"1.0", "1.0", "1.0", "1.0", "1.0", "1.0", "1.0", "1.0"},
         {"1.0", "1.8", "1.0", "1.0", "1.0", "1.0", "1.0", "1.0"}},
        {"macosx_1080p",
         {"1.0", "1.0", "1.0", "1.0", "1.0", "1.0", "1.0", "1.0"},
         {"1.0", "1.0", "1.0", "1.0", "1.0", "1.0", "1.0", "1.0"}},
    };
    CPortingManager manager;
    for (const SceneFactorCase& expected : cases)
    {
        const std::shared_ptr<IDeviceTypeInfo> device = manager.GetDeviceTypeInfoByName(expected.key);
        ASSERT_NE(device, nullptr) << expected.key;
        for (size_t i = 0; i < kSceneTypes.size(); ++i)
        {
            SCOPED_TRACE(std::string(expected.key) + " " + kSceneTypes[i]);
            EXPECT_STREQ(device->GetProperty(SceneFactorName("AtlasDownscaleFactor", kSceneTypes[i]).c_str()),
                         expected.atlasDownscale[i]);
            EXPECT_STREQ(device->GetProperty(SceneFactorName("MaxZoomFactor", kSceneTypes[i]).c_str()),
                         expected.maxZoom[i]);
        }
    }
}

TEST(PortingManager, FindsDevicesByExactKeyOrIdentifier)
{
    CPortingManager manager;

    const std::shared_ptr<IDeviceTypeInfo> windows = manager.GetDeviceTypeInfoByName("windows");
    ASSERT_NE(windows, nullptr);
    EXPECT_EQ(windows->GetId(), 1);
    EXPECT_EQ(manager.GetDeviceTypeInfoById(1), windows);
    EXPECT_STREQ(manager.GetDeviceTypeInfoById(52)->GetName(), "Android_DDS_1080p_Tablet");
    EXPECT_EQ(manager.GetDeviceTypeInfoByName("Android_ETC_720p_Tablet")->GetId(), 25);

    for (const char* missing : {"Windows", "windows ", "", "android_etc_720p_tablet"})
        EXPECT_EQ(manager.GetDeviceTypeInfoByName(missing), nullptr) << '"' << missing << '"';
    EXPECT_EQ(manager.GetDeviceTypeInfoByName(nullptr), nullptr);
    for (int32_t missing : {0, -1, 53})
        EXPECT_EQ(manager.GetDeviceTypeInfoById(missing), nullptr) << missing;
}

TEST(PortingManager, EveryManagerSharesTheOneCatalogue)
{
    CPortingManager first;
    CPortingManager second;

    std::vector<std::shared_ptr<IDeviceTypeInfo>> copy = first.GetDeviceTypeInfos();
    copy.clear();

    const std::vector<std::shared_ptr<IDeviceTypeInfo>> devices = second.GetDeviceTypeInfos();
    ASSERT_EQ(devices.size(), std::size(kCatalogue));
    EXPECT_EQ(devices[8], first.GetDeviceTypeInfoByName("ipad3"));
    EXPECT_EQ(devices[8], second.GetDeviceTypeInfoById(9));
}

struct PreferenceCase
{
    std::vector<std::string> preferences;
    std::vector<std::string> candidates;
    int32_t index;
};

TEST(PortingManager, PreferenceOrderDecidesWhichCandidateIsChosen)
{
    const PreferenceCase cases[] = {
        {{"ETC", "PVR"}, {"DDS", "PVR", "ETC"}, 2},
        {{"android", "ios"}, {"ios", "android"}, 1},
        {{"PVR", "ETC"}, {"DDS", "PVR", "ETC"}, 1},
        {{"ATC", "ETC"}, {"ETC", "DDS", "ETC"}, 0},
        {{"ETC"}, {"DDS", "PVR"}, -1},
        {{"etc"}, {"ETC"}, -1},
        {{}, {"ios", "android"}, -1},
        {{"ios"}, {}, -1},
    };
    for (const PreferenceCase& expected : cases)
    {
        CPortingManager manager;
        manager.SetPreferenceList(expected.preferences);
        EXPECT_EQ(manager.FindPreferredIndex(expected.candidates), expected.index)
            << testing::PrintToString(expected.preferences) << " over "
            << testing::PrintToString(expected.candidates);
    }
}

TEST(PortingManager, NewPreferenceListReplacesTheOldOne)
{
    CPortingManager manager;
    manager.SetPreferenceList({"ETC", "PVR"});
    manager.SetPreferenceList({"DDS"});

    EXPECT_EQ(manager.FindPreferredIndex({"PVR", "ETC"}), -1);
    EXPECT_EQ(manager.FindPreferredIndex({"PVR", "DDS"}), 1);
}

TEST(PortingManager, KeepsItsPortingSettings)
{
    CPortingManager manager;
    EXPECT_EQ(manager.GetPortingTarget(), "");
    EXPECT_FALSE(manager.GetFlag());
    EXPECT_TRUE(manager.IsAvailable());

    manager.SetPortingTarget("android");
    manager.ClearFlag();

    EXPECT_EQ(manager.GetPortingTarget(), "android");
    EXPECT_FALSE(manager.GetFlag());
}

TEST(PortingManager, DragOffsetComesFromTheCurrentDevice)
{
    SCoreInitParams params;
    params.device = "iphone4";
    Testing::ScopedLoom loom(params);
    ASSERT_NE(loom.Get(), nullptr);
    const std::shared_ptr<CPortingManager> manager = loom->GetPortingManager();

    const vec2 offset = manager->GetDragOffset();
    EXPECT_FLOAT_EQ(offset.x, -80.0f);
    EXPECT_FLOAT_EQ(offset.y, -100.0f);

    const struct
    {
        const char* key;
        vec2 offset;
    } others[] = {
        {"windows", {0.0f, 0.0f}}, {"iphone", {-40.0f, -50.0f}}, {"blackberry_playbook", {-50.0f, -50.0f}}};
    for (const auto& expected : others)
    {
        loom->SetDeviceTypeInfo(manager->GetDeviceTypeInfoByName(expected.key));
        EXPECT_EQ(manager->GetDragOffset().x, expected.offset.x) << expected.key;
        EXPECT_EQ(manager->GetDragOffset().y, expected.offset.y) << expected.key;
    }
}

TEST(PortingManager, DictionaryListSeparatesTheFilesWithSemicolons)
{
    SCoreInitParams params;
    params.device = "android_tablet";
    Testing::ScopedLoom loom(params);
    ASSERT_NE(loom.Get(), nullptr);
    const std::shared_ptr<CPortingManager> manager = loom->GetPortingManager();

    EXPECT_EQ(manager->GetDictionaryList(), "text.xml;text_ios.xml");
    loom->SetDeviceTypeInfo(manager->GetDeviceTypeInfoByName("kindle_fire_hd7"));
    EXPECT_EQ(manager->GetDictionaryList(), "text.xml;text_ios.xml;text_kindle_fire.xml");
    loom->SetDeviceTypeInfo(manager->GetDeviceTypeInfoByName("windows"));
    EXPECT_EQ(manager->GetDictionaryList(), "text.xml");
}

TEST(PortingManager, DeviceSettingsWithoutAFullPairOrFlagFallBack)
{
    Testing::ScopedLoom loom;
    ASSERT_NE(loom.Get(), nullptr);
    const std::shared_ptr<CPortingManager> manager = loom->GetPortingManager();
    auto device = std::make_shared<CDeviceTypeInfo>(100, "custom", "Custom", std::vector<SDisplayMode>{}, 2);
    loom->SetDeviceTypeInfo(device);

    EXPECT_TRUE(manager->IsSceneZoomSupported());
    EXPECT_EQ(manager->GetInventoryOffset().x, 0.0f);
    EXPECT_EQ(manager->GetDragOffset().y, 0.0f);
    EXPECT_EQ(manager->GetDictionaryList(), "");

    device->SetProperty("DragOffset", "-30");
    device->SetProperty("InventoryOffset", "12:-3.5");
    device->SetProperty("SceneZoomSupported", "0");
    EXPECT_EQ(manager->GetDragOffset().x, 0.0f);
    EXPECT_EQ(manager->GetDragOffset().y, 0.0f);
    EXPECT_EQ(manager->GetInventoryOffset().x, 12.0f);
    EXPECT_EQ(manager->GetInventoryOffset().y, -3.5f);
    EXPECT_FALSE(manager->IsSceneZoomSupported());

    device->SetProperty("SceneZoomSupported", "TRUE");
    EXPECT_TRUE(manager->IsSceneZoomSupported());
}

void ExpectNeutralDeviceAnswers(CPortingManager& manager)
{
    EXPECT_EQ(manager.GetDragOffset().x, 0.0f);
    EXPECT_EQ(manager.GetDragOffset().y, 0.0f);
    EXPECT_EQ(manager.GetInventoryOffset().x, 0.0f);
    EXPECT_EQ(manager.GetDictionaryList(), "");
    EXPECT_TRUE(manager.IsSceneZoomSupported());
    EXPECT_FALSE(IsDesktopPlatform());
    EXPECT_FALSE(IsMobilePlatform());
    EXPECT_FALSE(IsPlatform(0));
    EXPECT_TRUE(IsPlatform(-1));
}

TEST(PortingManager, AnUnknownDeviceGivesNeutralAnswers)
{
    SCoreInitParams params;
    params.device = "toaster";
    Testing::ScopedLoom loom(params);
    ASSERT_NE(loom.Get(), nullptr);
    ASSERT_EQ(loom->GetDeviceTypeInfo(), nullptr);

    ExpectNeutralDeviceAnswers(*loom->GetPortingManager());
}

TEST(PortingManager, WithoutAnEngineRootTheAnswersAreNeutral)
{
    CPortingManager manager;
    ExpectNeutralDeviceAnswers(manager);
}

struct PlatformCase
{
    const char* key;
    int32_t kind;
    bool desktop;
    bool mobile;
};

TEST(PlatformHelpers, ClassifyTheCurrentDevice)
{
    const PlatformCase cases[] = {
        {"windows", 0, true, false},        {"macosx_1080p", 1, true, false},
        {"ipad3", 2, false, true},          {"kindle_fire", 3, false, true},
        {"metro", 4, false, true},          {"phone8_720p", 5, false, true},
        {"blackberry_z10", 6, false, true}, {"Tizen_ETC_720p_Smartphone", 7, false, true},
        {"linux_900p", 8, false, false},
    };
    Testing::ScopedLoom loom;
    ASSERT_NE(loom.Get(), nullptr);
    const std::shared_ptr<CPortingManager> manager = loom->GetPortingManager();
    for (const PlatformCase& expected : cases)
    {
        SCOPED_TRACE(expected.key);
        loom->SetDeviceTypeInfo(manager->GetDeviceTypeInfoByName(expected.key));
        EXPECT_TRUE(IsPlatform(expected.kind));
        EXPECT_FALSE(IsPlatform(expected.kind + 1));
        EXPECT_EQ(IsDesktopPlatform(), expected.desktop);
        EXPECT_EQ(IsMobilePlatform(), expected.mobile);
    }
}

TEST(PlatformHelpers, OnlyTheHandheldKindsAreMobileValues)
{
    const bool mobile[] = {false, false, false, true, true, true, true, true, true, false, false};
    for (int32_t kind = -1; kind <= 9; ++kind)
        EXPECT_EQ(IsMobilePlatformValue(kind), mobile[kind + 1]) << kind;
}

} // namespace
} // namespace Talon
