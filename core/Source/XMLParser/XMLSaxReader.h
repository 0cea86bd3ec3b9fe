#pragma once

#include "core/Source/XMLParser/XMLSaxElement.h"

#include <memory>

namespace Talon
{

class CXMLSaxParser;

/// A cursor over the events of one parser, for readers that expect a fixed document shape:
/// check the current event, skip whole elements, skip forward to an expected one.
class CXMLSaxReader
{
public:
    /// Keeps the parser and reads its first event; false for an empty parser or no event.
    bool Attach(const std::shared_ptr<CXMLSaxParser>& parser);
    /// Moves to the next event; false, and ended, when there is none.
    bool NextElement();
    /// Whether the current event is of the kind and, when a name is given, carries that name
    /// (byte for byte). On a match, advance moves to the next event; the answer is then false
    /// when that left the reader ended.
    bool Check(XMLSaxElementKind kind, const char* name, bool advance);
    /// Moves past the current event: a text or an end tag is one event, a start tag takes its
    /// whole element with it (up to its text or its end tag of the same name).
    bool SkipElement();
    /// Skips elements until Check holds; false when the events end first.
    bool SkipTo(XMLSaxElementKind kind, const char* name, bool advance);

    const SXMLSaxElement& GetElement() const { return m_element; }
    bool IsEnded() const { return m_ended; }

private:
    std::shared_ptr<CXMLSaxParser> m_parser;
    SXMLSaxElement m_element;
    bool m_ended = true;
};

} // namespace Talon
