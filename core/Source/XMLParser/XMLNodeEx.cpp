#include "core/Source/XMLParser/XMLNodeEx.h"

#include "core/Source/Loom.h"
#include "core/Source/XMLParser/XMLSaxParser.h"
#include "platform/Source/IO/StreamWriter.h"
#include "platform/Source/Profiler/Profiler.h"
#include "platform/Source/Utilities/Log.h"

#include <atomic>
#include <cstring>

namespace Talon
{

namespace
{

constexpr int kMaxIndentDepth = 10;

/// Recycled nodes, kept until the engine root finalizes; nothing takes them out again.
std::vector<std::shared_ptr<CXMLNodeEx>>& NodePool()
{
    static std::vector<std::shared_ptr<CXMLNodeEx>> pool;
    return pool;
}

/// Set while the pool's release is among the engine root's finalizers.
std::atomic<bool> s_poolReleaseRegistered{false};

void RegisterPoolRelease()
{
    if (!s_poolReleaseRegistered.exchange(true))
        CLoom::RegisterFinalizer(&CXMLNodeEx::ReleaseNodePool);
}

const char* OrEmpty(const char* text)
{
    return text != nullptr ? text : "";
}

void AppendIndent(std::string& r_out, int depth)
{
    if (depth >= 1 && depth <= kMaxIndentDepth)
        r_out.append(static_cast<size_t>(depth), '\t');
}

} // namespace

CXMLNodeEx::Text CXMLNodeEx::Text::Borrow(const char* text)
{
    Text result;
    result.m_text = text;
    return result;
}

CXMLNodeEx::Text CXMLNodeEx::Text::Copy(const std::string& text)
{
    Text result;
    if (text.empty())
        return result;
    result.m_copy = std::make_unique<char[]>(text.size() + 1);
    std::memcpy(result.m_copy.get(), text.c_str(), text.size() + 1);
    result.m_text = result.m_copy.get();
    return result;
}

bool CXMLNodeEx::TextLess::operator()(const Text& a, const Text& b) const
{
    return std::strcmp(OrEmpty(a.Get()), OrEmpty(b.Get())) < 0;
}

bool CXMLNodeEx::TextLess::operator()(const Text& a, const char* b) const
{
    return std::strcmp(OrEmpty(a.Get()), b) < 0;
}

bool CXMLNodeEx::TextLess::operator()(const char* a, const Text& b) const
{
    return std::strcmp(a, OrEmpty(b.Get())) < 0;
}

std::shared_ptr<CXMLNodeEx> CreateXMLNodeEx()
{
    return std::make_shared<CXMLNodeEx>();
}

CXMLNodeEx::~CXMLNodeEx()
{
    // Children are released from a work list, not by nested destructors, so that a deeply
    // nested document cannot exhaust the stack. A child someone else still holds keeps its
    // own subtree.
    Children pending = std::move(m_children);
    while (!pending.empty())
    {
        std::shared_ptr<CXMLNodeEx> node = std::move(pending.back());
        pending.pop_back();
        if (node.use_count() != 1)
            continue;
        for (std::shared_ptr<CXMLNodeEx>& child : node->m_children)
            pending.push_back(std::move(child));
        node->m_children.clear();
    }
}

void CXMLNodeEx::ReleaseNodePool()
{
    NodePool().clear();
    s_poolReleaseRegistered = false;
}

void CXMLNodeEx::ReleaseContent(Children& r_children)
{
    m_name = Text();
    m_value = Text();
    m_attributes.clear();
    for (std::shared_ptr<CXMLNodeEx>& child : m_children)
        r_children.push_back(std::move(child));
    m_children.clear();
    m_parser.reset();
}

void CXMLNodeEx::Recycle()
{
    Children pending;
    ReleaseContent(pending);
    if (!pending.empty())
        RegisterPoolRelease();
    while (!pending.empty())
    {
        std::shared_ptr<CXMLNodeEx> node = std::move(pending.back());
        pending.pop_back();
        node->ReleaseContent(pending);
        NodePool().push_back(std::move(node));
    }
}

void CXMLNodeEx::TakeElement(const SXMLSaxElement& element, const std::shared_ptr<CXMLSaxParser>& parser)
{
    m_parser = parser;
    m_name = Text::Borrow(element.name);
    for (const auto& [name, value] : element.attributes)
        m_attributes.emplace(Text::Borrow(name), Text::Borrow(value));
}

void CXMLNodeEx::LoadFromStream(const std::shared_ptr<IStreamReader>& reader, uint32_t size)
{
    Recycle();

    Profiler::PushQuery("LoadXMlFile");
    auto parser = std::make_shared<CXMLSaxParser>();
    const bool opened = parser->Open(reader, size);
    Profiler::PopQuery("LoadXMlFile");
    if (!opened)
        return;

    Profiler::PushQuery("DoParseNode");
    // The nodes whose elements are open, innermost last, below this node itself: the first
    // start tag pushes this node a second time, so a text of the top element leaves this node
    // current and a later top-level element still becomes its child. Only stray end tags can
    // empty the stack, and a text that empties it ends the loading.
    std::vector<CXMLNodeEx*> open{this};
    CXMLNodeEx* current = this;
    bool first = true;
    SXMLSaxElement element;
    while (parser->NextElement(element))
    {
        if (element.kind == XMLSaxStartTag)
        {
            if (first)
            {
                TakeElement(element, parser);
                first = false;
            }
            else
            {
                std::shared_ptr<CXMLNodeEx> child = CreateXMLNodeEx();
                child->TakeElement(element, parser);
                current->m_children.push_back(child);
                current = child.get();
            }
            open.push_back(current);
        }
        else if (element.kind == XMLSaxText)
        {
            current->m_value = Text::Borrow(element.text);
            if (open.empty())
                break;
            open.pop_back();
            if (open.empty())
                break;
            current = open.back();
        }
        else if (element.kind == XMLSaxEndTag)
        {
            if (!open.empty())
                open.pop_back();
            current = open.empty() ? this : open.back();
        }
    }
    Profiler::PopQuery("DoParseNode");
}

std::shared_ptr<IXMLNode> CXMLNodeEx::AddChild()
{
    std::shared_ptr<CXMLNodeEx> child = CreateXMLNodeEx();
    m_children.push_back(child);
    return child;
}

int CXMLNodeEx::GetChildCount()
{
    return static_cast<int>(m_children.size());
}

std::shared_ptr<IXMLNode> CXMLNodeEx::GetChild(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_children.size())
        return nullptr;
    return m_children[static_cast<size_t>(index)];
}

