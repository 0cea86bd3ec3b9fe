#include "core/Source/Config/Config.h"

#include "core/Source/LoomNames.h"
#include "core/Source/StringHelpers.h"
#include "core/Source/XMLParser/XMLNodeEx.h"
#include "platform/Source/IO/StreamReader.h"
#include "platform/Source/Platform/Platform.h"
#include "platform/Source/Utilities/Log.h"
#include "platform/Source/Utilities/StringUtils.h"

#include <optional>
#include <vector>

namespace Talon
{

namespace
{

constexpr int kBaseWidth = 1024;
constexpr int kWideBaseWidth = 1280;
constexpr int kBaseHeight = 768;

// Flags read from the store once and kept for the whole process, beyond any one store.
std::optional<bool> s_helpersEnabled;
std::optional<bool> s_widescreen;

bool ReadCachedFlag(IConfig& config, std::optional<bool>& r_flag, const std::string& key, int defaultValue,
                    bool refresh)
{
    if (r_flag && !refresh)
        return *r_flag;
    int value = defaultValue;
    if (!config.GetInt(key, value))
        config.SetInt(key, defaultValue);
    r_flag = value != 0;
    return *r_flag;
}

/// Converts a found value text into the output; false, leaving the output alone, when there is
/// none.
template <typename T, typename Convert>
bool ConvertFound(const std::string* text, T& r_value, Convert convert)
{
    if (text == nullptr)
        return false;
    r_value = convert(*text);
    return true;
}

} // namespace

bool CConfig::KeyLess::operator()(const std::string& a, const std::string& b) const
{
    return StrICmp(a.c_str(), b.c_str()) < 0;
}

CConfig::CConfig(const std::string& path)
{
    const std::shared_ptr<IStreamReader> reader = StreamReader::OpenFile(GetFileName(path));
    const std::shared_ptr<CXMLNodeEx> root = CreateXMLNodeEx();
    if (reader)
        root->LoadFromStream(reader, 0);
    ReadConfigData(root, std::string());
}

CConfig::~CConfig()
{
    TL_LOG_INFO(0, "Destroying configuration");
}

std::string CConfig::GetFileName(const std::string& path)
{
    if (!path.empty())
        return path + kLoomExtension;
    return Util::WideToUtf8(Platform::GetModuleFileName(false)) + kLoomExtension;
}

void CConfig::ReadConfigData(const std::shared_ptr<IXMLNode>& node, const std::string& prefix)
{
    // Walked with a work list rather than recursion, so that a deeply nested file cannot exhaust
    // the stack. One key buffer serves the whole walk: every node is visited while the buffer
    // still begins with its prefix, so cutting the buffer back restores it.
    struct Pending
    {
        std::shared_ptr<IXMLNode> node;
        size_t prefixLength;
    };
    std::string key = prefix;
    std::vector<Pending> pending{{node, prefix.size()}};
    const auto pushChildren = [&pending, &key](const std::shared_ptr<IXMLNode>& parent)
    {
        for (int i = parent->GetChildCount() - 1; i >= 0; --i)
            pending.push_back({parent->GetChild(i), key.size()});
    };

    while (!pending.empty())
    {
        Pending item = std::move(pending.back());
        pending.pop_back();
        if (!item.node)
            continue;
        key.resize(item.prefixLength);

        if (!item.node->IsNamed(kXmlOption))
        {
            pushChildren(item.node);
            continue;
        }
        const std::string name = item.node->GetAttribute(kXmlName);
        if (name.empty())
            continue;
        if (!item.node->IsValueEmpty())
        {
            const char* value = item.node->GetValue();
            TL_LOG_INFO(0, "Loading option: %s = %s", name.c_str(), value);
            m_options.emplace(key.empty() ? name : key + "." + name, value);
            continue;
        }
        TL_LOG_INFO(0, "Loading option group: %s", name.c_str());
        key += key.empty() ? name : "." + name;
        pushChildren(item.node);
    }
}

const std::string* CConfig::Find(const std::string& key) const
{
    const auto found = m_options.find(key);
    if (found == m_options.end() || found->second.empty())
        return nullptr;
    return &found->second;
}

bool CConfig::GetString(const std::string& key, std::string& r_value)
{
    return ConvertFound(Find(key), r_value, [](const std::string& text) { return text; });
}

bool CConfig::GetBool(const std::string& key, bool& r_value)
{
    return ConvertFound(Find(key), r_value, [](const std::string& text) { return StringToInt(text) != 0; });
}

bool CConfig::GetDouble(const std::string& key, double& r_value)
{
    return ConvertFound(Find(key), r_value, [](const std::string& text) { return StringToDouble(text); });
}

bool CConfig::GetFloat(const std::string& key, float& r_value)
{
    return ConvertFound(Find(key), r_value, [](const std::string& text) { return StringToFloat(text); });
}

bool CConfig::GetInt(const std::string& key, int& r_value)
{
    return ConvertFound(Find(key), r_value, [](const std::string& text) { return StringToInt(text); });
}

void CConfig::SetString(const std::string& key, const std::string& value)
{
    if (!value.empty())
        Store(key, value);
}

void CConfig::SetBool(const std::string& key, bool value)
{
    SetInt(key, value ? 1 : 0);
}

void CConfig::SetDouble(const std::string& key, double value)
{
    Store(key, FormatString("%0.3f", value));
}

void CConfig::SetInt(const std::string& key, int value)
{
    Store(key, IntToString(value));
}

void CConfig::Store(const std::string& key, std::string text)
{
    if (!key.empty())
        m_options[key] = std::move(text);
}

bool CConfig::IsHelpersEnabled(bool refresh)
{
    return ReadCachedFlag(*this, s_helpersEnabled, kHelpersEnabled, 1, refresh);
}

bool CConfig::IsWidescreen(bool refresh)
{
    return ReadCachedFlag(*this, s_widescreen, kWidescreen, 0, refresh);
}

int CConfig::GetBaseWidth()
{
    return IsWidescreen(false) ? kWideBaseWidth : kBaseWidth;
}

int CConfig::GetBaseHeight()
{
    return kBaseHeight;
}

} // namespace Talon
