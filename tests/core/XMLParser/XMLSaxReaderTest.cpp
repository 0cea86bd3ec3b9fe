#include "core/Source/XMLParser/XMLSaxReader.h"

#include "core/Source/XMLParser/XMLSaxParser.h"
#include "support/LogCapture.h"
#include "tests/core/XMLParser/XmlTestStreams.h"

#include <gtest/gtest.h>

namespace Talon
{
namespace
{

std::shared_ptr<CXMLSaxParser> ParserOver(const std::string& xml)
{
    auto parser = std::make_shared<CXMLSaxParser>();
    EXPECT_TRUE(parser->Open(Testing::ReaderOver(xml), 0));
    return parser;
}

TEST(XMLSaxReader, AttachReadsTheFirstEvent)
{
    CXMLSaxReader reader;
    EXPECT_TRUE(reader.IsEnded());
    EXPECT_FALSE(reader.Attach(nullptr));
    EXPECT_TRUE(reader.IsEnded());

    ASSERT_TRUE(reader.Attach(ParserOver("<!-- c --><Workbook a='1'/>")));
    EXPECT_FALSE(reader.IsEnded());
    EXPECT_EQ(reader.GetElement().kind, XMLSaxStartTag);
    EXPECT_STREQ(reader.GetElement().name, "Workbook");
    EXPECT_STREQ(reader.GetElement().attributes.at("a"), "1");

    EXPECT_FALSE(reader.Attach(ParserOver("no markup")));
    EXPECT_TRUE(reader.IsEnded());
}

TEST(XMLSaxReader, CheckMatchesKindAndNameAndAdvancesOnlyOnAMatch)
{
    CXMLSaxReader reader;
    ASSERT_TRUE(reader.Attach(ParserOver("<Row><Cell>a</Cell></Row>")));

    EXPECT_FALSE(reader.Check(XMLSaxEndTag, "Row", true)) << "wrong kind";
    EXPECT_FALSE(reader.Check(XMLSaxStartTag, "row", true)) << "names compare with their case";
    EXPECT_TRUE(reader.Check(XMLSaxStartTag, "Row", false));
    EXPECT_STREQ(reader.GetElement().name, "Row");

    EXPECT_TRUE(reader.Check(XMLSaxStartTag, nullptr, true)) << "no name: any start tag";
    EXPECT_TRUE(reader.Check(XMLSaxStartTag, "Cell", true));
    EXPECT_EQ(reader.GetElement().kind, XMLSaxText);
    EXPECT_STREQ(reader.GetElement().text, "a");
    EXPECT_TRUE(reader.Check(XMLSaxText, nullptr, true));
    EXPECT_EQ(reader.GetElement().kind, XMLSaxEndTag);

    // A match that moves past the last event answers false: the reader has ended.
    EXPECT_FALSE(reader.Check(XMLSaxEndTag, "Row", true));
    EXPECT_TRUE(reader.IsEnded());
}

TEST(XMLSaxReader, SkipElementTakesTheWholeSubtree)
{
    CXMLSaxReader reader;
    ASSERT_TRUE(reader.Attach(ParserOver("<r><x a='1'><x/><y>t</y><x><z/></x></x><next/></r>")));
    ASSERT_TRUE(reader.NextElement());
    ASSERT_STREQ(reader.GetElement().name, "x");

    EXPECT_TRUE(reader.SkipElement());
    EXPECT_EQ(reader.GetElement().kind, XMLSaxStartTag);
    EXPECT_STREQ(reader.GetElement().name, "next");
}

TEST(XMLSaxReader, SkipElementOfATextOrEndTagIsOneStep)
{
    CXMLSaxReader reader;
    ASSERT_TRUE(reader.Attach(ParserOver("<a>t</a><b/><c/>")));
    ASSERT_TRUE(reader.NextElement());
    ASSERT_EQ(reader.GetElement().kind, XMLSaxText);
    EXPECT_TRUE(reader.SkipElement());
    EXPECT_STREQ(reader.GetElement().name, "b");
    ASSERT_TRUE(reader.NextElement());
    ASSERT_EQ(reader.GetElement().kind, XMLSaxEndTag);
    EXPECT_TRUE(reader.SkipElement());
    EXPECT_STREQ(reader.GetElement().name, "c");
}

TEST(XMLSaxReader, SkipElementFailsWhenTheEventsEndInsideIt)
{
    Testing::LogCapture log;
    CXMLSaxReader reader;
    ASSERT_TRUE(reader.Attach(ParserOver("<a><b><c/></b><d x>")));
    EXPECT_FALSE(reader.SkipElement());
    EXPECT_TRUE(reader.IsEnded());
    EXPECT_FALSE(reader.SkipElement()) << "nothing left to skip";
}

TEST(XMLSaxReader, SkipToFindsTheNextMatchingEvent)
{
    const char* workbook =
        "<Workbook><Styles><Style id='x'/></Styles>"
        "<Worksheet><Table><Row><Cell><Data>key</Data></Cell><Cell><Data>text</Data></Cell></Row>"
        "</Table></Worksheet></Workbook>";
    CXMLSaxReader reader;
    ASSERT_TRUE(reader.Attach(ParserOver(workbook)));
    ASSERT_TRUE(reader.NextElement());

    // Styles is skipped whole; its Style never comes up.
    EXPECT_TRUE(reader.SkipTo(XMLSaxStartTag, "Worksheet", true));
    EXPECT_TRUE(reader.SkipTo(XMLSaxStartTag, "Table", true));
    EXPECT_TRUE(reader.SkipTo(XMLSaxStartTag, "Row", true));

    std::vector<std::string> texts;
    while (reader.SkipTo(XMLSaxStartTag, "Cell", true) && reader.Check(XMLSaxStartTag, "Data", true))
    {
        texts.emplace_back(reader.GetElement().text);
        reader.NextElement();
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"key", "text"}));

    EXPECT_FALSE(reader.SkipTo(XMLSaxStartTag, "Row", true));
    EXPECT_TRUE(reader.IsEnded());
}

TEST(XMLSaxReader, DeepNestingIsSkippedWithoutRecursion)
{
    const std::string xml = Testing::NestedXml(200000, "<leaf/>") + "<after/>";

    CXMLSaxReader reader;
    ASSERT_TRUE(reader.Attach(ParserOver(xml)));
    EXPECT_TRUE(reader.SkipElement());
    EXPECT_STREQ(reader.GetElement().name, "after");
}

} // namespace
} // namespace Talon
