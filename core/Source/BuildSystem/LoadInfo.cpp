#include "core/Source/BuildSystem/LoadInfo.h"

#include "core/Source/DeviceTypeInfo.h"
#include "core/Source/ILoom.h"
#include "core/Source/LoomEnums.h"
#include "core/Source/LoomModule.h"
#include "core/Source/StringHelpers.h"
#include "core/Source/ValueText.h"
#include "core/Source/XMLParser/IXMLNode.h"
#include "platform/Source/IO/Stream.h"
#include "platform/Source/IO/StreamReader.h"
#include "platform/Source/Utilities/ByteOrder.h"
#include "platform/Source/Utilities/Log.h"
#include "platform/Source/Utilities/StringUtils.h"

#include <algorithm>
#include <bit>
#include <type_traits>

namespace Talon
{

namespace
{

/// The smallest stored forms, used to refuse counts that cannot fit in what is left.
constexpr uint32_t kLengthBytes = 4;
constexpr uint32_t kGuidBytes = 20;

/// Everything a binary file sets, gathered before any of it is applied so that a damaged file
/// changes nothing.
struct SBinaryLoadInfo
{
    std::map<std::string, std::vector<std::string>> languages;
    bool highDefinition = false;
    LOOM_GUID landingPage;
    std::vector<std::string> packages;
    std::vector<std::string> localizedPackages;
    std::vector<std::string> texts;
    std::string fontDescriptorFile;
    std::string videoExtension;
    int32_t atlasPixelFormat = ETextureFormat::NotFound;
    uint8_t zoomBytes[CLoadInfo::kZoomBytes] = {};
    bool clamp43v = false;
    float itemSlotScale = 1.0f;
};

/// Reads the binary form with every count and length checked against the bytes that remain before
/// the current limit (the end of the stream, or of the device record being read). Any read that
/// does not fit marks the reader damaged and fails.
class CBoundedReader
{
public:
    explicit CBoundedReader(IStreamReader& reader) : m_reader(reader), m_stream(*reader.GetStream())
    {
        m_limit = m_stream.GetLength();
    }

    bool IsDamaged() const { return m_damaged; }
    uint32_t Position() { return m_stream.GetPosition(); }
    uint32_t Remaining()
    {
        const uint32_t position = Position();
        return m_limit > position ? m_limit - position : 0;
    }
    void SetLimit(uint32_t limit) { m_limit = limit; }

    bool Bytes(void* buffer, uint32_t count)
    {
        if (!Fits(count))
            return false;
        return Check(m_reader.Read(buffer, count) == count);
    }

    template <typename T> bool Number(T& r_value)
    {
        uint8_t bytes[sizeof(T)];
        if (!Bytes(bytes, sizeof(T)))
            return false;
        if constexpr (std::is_floating_point_v<T>)
            r_value = std::bit_cast<T>(LoadLittleEndian<uint32_t>(bytes));
        else
            r_value = LoadLittleEndian<T>(bytes);
        return true;
    }

    bool Flag(bool& r_value)
    {
        uint8_t byte = 0;
        if (!Bytes(&byte, 1))
            return false;
        r_value = byte != 0;
        return true;
    }

    bool Guid(LOOM_GUID& r_guid)
    {
        if (!Fits(kGuidBytes))
            return false;
        return Check(m_reader.Read(r_guid) == kGuidBytes);
    }

    bool Text(std::string& r_text)
    {
        uint32_t length = 0;
        if (!Number(length) || !Fits(length))
            return false;
        r_text.assign(length, '\0');
        return length == 0 || Bytes(r_text.data(), length);
    }

    bool TextList(std::vector<std::string>& r_list)
    {
        uint32_t count = 0;
        if (!Number(count) || !FitsRecords(count, kLengthBytes))
            return false;
        std::vector<std::string> list(count);
        for (std::string& text : list)
        {
            if (!Text(text))
                return false;
        }
        r_list = std::move(list);
        return true;
    }

    /// Whether count records of at least recordBytes each can still follow.
    bool FitsRecords(uint32_t count, uint32_t recordBytes)
    {
        return Check(count <= Remaining() / recordBytes);
    }

    bool Skip(uint32_t count)
    {
        if (!Fits(count))
            return false;
        return Check(m_reader.Skip(count) == count);
    }

private:
    bool Fits(uint32_t count) { return Check(count <= Remaining()); }
    bool Check(bool condition)
    {
        if (!condition)
            m_damaged = true;
        return condition;
    }

