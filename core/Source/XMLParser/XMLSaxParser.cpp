#include "core/Source/XMLParser/XMLSaxParser.h"

#include "platform/Source/Utilities/Log.h"

namespace Talon
{

namespace
{

bool IsBlank(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

bool EndsTagName(char c)
{
    return IsBlank(c) || c == '/' || c == '>';
}

bool EndsAttributeName(char c)
{
    return IsBlank(c) || c == '=';
}

/// Reads a token up to the first byte that ends it and terminates the token in place of that
/// byte, or of the last byte when the data ends first. Answers the byte that ended the token, 0
/// when none did; callers look only at the bytes that mean something after a token.
char TerminateToken(HelperFileBuffer& r_buffer, bool (*endsToken)(char))
{
    char c = 0;
    while (r_buffer.GetChar(c))
    {
        if (endsToken(c))
        {
            r_buffer.ReplaceLastChar(0);
            return c;
        }
    }
    r_buffer.ReplaceLastChar(0);
    return 0;
}

} // namespace

bool CXMLSaxParser::Open(const std::shared_ptr<IStreamReader>& reader, uint32_t size)
{
    m_pendingName = nullptr;
    m_state = ExpectTag;
    m_failed = !m_buffer.OpenFile(reader, size);
    return !m_failed;
}

bool CXMLSaxParser::NextElement(SXMLSaxElement& r_element)
{
    r_element.Reset();

    // After an error the position lies somewhere inside a construct: the events end there.
    bool result = false;
    if (!m_failed)
    {
        switch (m_state)
        {
        case ExpectTag:
            result = ParseTagStart(r_element);
            break;
        case OweEndTag:
            result = ParseTagEnd(r_element);
            break;
        case InContent:
            result = ParseContent(r_element);
            break;
        }
    }

    if (m_failed)
    {
        TL_LOG_ERROR(0, "Error in '%s' XML file around the '%s' element at %i line",
                     m_buffer.GetFileName().c_str(), r_element.name != nullptr ? r_element.name : "",
                     m_buffer.GetLineNumber());
    }
    return result;
}

bool CXMLSaxParser::Fail()
{
    m_failed = true;
    return false;
}

bool CXMLSaxParser::SkipMarkup(char opener)
{
    // A declaration or processing instruction without its ">" ends the events like the end of
    // the data does, without an error.
    if (opener == '?')
        return m_buffer.SkipUntil('>') && m_buffer.SkipUntil('<');

    char next = 0;
    if (m_buffer.GetChar(next) && next == '[')
    {
        if (!m_buffer.SkipUntil('>'))
        {
            TL_LOG_ERROR(0, "Bad XML: couldn't find end of DATA section");
            return Fail();
        }
        return m_buffer.SkipUntil('<');
    }
    // Every other "<!" construct is taken for a comment; its "-->" must begin after the byte
    // just read, so "<!-->" does not close itself.
    if (!m_buffer.SkipUntilString("-->", 3))
    {
        TL_LOG_ERROR(0, "Bad XML: couldn't find end of comment section");
        return Fail();
    }
    return m_buffer.SkipUntil('<');
}

bool CXMLSaxParser::ParseTagStart(SXMLSaxElement& r_element)
{
    if (!m_buffer.SkipUntil('<'))
        return false;

    char c = 0;
    for (;;)
    {
        if (!m_buffer.GetChar(c))
            return Fail();
        if (c != '?' && c != '!')
            break;
        if (!SkipMarkup(c))
            return false;
    }
    if (c == '/')
        return ParseTagEnd(r_element);

    m_buffer.UngetChar();
    r_element.kind = XMLSaxStartTag;
    r_element.name = m_buffer.GetCursor();
    c = TerminateToken(m_buffer, EndsTagName);
    if (c == '>' || c == '/')
        return CloseStartTag(c, r_element);

    for (;;)
    {
        if (!m_buffer.SkipWhitespace(c))
            return Fail();
        if (c == '>' || c == '/')
            return CloseStartTag(c, r_element);
        m_buffer.UngetChar();
        if (!ParseParameter(r_element))
            return Fail();
    }
}

bool CXMLSaxParser::CloseStartTag(char closer, const SXMLSaxElement& element)
{
    if (closer == '>')
    {
        m_state = InContent;
        return true;
    }
    m_pendingName = element.name;
    m_state = OweEndTag;
    return true;
}

bool CXMLSaxParser::ParseParameter(SXMLSaxElement& r_element)
{
    const char* const name = m_buffer.GetCursor();
    char c = TerminateToken(m_buffer, EndsAttributeName);
    if (c != '=')
    {
        if (!m_buffer.SkipWhitespace(c) || c != '=')
        {
            TL_LOG_ERROR(0, "Bad XML: parameter '%s' doesn't have '=' after it's name", name);
            return false;
        }
    }

    if (!m_buffer.SkipWhitespace(c) || (c != '"' && c != '\''))
    {
        TL_LOG_ERROR(0, "Bad XML: parameter '%s' doesn't have apostrof in value", name);
        return false;
    }

    const char* const value = m_buffer.GetCursor();
    if (!m_buffer.SkipUntil(c))
        return false;
    m_buffer.ReplaceLastChar(0);
    r_element.attributes.emplace(name, value);
    return true;
}

bool CXMLSaxParser::ParseTagEnd(SXMLSaxElement& r_element)
{
    char* const start = m_buffer.GetCursor();
    if (!m_buffer.SkipUntil('>'))
    {
        // Terminated so that the error line can name what was read of the tag.
        m_buffer.ReplaceLastChar(0);
        r_element.name = m_buffer.IsInBuffer(start) ? start : nullptr;
        return Fail();
    }
    m_buffer.ReplaceLastChar(0);
    m_state = ExpectTag;
    r_element.kind = XMLSaxEndTag;
    r_element.name = *start == '\0' ? m_pendingName : start;
    return true;
}

bool CXMLSaxParser::ParseContent(SXMLSaxElement& r_element)
{
    char* const start = m_buffer.GetCursor();
    char c = 0;
    // Content cut off by the end of the data, blank or not, is a truncated document.
    if (!m_buffer.SkipWhitespace(c))
        return Fail();
    if (c == '<')
    {
        m_buffer.UngetChar();
        return ParseTagStart(r_element);
    }

    if (!m_buffer.SkipUntil('<'))
        return Fail();
    m_buffer.ReplaceLastChar(0);
    m_state = ExpectTag;
    r_element.kind = XMLSaxText;
    r_element.text = start;
    return true;
}

} // namespace Talon
