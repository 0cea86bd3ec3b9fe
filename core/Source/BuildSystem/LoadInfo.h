#pragma once

#include "core/Source/RTTI/ReferencePtr.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Talon
{

class IStreamReader;
class IXMLNode;

/// What a shipped build tells the running game about its own device: the packages to mount, the
/// packages of each language, atlases, dictionaries, the font descriptor file, the movie extension,
/// the largest zoom per scene type and a few display values. Read once at start-up from
/// "loadinfo.binldinfo" or "loadinfo.xml" (the file system finds it); one file describes every
/// device of the build and the record of the running device is the one applied. Takes no lock.
class CLoadInfo
{
public:
    static constexpr size_t kSceneTypeCount = 11;
    /// The zoom factors of a binary record: one 32-bit float per scene type.
    static constexpr uint32_t kZoomBytes = kSceneTypeCount * 4;

    CLoadInfo();
    CLoadInfo(const CLoadInfo&) = delete;
    CLoadInfo& operator=(const CLoadInfo&) = delete;

    /// Reads a binary load-info file from the reader's position. A damaged file (a count or
    /// length beyond what the file holds) is logged and changes nothing. False without a reader,
    /// without a running device, and for a file with no device record.
    bool LoadBinary(const std::shared_ptr<IStreamReader>& reader);
    /// Applies the root element of a loaded XML load-info file. True when it named languages and
    /// a device element was applied; what was read stays either way.
    bool ParseLoadInfoFile(const std::shared_ptr<IXMLNode>& root);

    /// A load took place.
    bool HasLanguages() const { return !m_languages.empty(); }
    /// Each language's packages, by language code.
    const std::map<std::string, std::vector<std::string>>& GetLanguages() const { return m_languages; }
    const std::vector<std::string>& GetPackages() const { return m_packages; }
    const std::vector<std::string>& GetLocalizedPackages() const { return m_localizedPackages; }
    const std::vector<std::string>& GetAtlases() const { return m_atlases; }
    /// The dictionary files.
    const std::vector<std::string>& GetTexts() const { return m_texts; }
    const std::vector<std::string>& GetMultivalueGroups() const { return m_multivalueGroups; }
    const std::string& GetFontDescriptorFile() const { return m_fontDescriptorFile; }
    const std::string& GetVideoExtension() const { return m_videoExtension; }
    /// 1.0 for a scene type outside the table.
    float GetMaxZoomFactor(int32_t sceneType) const;
    /// A texture format value, ETextureFormat::NotFound when none was named.
    int32_t GetAtlasPixelFormat() const { return m_atlasPixelFormat; }
    float GetGenSizeFactor() const { return m_genSizeFactor; }
    float GetItemSlotScale() const { return m_itemSlotScale; }
    bool IsHighDefinition() const { return m_highDefinition; }
    bool IsClamp43v() const { return m_clamp43v; }
    const LOOM_GUID& GetLandingPageGuid() const { return m_landingPage.GetGuid(); }
    /// The loaded landing-page object; empty when the identifier finds nothing or an object of
    /// another class.
    template <class T> std::shared_ptr<T> GetLandingPage() { return m_landingPage.LockAs<T>(); }

private:
    static std::string GetRunningDeviceName();
    void ApplyDeviceElement(IXMLNode& device);

    std::map<std::string, std::vector<std::string>> m_languages;
    std::vector<std::string> m_packages;
    std::vector<std::string> m_localizedPackages;
    std::vector<std::string> m_atlases;
    std::vector<std::string> m_texts;
    std::vector<std::string> m_multivalueGroups;
    std::string m_fontDescriptorFile;
    std::string m_videoExtension;
    float m_maxZoomFactors[kSceneTypeCount];
    int32_t m_atlasPixelFormat;
    float m_genSizeFactor = 1.0f;
    float m_itemSlotScale = 1.0f;
    bool m_highDefinition = false;
    bool m_clamp43v = false;
    base_reference_ptr m_landingPage;
};

} // namespace Talon
