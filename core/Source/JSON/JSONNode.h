#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Talon
{

/// One object or array of a settings document. An object keeps its string members apart from
/// its object and array members, so one name may stand in both; an array keeps its object items.
/// Names compare byte-wise, and "n-th" means n-th in name order. A tree is filled once by the
/// parser and only read afterwards.
class CJSONNode
{
public:
    /// False, storing nothing, for an empty name; a later value replaces an earlier one.
    bool AddValue(const std::string& name, const std::string& value);
    /// False, storing nothing, for an empty name or node; a later child replaces an earlier one.
    bool AddChild(const std::string& name, const std::shared_ptr<CJSONNode>& node);
    void AddElement(const std::shared_ptr<CJSONNode>& node);

    bool HasValue(const std::string& name) const;
    bool HasChild(const std::string& name) const;
    /// An empty text when there is no such member.
    const std::string& GetValue(const std::string& name) const;
    /// An empty text when the index is not below the value count.
    const std::string& GetValueAt(size_t index) const;
    std::shared_ptr<CJSONNode> GetChild(const std::string& name) const;
    std::shared_ptr<CJSONNode> GetChildAt(size_t index) const;
    std::shared_ptr<CJSONNode> GetElement(size_t index) const;

    /// The empty text absent lookups answer by reference; it lives as long as the program.
    static const std::string& EmptyText();

    size_t GetValueCount() const { return m_values.size(); }
    size_t GetChildCount() const { return m_children.size(); }
    size_t GetElementCount() const { return m_elements.size(); }
    bool HasElements() const { return !m_elements.empty(); }

private:
    std::map<std::string, std::shared_ptr<CJSONNode>> m_children;
    std::map<std::string, std::string> m_values;
    std::vector<std::shared_ptr<CJSONNode>> m_elements;
};

} // namespace Talon
