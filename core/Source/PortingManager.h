#pragma once

#include "platform/Source/Utilities/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Talon
{

class IDeviceTypeInfo;

/// The built-in catalogue of target devices and the porting settings of this run.
class IPortingManager
{
public:
    virtual ~IPortingManager() = default;

    /// Empty when no catalogue entry has the identifier.
    virtual std::shared_ptr<IDeviceTypeInfo> GetDeviceTypeInfoById(int32_t id) = 0;
    /// The first entry whose key equals the given one byte for byte; empty for null or no match.
    virtual std::shared_ptr<IDeviceTypeInfo> GetDeviceTypeInfoByName(const char* key) = 0;
    /// The index in the candidates of the first preference-list entry (in preference order) that
    /// the candidates hold; -1 when they hold none.
    virtual int32_t FindPreferredIndex(const std::vector<std::string>& candidates) = 0;
    /// A copy of the whole catalogue, in catalogue order.
    virtual std::vector<std::shared_ptr<IDeviceTypeInfo>> GetDeviceTypeInfos() = 0;
    virtual void SetPortingTarget(const std::string& target) = 0;
    virtual const std::string& GetPortingTarget() = 0;
    /// The current device's "DragOffset", x negated for a left-handed player; (0, 0) without one.
    virtual vec2 GetDragOffset() = 0;
    /// Always true.
    virtual bool IsAvailable() = 0;
    /// The current device's "Dictionaries" with "," turned into ";"; empty without one.
    virtual std::string GetDictionaryList() = 0;
    virtual void SetPreferenceList(const std::vector<std::string>& preferences) = 0;
    virtual void ClearFlag() = 0;
    virtual bool GetFlag() = 0;
    /// The current device's "SceneZoomSupported" read as a flag; true without the setting.
    virtual bool IsSceneZoomSupported() = 0;
    /// The current device's "InventoryOffset" (x:y); (0, 0) without the setting.
    virtual vec2 GetInventoryOffset() = 0;
};

class CPortingManager final : public IPortingManager
{
public:
    std::shared_ptr<IDeviceTypeInfo> GetDeviceTypeInfoById(int32_t id) override;
    std::shared_ptr<IDeviceTypeInfo> GetDeviceTypeInfoByName(const char* key) override;
    int32_t FindPreferredIndex(const std::vector<std::string>& candidates) override;
    std::vector<std::shared_ptr<IDeviceTypeInfo>> GetDeviceTypeInfos() override;
    void SetPortingTarget(const std::string& target) override;
    const std::string& GetPortingTarget() override;
    vec2 GetDragOffset() override;
    bool IsAvailable() override;
    std::string GetDictionaryList() override;
    void SetPreferenceList(const std::vector<std::string>& preferences) override;
    void ClearFlag() override;
    bool GetFlag() override;
    bool IsSceneZoomSupported() override;
    vec2 GetInventoryOffset() override;

private:
    std::vector<std::string> m_preferences;
    std::string m_portingTarget;
    bool m_flag = false;
};

/// The current device's platform kind (through the engine root) equals the value.
bool IsPlatform(int32_t platformKind);
/// The current device is a Windows or Mac OS X desktop.
bool IsDesktopPlatform();
/// The current device is one of the handheld kinds (2 to 7).
bool IsMobilePlatform();
/// The platform kind is one of the handheld kinds (2 to 7).
bool IsMobilePlatformValue(int32_t platformKind);

} // namespace Talon
