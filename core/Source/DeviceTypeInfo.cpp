#include "core/Source/DeviceTypeInfo.h"

#include "platform/Source/Utilities/Log.h"
#include "platform/Source/Utilities/NumberUtils.h"
#include "platform/Source/Utilities/StringUtils.h"

#include <utility>

namespace Talon
{

CDeviceTypeInfo::CDeviceTypeInfo(int32_t id, std::string key, std::string displayName,
                                 std::vector<SDisplayMode> displayModes, int32_t platformKind)
    : m_id(id), m_key(std::move(key)), m_displayName(std::move(displayName)),
      m_displayModes(std::move(displayModes)), m_platformKind(platformKind)
{
}

void CDeviceTypeInfo::SetProperty(const char* name, const char* value)
{
    if (name == nullptr)
        return;
    m_properties[name] = value != nullptr ? value : "";
}

const char* CDeviceTypeInfo::GetProperty(const char* name) const
{
    if (name == nullptr)
        return nullptr;
    const auto found = m_properties.find(name);
    return found != m_properties.end() ? found->second.c_str() : nullptr;
}

namespace
{

// Numbers follow the engine's lenient readers: a part that does not start with a number reads
// as 0, which the positivity check then refuses along with 0 and negative values. Sizes are
// decimal, so a "0x" part reads as the 0 before the x rather than as hex.
bool ParsePositiveInt(const std::string& text, int32_t& r_value)
{
    if (text.starts_with("0x") || text.starts_with("0X"))
        return false;
    int32_t value = 0;
    if (!Util::TryParseInt(text.c_str(), text.size(), value) || value <= 0)
        return false;
    r_value = value;
    return true;
}

bool ParsePositiveFloat(const std::string& text, float& r_value)
{
    float value = 0.0f;
    if (!Util::TryParseFloat(text.c_str(), text.size(), value) || !(value > 0.0f))
        return false;
    r_value = value;
    return true;
}

/// Logs the item with the part of it that is not a positive number, and refuses it.
bool RefuseNotPositive(const std::string& item, const char* part)
{
    TL_LOG_ERROR(0, "Failed to parse display modeStr \"%s\". %s is not proper positive value.", item.c_str(),
                 part);
    return false;
}

bool ParseDisplayMode(const std::string& item, SDisplayMode& r_mode)
{
    const size_t cross = item.find('x');
    const size_t colon = item.find(':');
    if (cross == std::string::npos || colon == std::string::npos)
    {
        TL_LOG_ERROR(0, "Failed to parse display modeStr \"%s\". '%c' separator is missing.", item.c_str(),
                     cross == std::string::npos ? 'x' : ':');
        return false;
    }
    if (!ParsePositiveInt(item.substr(0, cross), r_mode.width))
        return RefuseNotPositive(item, "Width");
    // A colon before the 'x' leaves no height between them.
    const std::string height = colon > cross ? item.substr(cross + 1, colon - cross - 1) : std::string();
    if (!ParsePositiveInt(height, r_mode.height))
        return RefuseNotPositive(item, "Height");
    if (!ParsePositiveFloat(item.substr(colon + 1), r_mode.density))
        return RefuseNotPositive(item, "DPI");
    return true;
}

} // namespace

std::vector<SDisplayMode> ParseDisplayModes(const std::string& text)
{
    std::vector<std::string> items;
    Util::Split(text, items, ",", true, false);
    std::vector<SDisplayMode> modes;
    for (const std::string& item : items)
    {
        SDisplayMode mode;
        if (ParseDisplayMode(item, mode))
            modes.push_back(mode);
    }
    return modes;
}

} // namespace Talon
