#include "core/Source/XMLParser/XMLSaxParser.h"

#include "support/LogCapture.h"
#include "tests/core/XMLParser/XmlTestStreams.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace Talon
{
namespace
{

using Testing::ReaderOver;
using Events = std::vector<std::string>;

std::string Describe(const SXMLSaxElement& element)
{
    switch (element.kind)
    {
    case XMLSaxStartTag:
    {
        std::string out = std::string("start ") + element.name;
        for (const auto& [name, value] : element.attributes)
            out += std::string(" ") + name + "=" + value;
        return out;
    }
    case XMLSaxEndTag:
        return std::string("end ") + (element.name != nullptr ? element.name : "(null)");
    case XMLSaxText:
        return std::string("text [") + element.text + "]";
    case XMLSaxNone:
        break;
    }
    return "none";
}

// Every event, described the moment it arrives (later steps overwrite bytes of the buffer).
Events Parse(const std::string& xml, uint32_t size = 0)
{
    CXMLSaxParser parser;
    Events events;
    if (!parser.Open(ReaderOver(xml), size))
        return events;
    SXMLSaxElement element;
    while (parser.NextElement(element))
        events.push_back(Describe(element));
    return events;
}

TEST(XMLSaxParser, EventsOfWellFormedDocuments)
{
    struct Case
    {
        const char* what;
        std::string xml;
        Events events;
    };
    const Case cases[] = {
        {"empty element", "<a/>", {"start a", "end a"}},
        {"empty element with attributes", R"(<a x="1" y="2"/>)", {"start a x=1 y=2", "end a"}},
        {"blank before the slash", R"(<a k="v" />)", {"start a k=v", "end a"}},
        {"text keeps its blanks and ends its element",
         "<a>  text </a><b/>",
         {"start a", "text [  text ]", "start b", "end b"}},
        {"blank content gives no text", "<a>\n  <b/>\n</a>", {"start a", "start b", "end b", "end a"}},
        {"markup gives no events",
         "<?xml version=\"1.0\"?>\n<!-- c --><a><?pi x?><b/><!-- y --></a>",
         {"start a", "start b", "end b", "end a"}},
        {"empty comment", "<!----><a/>", {"start a", "end a"}},
        {"comment ends at the first -->", "<!-- x ---><a/>", {"start a", "end a"}},
        {"other <! constructs are read as comments", "<!DOCTYPE a><a/><!-- --><b/>", {"start b", "end b"}},
        {"data section ends at its first >", "<a><![CDATA[x>y]]></a>", {"start a", "end a"}},
        {"first duplicate attribute wins", R"(<a k="1" k="2"/>)", {"start a k=1", "end a"}},
        {"attributes are ordered byte-wise", R"(<a b="1" B="2" a="3"/>)", {"start a B=2 a=3 b=1", "end a"}},
        {"entities stay as written",
         R"(<a&amp; t="&lt;&quot;">&amp;x&#65;</a>)",
         {"start a&amp; t=&lt;&quot;", "text [&amp;x&#65;]"}},
        {"single quotes, the other quote inside",
         R"(<a k='v "q"' j="it's"/>)",
         {"start a j=it's k=v \"q\"", "end a"}},
        {"blanks around the equals sign", "<a k \t= \n\"v\"/>", {"start a k=v", "end a"}},
        {"empty value", R"(<a k=""/>)", {"start a k=", "end a"}},
        {"end tag named as written", "<a></b ><c></>", {"start a", "end b ", "start c", "end (null)"}},
        {"a bare end tag takes the last empty element's name",
         "<b x='1'/></>",
         {"start b x=1", "end b", "end b"}},
        {"a text swallows the tag that follows it", "<a>t<b/>u</a>", {"start a", "text [t]", "end a"}},
        {"UTF-8 names and texts",
         "<\xC3\xA9 \xC3\xA0='\xE2\x82\xAC'>\xC3\xBC</\xC3\xA9>",
         {"start \xC3\xA9 \xC3\xA0=\xE2\x82\xAC", "text [\xC3\xBC]"}},
        {"control bytes end a name", "<a\tk=\"1\"\r\n/>", {"start a k=1", "end a"}},
        {"text outside the root is skipped", "lead<a/>trail", {"start a", "end a"}},
        {"no markup at all", "just text", {}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        Testing::LogCapture log;
        EXPECT_EQ(Parse(test.xml), test.events);
        EXPECT_TRUE(log.Lines('e').empty());
    }
}

TEST(XMLSaxParser, MalformedInputIsLoggedAndEndsTheEvents)
{
    struct Case
    {
        const char* what;
        std::string xml;
        Events events;
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {"attribute without equals sign",
         R"(<a x y="1"/>)",
         {},
         {"Bad XML: parameter 'x' doesn't have '=' after it's name",
          "Error in 'test.xml' XML file around the 'a' element at 1 line"}},
        {"attribute value without quotes",
         "<a/><b x=1/>",
         {"start a", "end a"},
         {"Bad XML: parameter 'x' doesn't have apostrof in value",
          "Error in 'test.xml' XML file around the 'b' element at 1 line"}},
        {"comment without its end",
         "<a/><!-- never closed",
         {"start a", "end a"},
         {"Bad XML: couldn't find end of comment section"}},
        {"comment closing itself", "<!--><a/>", {}, {"Bad XML: couldn't find end of comment section"}},
        {"data section without >",
         "<a><![CDATA[ no end",
         {"start a"},
         {"Bad XML: couldn't find end of DATA section"}},
        {"line of the error",
         "<a>\n<b/>\n<c x >",
         {"start a", "start b", "end b"},
         {"Error in 'test.xml' XML file around the 'c' element at 3 line"}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        Testing::LogCapture log;
        EXPECT_EQ(Parse(test.xml), test.events);
        for (const std::string& error : test.errors)
            EXPECT_TRUE(log.Contains(error)) << error;
        EXPECT_FALSE(log.Lines('e').empty());
    }
}

TEST(XMLSaxParser, AfterAnErrorEveryCallFailsAndLogsAgain)
{
    CXMLSaxParser parser;
    ASSERT_TRUE(parser.Open(ReaderOver(R"(<a x y="1"/><b/><c/>)"), 0));
    Testing::LogCapture log;
    SXMLSaxElement element;
    EXPECT_FALSE(parser.NextElement(element));
    EXPECT_FALSE(parser.NextElement(element));
    EXPECT_FALSE(parser.NextElement(element));

    int errorLines = 0;
    for (const auto& line : log.Lines('e'))
        errorLines += line.message.find("Error in 'test.xml' XML file") != std::string::npos;
    EXPECT_EQ(errorLines, 3);

    // A new Open starts over.
    ASSERT_TRUE(parser.Open(ReaderOver("<d/>"), 0));
    EXPECT_TRUE(parser.NextElement(element));
    EXPECT_STREQ(element.name, "d");
}

TEST(XMLSaxParser, OpenReadsOnlyTheSizeGiven)
{
    EXPECT_EQ(Parse("<a/><b/>", 4), (Events{"start a", "end a"}));
}

TEST(XMLSaxParser, EmptyStreamFailsToOpenSilently)
{
    Testing::LogCapture log;
    CXMLSaxParser parser;
    EXPECT_FALSE(parser.Open(ReaderOver(""), 0));
    EXPECT_FALSE(parser.Open(nullptr, 0));
    EXPECT_TRUE(log.Lines().empty());
}

TEST(XMLSaxParser, EventTextsPointIntoTheParserBuffer)
{
    CXMLSaxParser parser;
    ASSERT_TRUE(parser.Open(ReaderOver(R"(<a k="v">t</a>)"), 0));
    SXMLSaxElement element;
    ASSERT_TRUE(parser.NextElement(element));
    EXPECT_TRUE(parser.IsInBuffer(element.name));
    EXPECT_TRUE(parser.IsInBuffer(element.attributes.begin()->first));
    EXPECT_TRUE(parser.IsInBuffer(element.attributes.begin()->second));
    ASSERT_TRUE(parser.NextElement(element));
    EXPECT_TRUE(parser.IsInBuffer(element.text));
    EXPECT_EQ(parser.GetFileName(), "test.xml");
}

using Testing::kDocument;

TEST(XMLSaxParser, WholeDocumentGivesEveryEvent)
{
    Testing::LogCapture log;
    const Events expected = {"start root kind=list n=2",
                             "start item id=1",
                             "text [first &amp; one]",
                             "start item id=2",
                             "end item",
                             "start group",
                             "start leaf",
                             "text [deep]",
                             "end group",
                             "end root"};
    EXPECT_EQ(Parse(kDocument), expected);
    EXPECT_TRUE(log.Lines('e').empty());
}

TEST(XMLSaxParser, DocumentCutAtAnyByteGivesALeadingPartOfItsEvents)
{
    const Events whole = Parse(kDocument);
    for (size_t length = 0; length < kDocument.size(); ++length)
    {
        SCOPED_TRACE(length);
        Testing::LogCapture log;
        const Events events = Parse(kDocument.substr(0, length));
        ASSERT_LE(events.size(), whole.size());
        EXPECT_TRUE(std::equal(events.begin(), events.end(), whole.begin()));
    }
}

TEST(XMLSaxParser, DocumentCutInsideAConstructIsAnError)
{
    struct Case
    {
        const char* cutAfter;
        const char* error;
    };
    const Case cases[] = {
        {"<!-- he", "couldn't find end of comment section"},
        {"\n<", "XML file around"},
        {"<ro", "XML file around"},
        {"<root kind='li", "XML file around"},
        {"<root kind", "doesn't have '=' after it's name"},
        {"<root kind=", "doesn't have apostrof in value"},
        {"n=\"2\">\n  ", "XML file around"},
        {"first &am", "XML file around"},
        {"<item id=\"2\"/", "XML file around"},
        {"<![CDATA[x", "couldn't find end of DATA section"},
        {"<leaf>de", "XML file around"},
        {"</gro", "XML file around"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.cutAfter);
        const size_t at = kDocument.find(test.cutAfter);
        ASSERT_NE(at, std::string::npos);
        Testing::LogCapture log;
        Parse(kDocument.substr(0, at + std::strlen(test.cutAfter)));
        EXPECT_TRUE(log.Contains(test.error));
    }
}

TEST(XMLSaxParser, DeclarationCutBeforeItsEndEndsTheEventsWithoutAnError)
{
    struct Case
    {
        std::string xml;
        Events events;
    };
    const Case cases[] = {
        {kDocument.substr(0, kDocument.find(" version")), {}},
        {"<a/><?pi x", {"start a", "end a"}},
        {"<a><?pi", {"start a"}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.xml);
        Testing::LogCapture log;
        EXPECT_EQ(Parse(test.xml), test.events);
        EXPECT_TRUE(log.Lines('e').empty());
    }
}

} // namespace
} // namespace Talon
