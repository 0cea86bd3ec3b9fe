#include "core/Source/PortingManager.h"

#include "core/Source/DeviceCatalogue.h"
#include "core/Source/Loom.h"
#include "core/Source/LoomEnums.h"
#include "core/Source/StringHelpers.h"
#include "core/Source/ValueText.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace Talon
{

namespace
{

std::shared_ptr<IDeviceTypeInfo> CurrentDevice()
{
    ILoom* loom = CLoom::Loom();
    return loom != nullptr ? loom->GetDeviceTypeInfo() : nullptr;
}

// Copied out of the device so the text outlives the reference taken on it here.
std::optional<std::string> CurrentDeviceProperty(const char* name)
{
    const std::shared_ptr<IDeviceTypeInfo> device = CurrentDevice();
    const char* value = device != nullptr ? device->GetProperty(name) : nullptr;
    if (value == nullptr)
        return std::nullopt;
    return std::string(value);
}

int32_t CurrentPlatformKind()
{
    ILoom* loom = CLoom::Loom();
    return loom != nullptr ? loom->GetPlatformKind() : -1;
}

} // namespace

std::shared_ptr<IDeviceTypeInfo> CPortingManager::GetDeviceTypeInfoById(int32_t id)
{
    for (const std::shared_ptr<IDeviceTypeInfo>& device : GetDeviceCatalogue())
    {
        if (device->GetId() == id)
            return device;
    }
    return nullptr;
}

std::shared_ptr<IDeviceTypeInfo> CPortingManager::GetDeviceTypeInfoByName(const char* key)
{
    if (key == nullptr)
        return nullptr;
    for (const std::shared_ptr<IDeviceTypeInfo>& device : GetDeviceCatalogue())
    {
        if (std::strcmp(device->GetName(), key) == 0)
            return device;
    }
    return nullptr;
}

int32_t CPortingManager::FindPreferredIndex(const std::vector<std::string>& candidates)
{
    for (const std::string& preference : m_preferences)
    {
        const auto found = std::find(candidates.begin(), candidates.end(), preference);
        if (found != candidates.end())
            return static_cast<int32_t>(found - candidates.begin());
    }
    return -1;
}

std::vector<std::shared_ptr<IDeviceTypeInfo>> CPortingManager::GetDeviceTypeInfos()
{
    return GetDeviceCatalogue();
}

void CPortingManager::SetPortingTarget(const std::string& target)
{
    m_portingTarget = target;
}

const std::string& CPortingManager::GetPortingTarget()
{
    return m_portingTarget;
}

vec2 CPortingManager::GetDragOffset()
{
    const std::optional<std::string> offset = CurrentDeviceProperty("DragOffset");
    return offset ? StringToVec2(*offset) : vec2{};
}

bool CPortingManager::IsAvailable()
{
    return true;
}

std::string CPortingManager::GetDictionaryList()
{
    std::string dictionaries = CurrentDeviceProperty("Dictionaries").value_or(std::string());
    std::replace(dictionaries.begin(), dictionaries.end(), ',', ';');
    return dictionaries;
}

void CPortingManager::SetPreferenceList(const std::vector<std::string>& preferences)
{
    m_preferences = preferences;
}

void CPortingManager::ClearFlag()
{
    m_flag = false;
}

bool CPortingManager::GetFlag()
{
    return m_flag;
}

bool CPortingManager::IsSceneZoomSupported()
{
    const std::optional<std::string> supported = CurrentDeviceProperty("SceneZoomSupported");
    return supported ? StringToBool(*supported) : true;
}

vec2 CPortingManager::GetInventoryOffset()
{
    const std::optional<std::string> offset = CurrentDeviceProperty("InventoryOffset");
    return offset ? StringToVec2(*offset) : vec2{};
}

bool IsPlatform(int32_t platformKind)
{
    return CurrentPlatformKind() == platformKind;
}

bool IsDesktopPlatform()
{
    const int32_t kind = CurrentPlatformKind();
    return kind == EPlatform::Windows || kind == EPlatform::MacOSX;
}

bool IsMobilePlatform()
{
    return IsMobilePlatformValue(CurrentPlatformKind());
}

bool IsMobilePlatformValue(int32_t platformKind)
{
    // iOS to Tizen; Linux is neither a desktop nor a handheld kind.
    return platformKind >= EPlatform::IOS && platformKind <= EPlatform::Tizen;
}

} // namespace Talon
