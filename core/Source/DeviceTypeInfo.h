#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Talon
{

/// One display mode a device offers: size in pixels and the density factor after the colon of
/// its text form ("1024x768:1").
struct SDisplayMode
{
    int32_t width = 0;
    int32_t height = 0;
    float density = 0.0f;
};

/// One device configuration of the catalogue: what differs between the devices the engine runs
/// on (display modes, named properties such as "DPI" or "DragOffset").
class IDeviceTypeInfo
{
public:
    virtual ~IDeviceTypeInfo() = default;

    virtual int32_t GetId() const = 0;
    /// The key the device is selected by ("windows", "ipad3").
    virtual const char* GetName() const = 0;
    virtual const char* GetDisplayName() const = 0;
    /// The EPlatform value: 0 Windows, 1 Mac OS X, 2 to 7 handheld kinds, 8 Linux.
    virtual int32_t GetPlatformKind() const = 0;
    virtual const std::vector<SDisplayMode>& GetDisplayModes() const = 0;
    /// Replaces an older value; a null name is ignored, a null value stored as empty.
    virtual void SetProperty(const char* name, const char* value) = 0;
    /// The value (valid while the record lives); null when the name is null or absent. Names
    /// compare byte for byte.
    virtual const char* GetProperty(const char* name) const = 0;
};

class CDeviceTypeInfo final : public IDeviceTypeInfo
{
public:
    CDeviceTypeInfo(int32_t id, std::string key, std::string displayName,
                    std::vector<SDisplayMode> displayModes, int32_t platformKind);

    int32_t GetId() const override { return m_id; }
    const char* GetName() const override { return m_key.c_str(); }
    const char* GetDisplayName() const override { return m_displayName.c_str(); }
    int32_t GetPlatformKind() const override { return m_platformKind; }
    const std::vector<SDisplayMode>& GetDisplayModes() const override { return m_displayModes; }
    void SetProperty(const char* name, const char* value) override;
    const char* GetProperty(const char* name) const override;

private:
    int32_t m_id;
    std::string m_key;
    std::string m_displayName;
    std::vector<SDisplayMode> m_displayModes;
    int32_t m_platformKind;
    std::map<std::string, std::string> m_properties;
};

/// The display modes of a text such as "1024x768:1, 1280x768:1". A faulty item is logged and
/// skipped; the others keep their order.
std::vector<SDisplayMode> ParseDisplayModes(const std::string& text);

} // namespace Talon