    IStreamReader& m_reader;
    IStream& m_stream;
    uint32_t m_limit = 0;
    bool m_damaged = false;
};

bool ReadHeader(CBoundedReader& reader, SBinaryLoadInfo& r_info)
{
    int32_t version = 0;
    uint32_t languageCount = 0;
    // Each language holds at least a code length and a package count.
    if (!reader.Number(version) || !reader.Number(languageCount) ||
        !reader.FitsRecords(languageCount, 2 * kLengthBytes))
        return false;
    for (uint32_t index = 0; index < languageCount; ++index)
    {
        std::string code;
        std::vector<std::string> packages;
        if (!reader.Text(code) || !reader.TextList(packages))
            return false;
        r_info.languages[code] = std::move(packages);
    }
    uint8_t reserved[kGuidBytes];
    return reader.Flag(r_info.highDefinition) && reader.Bytes(reserved, kGuidBytes) &&
           reader.Guid(r_info.landingPage);
}

/// A record's fields must lie inside the size it declares; bytes it declares beyond its fields are
/// left unread.
bool ReadDeviceRecord(CBoundedReader& reader, uint32_t recordSize, SBinaryLoadInfo& r_info)
{
    reader.SetLimit(reader.Position() + recordSize);
    uint32_t zoomSize = 0;
    if (!reader.TextList(r_info.packages) || !reader.TextList(r_info.localizedPackages) ||
        !reader.TextList(r_info.texts) || !reader.Text(r_info.fontDescriptorFile) ||
        !reader.Text(r_info.videoExtension) || !reader.Number(r_info.atlasPixelFormat) ||
        !reader.Number(zoomSize))
        return false;
    const uint32_t copied = std::min(zoomSize, CLoadInfo::kZoomBytes);
    return reader.Bytes(r_info.zoomBytes, copied) && reader.Skip(zoomSize - copied) &&
           reader.Flag(r_info.clamp43v) && reader.Number(r_info.itemSlotScale);
}

/// True when the running device's record (or the last one) was read; r_found tells whether there
/// was a record at all.
bool ReadDeviceRecords(CBoundedReader& reader, const std::string& deviceName, SBinaryLoadInfo& r_info,
                       bool& r_found)
{
    r_found = false;
    uint32_t deviceCount = 0;
    // Each record holds at least a name length and its size.
    if (!reader.Number(deviceCount) || !reader.FitsRecords(deviceCount, 2 * kLengthBytes))
        return false;
    for (uint32_t index = 0; index < deviceCount; ++index)
    {
        std::string name;
        uint32_t recordSize = 0;
        if (!reader.Text(name) || !reader.Number(recordSize))
            return false;
        if (name == deviceName || index + 1 == deviceCount)
        {
            r_found = true;
            return ReadDeviceRecord(reader, recordSize, r_info);
        }
        if (!reader.Skip(recordSize))
            return false;
    }
    return true;
}

bool ReadBooleanAttribute(IXMLNode& node, const char* name)
{
    const char first = node.GetAttribute(name)[0];
    return first == '1' || first == 'T' || first == 't';
}

std::vector<std::string> SplitAttribute(IXMLNode& node, const char* name, const char* delimiters)
{
    std::vector<std::string> parts;
    Util::Split(node.GetAttribute(name), parts, delimiters, true, false);
    return parts;
}

} // namespace

CLoadInfo::CLoadInfo() : m_atlasPixelFormat(ETextureFormat::NotFound)
{
    std::fill(std::begin(m_maxZoomFactors), std::end(m_maxZoomFactors), 1.0f);
}

std::string CLoadInfo::GetRunningDeviceName()
{
    ILoom* loom = CurrentLoom();
    if (loom == nullptr)
        return {};
    std::shared_ptr<IDeviceTypeInfo> device = loom->GetDeviceTypeInfo();
    return device ? device->GetName() : std::string();
}

float CLoadInfo::GetMaxZoomFactor(int32_t sceneType) const
{
    if (sceneType < 0 || static_cast<size_t>(sceneType) >= kSceneTypeCount)
        return 1.0f;
    return m_maxZoomFactors[sceneType];
}

bool CLoadInfo::LoadBinary(const std::shared_ptr<IStreamReader>& reader)
{
    if (!reader || !reader->GetStream())
        return false;
    const std::string deviceName = GetRunningDeviceName();
    if (deviceName.empty())
        return false;

    CBoundedReader bounded(*reader);
    SBinaryLoadInfo info;
    for (size_t index = 0; index < kSceneTypeCount; ++index)
        StoreLittleEndian(info.zoomBytes + 4 * index, std::bit_cast<uint32_t>(m_maxZoomFactors[index]));

    bool found = false;
    if (!ReadHeader(bounded, info) || !ReadDeviceRecords(bounded, deviceName, info, found))
    {
        TL_LOG_ERROR(1, "Load info %s is damaged; it was not applied.", reader->GetStream()->GetName());
        return false;
    }

    for (auto& [code, packages] : info.languages)
        m_languages[code] = std::move(packages);
    m_highDefinition = info.highDefinition;
    m_landingPage.SetGuid(info.landingPage);
    if (!found)
        return false;

    m_packages = std::move(info.packages);
    m_localizedPackages = std::move(info.localizedPackages);
    m_texts = std::move(info.texts);
    m_fontDescriptorFile = std::move(info.fontDescriptorFile);
    m_videoExtension = std::move(info.videoExtension);
    m_atlasPixelFormat = info.atlasPixelFormat;
    for (size_t index = 0; index < kSceneTypeCount; ++index)
        m_maxZoomFactors[index] =
            std::bit_cast<float>(LoadLittleEndian<uint32_t>(info.zoomBytes + 4 * index));
    m_clamp43v = info.clamp43v;
    m_itemSlotScale = info.itemSlotScale;
    return true;
}

bool CLoadInfo::ParseLoadInfoFile(const std::shared_ptr<IXMLNode>& root)
{
    if (!root)
        return false;
    std::fill(std::begin(m_maxZoomFactors), std::end(m_maxZoomFactors), 1.0f);
    m_highDefinition = ReadBooleanAttribute(*root, "hd");
    if (root->HasAttribute("LandingPage"))
        m_landingPage.SetGuid(ParseLoomGuid(root->GetAttribute("LandingPage")));

    const std::string deviceName = GetRunningDeviceName();
    if (deviceName.empty())
        return false;

    bool languagesSeen = false;
    std::shared_ptr<IXMLNode> chosen;
    std::shared_ptr<IXMLNode> fallback;
    for (int index = 0; index < root->GetChildCount(); ++index)
    {
        std::shared_ptr<IXMLNode> child = root->GetChild(index);
        if (child->IsNamed("languages"))
        {
            languagesSeen = true;
            for (int langIndex = 0; std::shared_ptr<IXMLNode> lang = child->FindChild("lang", langIndex);
                 ++langIndex)
                m_languages[lang->GetAttribute("name")] = SplitAttribute(*lang, "packs", ", ");
        }
        else if (child->IsNamed("device"))
        {
            (deviceName == child->GetAttribute("name") ? chosen : fallback) = child;
        }
    }

    if (!chosen)
    {
        TL_LOG_ERROR(1, "Load info for device %s not found. Applying load info %s", deviceName.c_str(),
                     fallback ? fallback->GetAttribute("name") : "(none found)");
        chosen = fallback;
    }
    if (!chosen)
        return false;
    ApplyDeviceElement(*chosen);
    return languagesSeen;
}

void CLoadInfo::ApplyDeviceElement(IXMLNode& device)
{
    m_packages = SplitAttribute(device, "packages", ",");
    m_localizedPackages = SplitAttribute(device, "loc_packages", ",");
    m_atlases = SplitAttribute(device, "atlases", ",");
    m_texts = SplitAttribute(device, "texts", ",");
    m_fontDescriptorFile = device.GetAttribute("fontdesc");
    m_videoExtension = device.GetAttribute("video_ext");
    m_atlasPixelFormat = ETextureFormat::FromString(device.GetAttribute("atlas_fmt"));
    m_clamp43v = ReadBooleanAttribute(device, "clamp43v");
    if (device.HasAttribute("item_ic_sc"))
        m_itemSlotScale = StringToFloat(device.GetAttribute("item_ic_sc"));
    for (int index = 0; std::shared_ptr<IXMLNode> zoom = device.FindChild("zoom", index); ++index)
    {
        const int32_t sceneType = EHierarchyType::FromString(zoom->GetAttribute("scene"));
        if (sceneType >= 0 && static_cast<size_t>(sceneType) < kSceneTypeCount)
            m_maxZoomFactors[sceneType] = StringToFloat(zoom->GetAttribute("factor"));
    }
}

} // namespace Talon
