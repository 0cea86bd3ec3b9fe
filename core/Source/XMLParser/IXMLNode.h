#pragma once

#include "platform/Source/Utilities/NonCopyable.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Talon
{

class IStreamReader;
class IStreamWriter;

/// An XML element: a name, an optional text value, attributes and ordered child elements. Texts
/// are bytes as read (UTF-8 in practice): nothing is decoded when loading nor escaped when
/// saving. Names of children and attributes compare byte for byte, so letter case matters.
/// Nodes are shared through std::shared_ptr and take no locks.
class IXMLNode : public NonCopyable
{
public:
    virtual ~IXMLNode() = default;

    /// Writes the node and its subtree as indented XML text, without a declaration.
    virtual void SaveToStream(const std::shared_ptr<IStreamWriter>& writer) = 0;
    /// Replaces the node's content by the document read from the reader (size 0: the rest of
    /// the stream). The first element names this node; a parse error keeps what was built.
    virtual void LoadFromStream(const std::shared_ptr<IStreamReader>& reader, uint32_t size) = 0;
    /// A new empty child, appended last.
    virtual std::shared_ptr<IXMLNode> AddChild() = 0;
    virtual int GetChildCount() = 0;
    /// Empty when the index is out of range.
    virtual std::shared_ptr<IXMLNode> GetChild(int index) = 0;
    /// The index-th child (from 0) of that name; empty when there are fewer.
    virtual std::shared_ptr<IXMLNode> FindChild(const char* name, int index) = 0;
    /// Nothing happens when the index is out of range.
    virtual void RemoveChild(int index) = 0;
    /// An empty value leaves the node without one.
    virtual void SetValue(const std::string& value) = 0;
    /// An empty name is not stored; an empty value leaves the attribute without text.
    virtual void SetAttribute(const std::string& name, const std::string& value) = 0;
    virtual void RemoveAttribute(const std::string& name) = 0;
    virtual void SetName(const std::string& name) = 0;
    /// "" when the node has no value.
    virtual const char* GetValue() = 0;
    virtual bool IsValueEmpty() = 0;
    /// "" when the node has no name.
    virtual const char* GetName() = 0;
    /// A node without a name is named nothing.
    virtual bool IsNamed(const std::string& name) = 0;
    virtual bool IsNamed(const char* name) = 0;
    /// "" when the attribute is missing or has no text.
    virtual const char* GetAttribute(const std::string& name) = 0;
    virtual const char* GetAttribute(const char* name) = 0;
    virtual bool HasAttribute(const std::string& name) = 0;
    virtual bool HasAttribute(const char* name) = 0;
};

} // namespace Talon
