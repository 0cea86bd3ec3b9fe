#pragma once

#include "core/Source/XMLParser/HelperFileBuffer.h"
#include "core/Source/XMLParser/XMLSaxElement.h"

#include <memory>
#include <string>

namespace Talon
{

class IStreamReader;

/// The engine's XML pull parser. It reads the whole document into one buffer and hands out one
/// event at a time: a start tag with its attributes, an end tag, or a text. Tokens are
/// terminated in place and handed out as pointers into the buffer, so the parser must outlive
/// every event it gave and cannot be rewound.
///
/// It decodes no character or entity reference and does not match end tags with start tags. A
/// text is the whole content of its element and ends it: the tag that follows a text (normally
/// its element's end tag) is never reported. Declarations, processing instructions and comments
/// give no events. Malformed or truncated input is logged and ends the events, except that a
/// declaration or processing instruction cut off before its ">" ends them as the end of the
/// data does; the parser never reads outside its buffer.
class CXMLSaxParser : public NonCopyable
{
public:
    CXMLSaxParser() = default;
    virtual ~CXMLSaxParser() = default;

    /// Reads size bytes (0: the rest of the stream). An empty rest fails without a log line.
    bool Open(const std::shared_ptr<IStreamReader>& reader, uint32_t size);
    /// Fills the element with the next event; false at the end of the data or after an error.
    bool NextElement(SXMLSaxElement& r_element);

    const std::string& GetFileName() const { return m_buffer.GetFileName(); }
    int GetLineNumber() const { return m_buffer.GetLineNumber(); }
    bool IsInBuffer(const char* p) const { return m_buffer.IsInBuffer(p); }

private:
    enum State : int
    {
        ExpectTag = 0,
        OweEndTag = 1,
        InContent = 2,
    };

    bool ParseTagStart(SXMLSaxElement& r_element);
    /// Ends a start tag at its ">" (content follows) or its "/" (an end event is owed).
    bool CloseStartTag(char closer, const SXMLSaxElement& element);
    bool ParseParameter(SXMLSaxElement& r_element);
    bool ParseTagEnd(SXMLSaxElement& r_element);
    bool ParseContent(SXMLSaxElement& r_element);
    /// Skips a declaration, processing instruction, comment or data section whose "<?" or "<!"
    /// has been read, then the text up to the next "<"; false at the end of the data.
    bool SkipMarkup(char opener);
    bool Fail();

    HelperFileBuffer m_buffer;
    bool m_failed = false;
    /// The name of the last empty-element tag, owed as the name of its end event.
    const char* m_pendingName = nullptr;
    State m_state = ExpectTag;
};

} // namespace Talon
