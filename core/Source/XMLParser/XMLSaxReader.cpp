#include "core/Source/XMLParser/XMLSaxReader.h"

#include "core/Source/XMLParser/XMLSaxParser.h"

#include <cstring>
#include <vector>

namespace Talon
{

namespace
{

bool SameName(const char* a, const char* b)
{
    return a != nullptr && b != nullptr && std::strcmp(a, b) == 0;
}

} // namespace

bool CXMLSaxReader::Attach(const std::shared_ptr<CXMLSaxParser>& parser)
{
    m_parser = parser;
    m_element.Reset();
    m_ended = true;
    if (!m_parser)
        return false;
    return NextElement();
}

bool CXMLSaxReader::NextElement()
{
    const bool found = m_parser && m_parser->NextElement(m_element);
    m_ended = !found;
    return found;
}

bool CXMLSaxReader::Check(XMLSaxElementKind kind, const char* name, bool advance)
{
    if (m_element.kind != kind)
        return false;
    if (name != nullptr && !SameName(name, m_element.name))
        return false;
    if (advance)
        NextElement();
    return !m_ended;
}

bool CXMLSaxReader::SkipElement()
{
    if (m_element.kind == XMLSaxText || m_element.kind == XMLSaxEndTag)
        return NextElement();
    if (m_element.kind != XMLSaxStartTag)
        return false;

    // The names of the elements still open, innermost last; a loop rather than recursion, so
    // that deep nesting in a damaged file cannot exhaust the stack.
    std::vector<const char*> open{m_element.name};
    if (!NextElement())
        return false;
    for (;;)
    {
        const bool closesInnermost = m_element.kind == XMLSaxText || (m_element.kind == XMLSaxEndTag &&
                                                                      SameName(m_element.name, open.back()));
        if (closesInnermost)
        {
            // Moving past the closing event may end the events; the element still counts as
            // skipped, and an enclosing one finds no event left.
            NextElement();
            open.pop_back();
            if (open.empty())
                return true;
            continue;
        }
        if (m_element.kind == XMLSaxStartTag)
        {
            open.push_back(m_element.name);
            if (!NextElement())
                return false;
            continue;
        }
        if (m_element.kind != XMLSaxEndTag || !NextElement())
            return false;
    }
}

bool CXMLSaxReader::SkipTo(XMLSaxElementKind kind, const char* name, bool advance)
{
    while (!m_ended)
    {
        if (Check(kind, name, advance))
            return true;
        if (!SkipElement())
            return false;
    }
    return false;
}

} // namespace Talon