std::shared_ptr<IXMLNode> CXMLNodeEx::FindChild(const char* name, int index)
{
    if (name == nullptr || index < 0)
        return nullptr;
    for (const std::shared_ptr<CXMLNodeEx>& child : m_children)
    {
        if (child->IsNamed(name) && index-- == 0)
            return child;
    }
    return nullptr;
}

void CXMLNodeEx::RemoveChild(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_children.size())
        return;
    const auto position = m_children.begin() + index;
    (*position)->Recycle();
    NodePool().push_back(*position);
    m_children.erase(position);
}

void CXMLNodeEx::SetValue(const std::string& value)
{
    m_value = Text::Copy(value);
}

void CXMLNodeEx::SetAttribute(const std::string& name, const std::string& value)
{
    if (name.empty())
        return;
    const auto found = m_attributes.find(name.c_str());
    if (found != m_attributes.end())
    {
        found->second = Text::Copy(value);
        return;
    }
    m_attributes.emplace(Text::Copy(name), Text::Copy(value));
}

void CXMLNodeEx::RemoveAttribute(const std::string& name)
{
    const auto found = m_attributes.find(name.c_str());
    if (found != m_attributes.end())
        m_attributes.erase(found);
}

void CXMLNodeEx::SetName(const std::string& name)
{
    m_name = Text::Copy(name);
}

const char* CXMLNodeEx::GetValue()
{
    return OrEmpty(m_value.Get());
}

bool CXMLNodeEx::IsValueEmpty()
{
    return m_value.Get() == nullptr;
}

const char* CXMLNodeEx::GetName()
{
    return OrEmpty(m_name.Get());
}

bool CXMLNodeEx::IsNamed(const std::string& name)
{
    return IsNamed(name.c_str());
}

bool CXMLNodeEx::IsNamed(const char* name)
{
    return name != nullptr && m_name.Get() != nullptr && std::strcmp(m_name.Get(), name) == 0;
}

const char* CXMLNodeEx::GetAttribute(const std::string& name)
{
    return GetAttribute(name.c_str());
}

const char* CXMLNodeEx::GetAttribute(const char* name)
{
    if (name == nullptr)
        return "";
    const auto found = m_attributes.find(name);
    return found != m_attributes.end() ? OrEmpty(found->second.Get()) : "";
}

bool CXMLNodeEx::HasAttribute(const std::string& name)
{
    return HasAttribute(name.c_str());
}

bool CXMLNodeEx::HasAttribute(const char* name)
{
    return name != nullptr && m_attributes.find(name) != m_attributes.end();
}

bool CXMLNodeEx::WriteOpening(IStreamWriter& writer, int depth) const
{
    if (m_name.Get() == nullptr)
        return false;

    std::string text;
    AppendIndent(text, depth);
    text += '<';
    text += m_name.Get();
    for (const auto& [name, value] : m_attributes)
    {
        text += ' ';
        text += OrEmpty(name.Get());
        text += "=\"";
        text += OrEmpty(value.Get());
        text += '"';
    }

    const bool hasValue = m_value.Get() != nullptr;
    const bool hasChildren = !m_children.empty();
    if (!hasValue && !hasChildren)
    {
        text += "/>\n";
        writer.WriteRaw(text);
        return false;
    }

    text += '>';
    text += OrEmpty(m_value.Get());
    if (hasChildren)
    {
        text += '\n';
        writer.WriteRaw(text);
        return true;
    }
    text += "</";
    text += m_name.Get();
    text += ">\n";
    writer.WriteRaw(text);
    return false;
}

void CXMLNodeEx::WriteClosing(IStreamWriter& writer, int depth) const
{
    std::string text;
    AppendIndent(text, depth);
    text += "</";
    text += m_name.Get();
    text += ">\n";
    writer.WriteRaw(text);
}

void CXMLNodeEx::SaveToStream(const std::shared_ptr<IStreamWriter>& writer)
{
    if (!writer)
    {
        TL_LOG_ERROR(0, "Empty write stream pointer!");
        return;
    }
    if (!WriteOpening(*writer, 0))
        return;

    // Open elements and the next child of each, walked without recursion so that deep trees
    // cannot exhaust the stack.
    struct Frame
    {
        const CXMLNodeEx* node;
        int depth;
        size_t nextChild;
    };
    std::vector<Frame> open{{this, 0, 0}};
    while (!open.empty())
    {
        Frame& frame = open.back();
        if (frame.nextChild < frame.node->m_children.size())
        {
            const CXMLNodeEx* child = frame.node->m_children[frame.nextChild++].get();
            const int depth = frame.depth + 1;
            if (child->WriteOpening(*writer, depth))
                open.push_back({child, depth, 0});
            continue;
        }
        frame.node->WriteClosing(*writer, frame.depth);
        open.pop_back();
    }
}

} // namespace Talon
