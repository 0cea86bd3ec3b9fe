#pragma once

#include <cstring>
#include <map>

namespace Talon
{

/// What one step of the XML parser found.
enum XMLSaxElementKind : int
{
    XMLSaxNone = 0,
    XMLSaxStartTag = 1,
    XMLSaxEndTag = 2,
    XMLSaxText = 3,
};

/// Orders zero-terminated byte strings byte by byte.
struct XMLTextLess
{
    bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
};

/// One event of the XML parser. Every pointer points into the parser's buffer and stays valid
/// as long as the parser lives.
struct SXMLSaxElement
{
    const char* name = nullptr;
    /// Set for text events only: the element's whole content, leading blanks included.
    const char* text = nullptr;
    /// Name to value; the first occurrence of a name wins.
    std::map<const char*, const char*, XMLTextLess> attributes;
    XMLSaxElementKind kind = XMLSaxNone;

    void Reset()
    {
        name = nullptr;
        text = nullptr;
        attributes.clear();
        kind = XMLSaxNone;
    }
};

} // namespace Talon
