#pragma once

#include "core/Source/XMLParser/IXMLNode.h"

#include <map>
#include <memory>
#include <vector>

namespace Talon
{

class CXMLSaxParser;
struct SXMLSaxElement;

/// The engine's XML node. A loaded tree copies no text: names, values and attribute texts point
/// into the buffer of the parser that read the document, which every node of the tree keeps
/// alive. Texts set through the operations are private copies.
class CXMLNodeEx : public IXMLNode
{
public:
    CXMLNodeEx() = default;
    ~CXMLNodeEx() override;

    void SaveToStream(const std::shared_ptr<IStreamWriter>& writer) override;
    void LoadFromStream(const std::shared_ptr<IStreamReader>& reader, uint32_t size) override;
    std::shared_ptr<IXMLNode> AddChild() override;
    int GetChildCount() override;
    std::shared_ptr<IXMLNode> GetChild(int index) override;
    std::shared_ptr<IXMLNode> FindChild(const char* name, int index) override;
    /// The removed child is emptied (its subtree too) and parked in the node pool.
    void RemoveChild(int index) override;
    void SetValue(const std::string& value) override;
    void SetAttribute(const std::string& name, const std::string& value) override;
    void RemoveAttribute(const std::string& name) override;
    void SetName(const std::string& name) override;
    const char* GetValue() override;
    bool IsValueEmpty() override;
    const char* GetName() override;
    bool IsNamed(const std::string& name) override;
    bool IsNamed(const char* name) override;
    const char* GetAttribute(const std::string& name) override;
    const char* GetAttribute(const char* name) override;
    bool HasAttribute(const std::string& name) override;
    bool HasAttribute(const char* name) override;

    /// The parser holding the loaded texts; empty for nodes built in code and after recycling.
    const std::shared_ptr<CXMLSaxParser>& GetParser() const { return m_parser; }

    /// Releases the nodes recycled so far. The engine root runs it among its finalizers.
    static void ReleaseNodePool();

private:
    /// A zero-terminated text: borrowed from the parser's buffer or a private copy; null when
    /// there is none.
    class Text
    {
    public:
        Text() = default;
        static Text Borrow(const char* text);
        /// An empty string gives no text.
        static Text Copy(const std::string& text);
        const char* Get() const { return m_text; }

    private:
        const char* m_text = nullptr;
        std::unique_ptr<char[]> m_copy;
    };

    struct TextLess
    {
        using is_transparent = void;
        bool operator()(const Text& a, const Text& b) const;
        bool operator()(const Text& a, const char* b) const;
        bool operator()(const char* a, const Text& b) const;
    };

    using Children = std::vector<std::shared_ptr<CXMLNodeEx>>;

    /// Empties this node and its subtree; every node below is parked in the node pool.
    void Recycle();
    /// Drops the texts and the parser, and hands the children over to the caller.
    void ReleaseContent(Children& r_children);
    void TakeElement(const SXMLSaxElement& element, const std::shared_ptr<CXMLSaxParser>& parser);
    /// Writes the node's opening line (the whole node when it has no children) at the depth;
    /// true when its children and closing tag are still to be written.
    bool WriteOpening(IStreamWriter& writer, int depth) const;
    void WriteClosing(IStreamWriter& writer, int depth) const;

    std::shared_ptr<CXMLSaxParser> m_parser;
    Text m_name;
    Text m_value;
    std::map<Text, Text, TextLess> m_attributes;
    Children m_children;
};

/// A new empty node: no parser, name, value, attributes or children.
std::shared_ptr<CXMLNodeEx> CreateXMLNodeEx();

} // namespace Talon
