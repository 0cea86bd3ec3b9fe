#include "core/Source/JSON/JSONNode.h"

#include <iterator>

namespace Talon
{

const std::string& CJSONNode::EmptyText()
{
    static const std::string s_empty;
    return s_empty;
}

bool CJSONNode::AddValue(const std::string& name, const std::string& value)
{
    if (name.empty())
        return false;
    m_values[name] = value;
    return true;
}

bool CJSONNode::AddChild(const std::string& name, const std::shared_ptr<CJSONNode>& node)
{
    if (name.empty() || !node)
        return false;
    m_children[name] = node;
    return true;
}

void CJSONNode::AddElement(const std::shared_ptr<CJSONNode>& node)
{
    m_elements.push_back(node);
}

bool CJSONNode::HasValue(const std::string& name) const
{
    return m_values.count(name) != 0;
}

bool CJSONNode::HasChild(const std::string& name) const
{
    return m_children.count(name) != 0;
}

const std::string& CJSONNode::GetValue(const std::string& name) const
{
    const auto found = m_values.find(name);
    return found != m_values.end() ? found->second : EmptyText();
}

const std::string& CJSONNode::GetValueAt(size_t index) const
{
    if (index >= m_values.size())
        return EmptyText();
    return std::next(m_values.begin(), static_cast<std::ptrdiff_t>(index))->second;
}

std::shared_ptr<CJSONNode> CJSONNode::GetChild(const std::string& name) const
{
    const auto found = m_children.find(name);
    return found != m_children.end() ? found->second : nullptr;
}

std::shared_ptr<CJSONNode> CJSONNode::GetChildAt(size_t index) const
{
    if (index >= m_children.size())
        return nullptr;
    return std::next(m_children.begin(), static_cast<std::ptrdiff_t>(index))->second;
}

std::shared_ptr<CJSONNode> CJSONNode::GetElement(size_t index) const
{
    return index < m_elements.size() ? m_elements[index] : nullptr;
}

} // namespace Talon
