#pragma once

#include "platform/Source/Utilities/NonCopyable.h"

#include <string>

namespace Talon
{

/// The engine's store of named options. A key is group names and an option name joined by "."
/// ("FileSystem.RootPaths"), compared without regard to ASCII letter case. Values are kept as
/// text and converted on every read. Getters answer false, leaving the output alone, for a
/// missing key or an empty value.
class IConfig : public NonCopyable
{
public:
    virtual ~IConfig() = default;

    virtual bool GetString(const std::string& key, std::string& r_value) = 0;
    /// The value read as GetInt reads it, not 0: "true" reads as false.
    virtual bool GetBool(const std::string& key, bool& r_value) = 0;
    /// As the C library's atof reads the value.
    virtual bool GetDouble(const std::string& key, double& r_value) = 0;
    virtual bool GetFloat(const std::string& key, float& r_value) = 0;
    /// As the C library's atoi reads the value: a text without leading digits gives 0.
    virtual bool GetInt(const std::string& key, int& r_value) = 0;
    /// Ignored when the key or the value is empty.
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    /// Stores 1 or 0.
    virtual void SetBool(const std::string& key, bool value) = 0;
    /// Stores three decimals ("0.500").
    virtual void SetDouble(const std::string& key, double value) = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    /// "Helpers.Enabled" (default 1, stored when missing), cached for the process until a
    /// refresh is asked for.
    virtual bool IsHelpersEnabled(bool refresh) = 0;
    /// "WIDESCREEN" (default 0, stored when missing), cached like IsHelpersEnabled.
    virtual bool IsWidescreen(bool refresh) = 0;
    /// 1280 on a wide screen, else 1024.
    virtual int GetBaseWidth() = 0;
    virtual int GetBaseHeight() = 0;
};

} // namespace Talon
