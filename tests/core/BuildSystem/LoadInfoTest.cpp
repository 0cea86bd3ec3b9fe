#include "core/Source/BuildSystem/LoadInfo.h"

#include "core/Source/LoomEnums.h"
#include "core/Source/XMLParser/XMLNodeEx.h"
#include "platform/Source/IO/MemoryStream.h"
#include "platform/Source/IO/StreamReader.h"
#include "support/LittleEndian.h"
#include "support/LogCapture.h"
#include "support/ScopedLoom.h"

#include <bit>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Talon
{
namespace
{

using Testing::AppendLe32;
using Testing::LogCapture;
using Testing::ScopedLoom;

SCoreInitParams OnDevice(const char* device)
{
    SCoreInitParams params;
    params.device = device;
    return params;
}

std::shared_ptr<IStreamReader> ReaderOver(const std::vector<uint8_t>& bytes)
{
    std::vector<uint8_t> copy = bytes;
    return StreamReader::Create(MemoryStream::CreateFromBuffer(
        copy.data(), static_cast<uint32_t>(copy.size()), false, true, "loadinfo.binldinfo"));
}

std::shared_ptr<IXMLNode> XmlRoot(const std::string& xml)
{
    std::vector<uint8_t> bytes(xml.begin(), xml.end());
    std::shared_ptr<CXMLNodeEx> root = CreateXMLNodeEx();
    root->LoadFromStream(ReaderOver(bytes), 0);
    return root;
}

/// Builds binary load-info files field by field.
class BinaryFile
{
public:
    BinaryFile& U32(uint32_t value)
    {
        AppendLe32(bytes, value);
        return *this;
    }
    BinaryFile& F32(float value) { return U32(std::bit_cast<uint32_t>(value)); }
    BinaryFile& Byte(uint8_t value)
    {
        bytes.push_back(value);
        return *this;
    }
    BinaryFile& Text(const std::string& text)
    {
        U32(static_cast<uint32_t>(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    BinaryFile& List(const std::vector<std::string>& texts)
    {
        U32(static_cast<uint32_t>(texts.size()));
        for (const std::string& text : texts)
            Text(text);
        return *this;
    }
    BinaryFile& Append(const BinaryFile& other)
    {
        bytes.insert(bytes.end(), other.bytes.begin(), other.bytes.end());
        return *this;
    }

    std::vector<uint8_t> bytes;
};

/// The header: version 1, the languages, hd, 20 reserved bytes and the landing page.
BinaryFile Header(const std::vector<std::pair<std::string, std::vector<std::string>>>& languages,
                  bool hd = true)
{
    BinaryFile file;
    file.U32(1).U32(static_cast<uint32_t>(languages.size()));
    for (const auto& [code, packs] : languages)
        file.Text(code).List(packs);
    file.Byte(hd ? 1 : 0);
    for (int i = 0; i < 20; ++i)
        file.Byte(0xEE);
    // Landing page: Data1, Data2, Data3, the eight Data4 bytes, then the copy word.
    file.U32(0x11223344).Byte(0x55).Byte(0x66).Byte(0x77).Byte(0x00);
    for (uint8_t byte = 1; byte <= 8; ++byte)
        file.Byte(byte);
    return file.U32(9);
}

/// The fields of one device record, every one told apart by the marker.
BinaryFile RecordBody(const std::string& marker, uint32_t zoomBytes = 44, float zoomBase = 2.0f)
{
    BinaryFile body;
    body.List({marker + "_pack", "Data"}).List({marker + "_loc"}).List({marker + "_text.xml"});
    body.Text(marker + ".loomfont").Text(marker + "_webm").U32(5).U32(zoomBytes);
    for (uint32_t i = 0; i < zoomBytes / 4; ++i)
        body.F32(zoomBase + static_cast<float>(i));
    for (uint32_t i = 0; i < zoomBytes % 4; ++i)
        body.Byte(0);
    return body.Byte(1).F32(0.75f);
}

BinaryFile& AddRecord(BinaryFile& file, const std::string& device, const BinaryFile& body)
{
    return file.Text(device).U32(static_cast<uint32_t>(body.bytes.size())).Append(body);
}

/// Three devices; the running device is the second.
BinaryFile ThreeDeviceFile()
{
    BinaryFile file = Header({{"en", {"Game_en.lom"}}, {"de", {"Game_de.lom", "Voices_de.lom"}}});
    file.U32(3);
    AddRecord(file, "windows", RecordBody("first"));
    AddRecord(file, "windows_900p", RecordBody("second"));
    AddRecord(file, "android", RecordBody("third"));
    return file;
}

TEST(LoadInfo, StartsWithNeutralValues)
{
    CLoadInfo info;
    EXPECT_FALSE(info.HasLanguages());
    EXPECT_EQ(info.GetAtlasPixelFormat(), ETextureFormat::NotFound);
    EXPECT_EQ(info.GetGenSizeFactor(), 1.0f);
    EXPECT_EQ(info.GetItemSlotScale(), 1.0f);
    for (int32_t scene = -1; scene <= 11; ++scene)
        EXPECT_EQ(info.GetMaxZoomFactor(scene), 1.0f) << scene;
}

TEST(LoadInfo, BinaryFileAppliesTheRecordOfTheRunningDevice)
{
    ScopedLoom loom(OnDevice("windows_900p"));
    CLoadInfo info;
    ASSERT_TRUE(info.LoadBinary(ReaderOver(ThreeDeviceFile().bytes)));

    ASSERT_TRUE(info.HasLanguages());
    const std::map<std::string, std::vector<std::string>> languages = {
        {"de", {"Game_de.lom", "Voices_de.lom"}}, {"en", {"Game_en.lom"}}};
    EXPECT_EQ(info.GetLanguages(), languages);
    EXPECT_TRUE(info.IsHighDefinition());
    const LOOM_GUID& page = info.GetLandingPageGuid();
    EXPECT_EQ(page.Data1, 0x11223344u);
    EXPECT_EQ(page.Data2, 0x6655u);
    EXPECT_EQ(page.Data3, 0x0077u);
    EXPECT_EQ(page.Data4[0], 1);
    EXPECT_EQ(page.Data4[7], 8);
    EXPECT_EQ(page.copyWord, 9u);

    EXPECT_EQ(info.GetPackages(), (std::vector<std::string>{"second_pack", "Data"}));
    EXPECT_EQ(info.GetLocalizedPackages(), std::vector<std::string>{"second_loc"});
    EXPECT_EQ(info.GetTexts(), std::vector<std::string>{"second_text.xml"});
    EXPECT_TRUE(info.GetAtlases().empty());
    EXPECT_EQ(info.GetFontDescriptorFile(), "second.loomfont");
    EXPECT_EQ(info.GetVideoExtension(), "second_webm");
    EXPECT_EQ(info.GetAtlasPixelFormat(), 5);
    EXPECT_EQ(info.GetMaxZoomFactor(0), 2.0f);
    EXPECT_EQ(info.GetMaxZoomFactor(10), 12.0f);
    EXPECT_EQ(info.GetMaxZoomFactor(11), 1.0f);
    EXPECT_TRUE(info.IsClamp43v());
    EXPECT_EQ(info.GetItemSlotScale(), 0.75f);
}

TEST(LoadInfo, BinaryFileServesAnUnnamedDeviceSilentlyWithTheLastRecord)
{
    ScopedLoom loom(OnDevice("windows_1080p"));
    LogCapture log;
    CLoadInfo info;
    ASSERT_TRUE(info.LoadBinary(ReaderOver(ThreeDeviceFile().bytes)));
    EXPECT_EQ(info.GetFontDescriptorFile(), "third.loomfont");
    EXPECT_TRUE(log.Lines('e').empty());
}

TEST(LoadInfo, BinaryZoomBlockOfAnotherSizeCopiesAtMostElevenFactors)
{
    struct Case
    {
        uint32_t zoomBytes;
        float tenth;
        float eleventh;
    };
    // Fewer bytes leave the last factors as they were; more are skipped, and the fields after
    // them are still read.
    const Case cases[] = {{40, 11.0f, 1.0f}, {44, 11.0f, 12.0f}, {52, 11.0f, 12.0f}};
    ScopedLoom loom(OnDevice("windows"));
    for (const Case& test : cases)
    {
        BinaryFile file = Header({{"en", {}}});
        file.U32(1);
        AddRecord(file, "windows", RecordBody("only", test.zoomBytes));
        CLoadInfo info;
        ASSERT_TRUE(info.LoadBinary(ReaderOver(file.bytes))) << test.zoomBytes;
        EXPECT_EQ(info.GetMaxZoomFactor(9), test.tenth) << test.zoomBytes;
        EXPECT_EQ(info.GetMaxZoomFactor(10), test.eleventh) << test.zoomBytes;
        EXPECT_EQ(info.GetItemSlotScale(), 0.75f) << test.zoomBytes;
    }
}

TEST(LoadInfo, BinaryFileWithoutDeviceRecordsFails)
{
    ScopedLoom loom(OnDevice("windows"));
    BinaryFile file = Header({{"en", {"Game_en.lom"}}});
    file.U32(0);
    CLoadInfo info;
    EXPECT_FALSE(info.LoadBinary(ReaderOver(file.bytes)));
    EXPECT_TRUE(info.GetPackages().empty());
}

TEST(LoadInfo, BinaryFileNeedsAReaderAndARunningDevice)
{
    CLoadInfo info;
    EXPECT_FALSE(info.LoadBinary(ReaderOver(ThreeDeviceFile().bytes)));
    EXPECT_FALSE(info.HasLanguages());

    ScopedLoom loom(OnDevice("windows"));
    EXPECT_FALSE(info.LoadBinary(nullptr));
}

TEST(LoadInfo, EveryShortenedBinaryFileIsRefusedWithoutChangingAnything)
{
    // An unnamed device reads the last record, so every byte of the file is needed.
    ScopedLoom loom(OnDevice("windows_1080p"));
    const std::vector<uint8_t> whole = ThreeDeviceFile().bytes;
    for (size_t length = 0; length < whole.size(); ++length)
    {
        const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        LogCapture log;
        CLoadInfo info;
        EXPECT_FALSE(info.LoadBinary(ReaderOver(cut))) << length;
        EXPECT_FALSE(info.HasLanguages()) << length;
        EXPECT_TRUE(info.GetPackages().empty()) << length;
        EXPECT_TRUE(log.Contains("is damaged")) << length;
    }
}

TEST(LoadInfo, DamagedCountsAndLengthsAreRefusedBeforeAnythingIsAllocated)
{
    struct Case
    {
        const char* what;
        BinaryFile file;
    };
    BinaryFile hugeLanguageCount;
    hugeLanguageCount.U32(1).U32(0x40000000);
    BinaryFile hugeCodeLength;
    hugeCodeLength.U32(1).U32(1).U32(0xFFFFFFF0).Text("en");
    BinaryFile hugePackCount;
    hugePackCount.U32(1).U32(1).Text("en").U32(0x3FFFFFFF);
    BinaryFile hugeDeviceCount = Header({{"en", {}}});
    hugeDeviceCount.U32(0x20000000);
    BinaryFile recordBeyondTheFile = Header({{"en", {}}});
    recordBeyondTheFile.U32(2).Text("other").U32(0x7FFFFFFF).Append(RecordBody("x"));
    AddRecord(recordBeyondTheFile, "windows", RecordBody("y"));
    BinaryFile fieldsBeyondTheRecord = Header({{"en", {}}});
    BinaryFile body = RecordBody("z");
    fieldsBeyondTheRecord.U32(1)
        .Text("windows")
        .U32(static_cast<uint32_t>(body.bytes.size() - 5))
        .Append(body);
    BinaryFile hugeZoomSize = Header({{"en", {}}});
    BinaryFile zoomBody;
    zoomBody.List({}).List({}).List({}).Text("").Text("").U32(0).U32(0xFFFFFFFF).Byte(0).F32(1.0f);
    AddRecord(hugeZoomSize, "windows", zoomBody);

    const Case cases[] = {
        {"a language count beyond the file", hugeLanguageCount},
        {"a code length beyond the file", hugeCodeLength},
        {"a package count beyond the file", hugePackCount},
        {"a device count beyond the file", hugeDeviceCount},
        {"a skipped record beyond the file", recordBeyondTheFile},
        {"fields running past their record", fieldsBeyondTheRecord},
        {"a zoom size beyond the record", hugeZoomSize},
    };
    ScopedLoom loom(OnDevice("windows"));
    for (const Case& test : cases)
    {
        LogCapture log;
        CLoadInfo info;
        EXPECT_FALSE(info.LoadBinary(ReaderOver(test.file.bytes))) << test.what;
        EXPECT_FALSE(info.HasLanguages()) << test.what;
        EXPECT_TRUE(log.Contains("is damaged")) << test.what;
    }
}

TEST(LoadInfo, BinaryRecordMayDeclareMoreBytesThanItsFieldsTake)
{
    ScopedLoom loom(OnDevice("windows"));
    BinaryFile file = Header({{"en", {}}});
    BinaryFile padded = RecordBody("padded");
    padded.U32(0xABABABAB);
    file.U32(2);
    AddRecord(file, "windows", padded);
    AddRecord(file, "android", RecordBody("other"));
    CLoadInfo info;
    ASSERT_TRUE(info.LoadBinary(ReaderOver(file.bytes)));
    EXPECT_EQ(info.GetFontDescriptorFile(), "padded.loomfont");
}

const char* const kTwoDevices = R"(<loadinfo hd="1" LandingPage="1:2:3:4:5:6:7:8:9:10:11">
  <languages>
    <lang name="en" packs="en, common"/>
    <lang name="de" packs="de"/>
  </languages>
  <device name="windows" packages="Game, Data" loc_packages="Game" atlases="a1,a2" texts="text.xml"
          fontdesc="fonts.loomfont" video_ext="webm" atlas_fmt="ETC1" clamp43v="t" item_ic_sc="0.5">
    <zoom scene="HO" factor="1.5"/>
    <zoom scene="Nowhere" factor="3"/>
  </device>
  <device name="android" packages="Droid" atlas_fmt="BC7" video_ext="ogv"/>
</loadinfo>)";

TEST(LoadInfo, XmlAppliesTheElementOfTheRunningDevice)
{
    ScopedLoom loom(OnDevice("windows"));
    CLoadInfo info;
    ASSERT_TRUE(info.ParseLoadInfoFile(XmlRoot(kTwoDevices)));

    const std::map<std::string, std::vector<std::string>> languages = {{"de", {"de"}},
                                                                       {"en", {"en", "common"}}};
    EXPECT_EQ(info.GetLanguages(), languages);
    EXPECT_TRUE(info.IsHighDefinition());
    EXPECT_EQ(info.GetLandingPageGuid().Data1, 1u);
    EXPECT_EQ(info.GetLandingPageGuid().Data4[7], 11);
    EXPECT_EQ(info.GetLandingPageGuid().copyWord, 0u);

    EXPECT_EQ(info.GetPackages(), (std::vector<std::string>{"Game", "Data"}));
    EXPECT_EQ(info.GetLocalizedPackages(), std::vector<std::string>{"Game"});
    EXPECT_EQ(info.GetAtlases(), (std::vector<std::string>{"a1", "a2"}));
    EXPECT_EQ(info.GetTexts(), std::vector<std::string>{"text.xml"});
    EXPECT_EQ(info.GetFontDescriptorFile(), "fonts.loomfont");
    EXPECT_EQ(info.GetVideoExtension(), "webm");
    EXPECT_EQ(info.GetAtlasPixelFormat(), 5);
    EXPECT_TRUE(info.IsClamp43v());
    EXPECT_EQ(info.GetItemSlotScale(), 0.5f);
    EXPECT_EQ(info.GetMaxZoomFactor(EHierarchyType::HO), 1.5f);
    // An unknown scene name lands on "Unspecified".
    EXPECT_EQ(info.GetMaxZoomFactor(EHierarchyType::Unspecified), 3.0f);
    EXPECT_EQ(info.GetMaxZoomFactor(EHierarchyType::Location), 1.0f);
    EXPECT_EQ(info.GetMaxZoomFactor(11), 1.0f);
}

TEST(LoadInfo, XmlWithoutTheRunningDeviceAppliesTheLastOtherElementAndSaysSo)
{
    ScopedLoom loom(OnDevice("windows_900p"));
    LogCapture log;
    CLoadInfo info;
    EXPECT_TRUE(info.ParseLoadInfoFile(XmlRoot(kTwoDevices)));
    EXPECT_TRUE(log.Contains("Load info for device windows_900p not found. Applying load info android"));
    EXPECT_EQ(info.GetPackages(), std::vector<std::string>{"Droid"});
    EXPECT_EQ(info.GetAtlasPixelFormat(), ETextureFormat::NotFound);
    EXPECT_FALSE(info.IsClamp43v());
    EXPECT_TRUE(info.GetFontDescriptorFile().empty());
    // No "item_ic_sc": the scale stays.
    EXPECT_EQ(info.GetItemSlotScale(), 1.0f);
}

TEST(LoadInfo, XmlResultNeedsLanguagesAndAnAppliedDevice)
{
    struct Case
    {
        const char* what;
        const char* xml;
        bool result;
        const char* logged;
    };
    const Case cases[] = {
        {"languages and a device", R"(<l><languages/><device name="windows"/></l>)", true, nullptr},
        {"no languages element", R"(<l><device name="windows" packages="P"/></l>)", false, nullptr},
        {"no device element", R"(<l><languages><lang name="en" packs="x"/></languages></l>)", false,
         "Load info for device windows not found. Applying load info (none found)"},
    };
    ScopedLoom loom(OnDevice("windows"));
    for (const Case& test : cases)
    {
        LogCapture log;
        CLoadInfo info;
        EXPECT_EQ(info.ParseLoadInfoFile(XmlRoot(test.xml)), test.result) << test.what;
        if (test.logged != nullptr)
        {
            EXPECT_TRUE(log.Contains(test.logged)) << test.what;
        }
    }
}

TEST(LoadInfo, XmlBooleansAreTrueByTheirFirstCharacter)
{
    struct Case
    {
        const char* value;
        bool expected;
    };
    const Case cases[] = {{"true", true}, {"1", true},  {"True", true},
                          {"yes", false}, {"0", false}, {"", false}};
    ScopedLoom loom(OnDevice("windows"));
    for (const Case& test : cases)
    {
        CLoadInfo info;
        info.ParseLoadInfoFile(XmlRoot(std::string("<l hd=\"") + test.value +
                                       "\"><device name=\"windows\" clamp43v=\"" + test.value + "\"/></l>"));
        EXPECT_EQ(info.IsHighDefinition(), test.expected) << test.value;
        EXPECT_EQ(info.IsClamp43v(), test.expected) << test.value;
    }
}

TEST(LoadInfo, XmlWithoutRunningDeviceReadsOnlyTheRootAttributes)
{
    CLoadInfo info;
    EXPECT_FALSE(info.ParseLoadInfoFile(XmlRoot(kTwoDevices)));
    EXPECT_TRUE(info.IsHighDefinition());
    EXPECT_FALSE(info.HasLanguages());
    EXPECT_TRUE(info.GetPackages().empty());
    EXPECT_FALSE(info.ParseLoadInfoFile(nullptr));
}

} // namespace
} // namespace Talon
