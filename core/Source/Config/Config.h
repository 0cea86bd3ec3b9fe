#pragma once

#include "core/Source/Config/IConfig.h"

#include <map>
#include <memory>
#include <string>

namespace Talon
{

class IXMLNode;

/// The option store read from the configuration file at start-up. Nothing writes the file
/// back: later changes live in memory only.
class CConfig : public IConfig
{
public:
    /// Reads "<path>.loom", or without a path "<program name>.loom"; a relative name is resolved
    /// by the platform file layer (beside the program), not through the game's file system.
    /// A missing or unreadable file leaves the store empty.
    explicit CConfig(const std::string& path = std::string());
    ~CConfig() override;

    /// The configuration file the constructor reads for that path.
    static std::string GetFileName(const std::string& path);

    bool GetString(const std::string& key, std::string& r_value) override;
    bool GetBool(const std::string& key, bool& r_value) override;
    bool GetDouble(const std::string& key, double& r_value) override;
    bool GetFloat(const std::string& key, float& r_value) override;
    bool GetInt(const std::string& key, int& r_value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void SetBool(const std::string& key, bool value) override;
    void SetDouble(const std::string& key, double value) override;
    void SetInt(const std::string& key, int value) override;
    bool IsHelpersEnabled(bool refresh) override;
    bool IsWidescreen(bool refresh) override;
    int GetBaseWidth() override;
    int GetBaseHeight() override;

    /// Adds the options below the node: every "OPTION" element with a "NAME" is an option when
    /// it has a value and a group of options otherwise; other elements are passed through. The
    /// first definition of a key wins.
    void ReadConfigData(const std::shared_ptr<IXMLNode>& node, const std::string& prefix);

private:
    struct KeyLess
    {
        bool operator()(const std::string& a, const std::string& b) const;
    };

    /// The value text of the key, null when it is missing or empty.
    const std::string* Find(const std::string& key) const;
    /// Stores the text under the key; an empty key is ignored.
    void Store(const std::string& key, std::string text);

    std::map<std::string, std::string, KeyLess> m_options;
};

} // namespace Talon
