#include "core/Source/XmlCheck.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <vector>

namespace Talon
{
namespace
{

using Talon::Testing::LogCapture;

constexpr const char* kUntouched = "left as it was";

bool Check(const std::string& text, std::string& r_error)
{
    r_error = kUntouched;
    return CheckXmlText(text.data(), static_cast<int>(text.size()), &r_error);
}

TEST(XmlCheck, WellFormedTextsPassAndKeepTheErrorText)
{
    const std::string texts[] = {
        "",
        "   \r\n\t",
        "<a/>",
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<root a=\"1\" b='2'>\r\n  <child>text &amp; "
        "more</child>\r\n"
        "  <!-- note -->\r\n  <![CDATA[<raw>]]>\r\n</root>\r\n",
        "\xEF\xBB\xBF<achievements><item id=\"first\"/></achievements>",
        "<a>caf\xC3\xA9</a>",
        "<a/><b/>",
    };
    for (const std::string& text : texts)
    {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_TRUE(Check(text, error));
        EXPECT_EQ(error, kUntouched);
    }
}

TEST(XmlCheck, AnErrorIsReportedWithItsLineAndColumn)
{
    struct Case
    {
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        {"x", "Line 1, Column 1: expected <"},
        {"  x<a/>", "Line 1, Column 3: expected <"},
        // "\r\n", a lone "\r" and a lone "\n" each end one line.
        {"a\r\nb\rc\ndx", "Line 1, Column 1: expected <"},
        {"<a/>\r\nb\rc\nd", "Line 2, Column 1: expected <"},
        {"<a/>\r\n\r\n  x", "Line 3, Column 3: expected <"},
        {"<a/>\n\n\r\rx", "Line 5, Column 1: expected <"},
        // The byte-order mark still counts as three columns of the first line.
        {"\xEF\xBB\xBFx", "Line 1, Column 4: expected <"},
        {"<a></b>", "Line 1, Column 7: invalid closing tag name"},
        {"<a>\n  <b>\n</a>", "Line 3, Column 4: invalid closing tag name"},
        {"<a attr=1/>", "Line 1, Column 9: expected ' or \""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(Check(c.text, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(XmlCheck, OnlyTheBytesBeforeTheErrorAreCounted)
{
    std::string error;
    // The text ends right after "d": the error stands after a, CR LF, b, CR, c, LF, d.
    EXPECT_FALSE(Check("<a>\r\nb\rc\nd", error));
    EXPECT_EQ(error.rfind("Line 4, Column 2: ", 0), 0u) << error;

    // Here it stands at the first "a"; the line breaks after it do not count.
    EXPECT_FALSE(Check("<r/>a\r\nb\rc\ndx", error));
    EXPECT_EQ(error, "Line 1, Column 5: expected <");
}

TEST(XmlCheck, TextThatEndsTooEarlyFailsAtItsEnd)
{
    const std::string texts[] = {"<a>", "<a", "<a b=\"1", "<!-- open", "<a><![CDATA[x"};
    for (const std::string& text : texts)
    {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(Check(text, error));
        // Whatever the parser calls it, it stands just after the last byte.
        EXPECT_EQ(error.rfind("Line 1, Column " + std::to_string(text.size() + 1) + ": ", 0), 0u) << error;
    }
}

TEST(XmlCheck, OnlyTheGivenLengthIsReadAndTheTextIsNotChanged)
{
    const std::string text = "<a/>garbage";
    std::string error;
    EXPECT_TRUE(CheckXmlText(text.data(), 4, &error));
    EXPECT_FALSE(CheckXmlText(text.data(), 5, &error));
    EXPECT_EQ(error, "Line 1, Column 5: expected <");
    EXPECT_EQ(text, "<a/>garbage");

    // A heap block of exactly the length, without a terminator, is read within its bounds.
    const std::vector<char> exact = {'<', 'a', '>', '<', '/', 'a', '>'};
    EXPECT_TRUE(CheckXmlText(exact.data(), static_cast<int>(exact.size()), &error));
    const std::vector<char> cut = {'<', 'a', '>', '<', '/'};
    EXPECT_FALSE(CheckXmlText(cut.data(), static_cast<int>(cut.size()), &error));
}

TEST(XmlCheck, CheckXmlStringReadsUpToTheTerminator)
{
    std::string error = kUntouched;
    EXPECT_TRUE(CheckXmlString("<a><b/></a>", &error));
    EXPECT_EQ(error, kUntouched);
    EXPECT_FALSE(CheckXmlString("<a>\n<b></a>", &error));
    EXPECT_EQ(error, "Line 2, Column 7: invalid closing tag name");
    EXPECT_TRUE(CheckXmlString("", &error));
}

TEST(XmlCheck, MissingTextIsRefusedAndLoggedWithoutTouchingTheError)
{
    LogCapture capture;
    std::string error = kUntouched;
    EXPECT_FALSE(CheckXmlText(nullptr, 5, &error));
    EXPECT_FALSE(CheckXmlText("<a/>", -1, &error));
    EXPECT_EQ(error, kUntouched);
    EXPECT_EQ(capture.Lines('e').size(), 2u);

    capture.Clear();
    EXPECT_TRUE(CheckXmlText(nullptr, 0, &error));
    EXPECT_TRUE(CheckXmlString(nullptr, &error));
    // The caller may not want the message at all.
    EXPECT_FALSE(CheckXmlString("x", nullptr));
    EXPECT_TRUE(capture.Lines().empty());
}

std::string Repeated(const std::string& part, int times)
{
    std::string text;
    text.reserve(part.size() * static_cast<size_t>(times));
    for (int i = 0; i < times; ++i)
        text += part;
    return text;
}

TEST(XmlCheck, NestingUpToTheLimitParsesAndDeeperIsRefusedAtTheElementTooDeep)
{
    std::string error;
    const std::string atLimit = Repeated("<a>", kXmlCheckMaxDepth) + Repeated("</a>", kXmlCheckMaxDepth);
    EXPECT_TRUE(Check(atLimit, error));
    EXPECT_EQ(error, kUntouched);

    const int tooDeep = kXmlCheckMaxDepth + 1;
    const std::string beyond =
        "<?xml version=\"1.0\"?>\r\n" + Repeated("<a>", tooDeep) + Repeated("</a>", tooDeep);
    EXPECT_FALSE(Check(beyond, error));
    EXPECT_EQ(error,
              "Line 2, Column " + std::to_string(3 * kXmlCheckMaxDepth + 1) + ": elements nested too deeply");

    // Elements that close themselves open no level.
    const std::string wide = Repeated("<a>", kXmlCheckMaxDepth) + Repeated("<b/><c x='1' />", 50) +
                             Repeated("</a>", kXmlCheckMaxDepth);
    EXPECT_TRUE(Check(wide, error));
}

TEST(XmlCheck, TextNestedDeepEnoughToExhaustTheStackIsRefusedNotParsed)
{
    // Each is repeated far beyond what a recursive parser's stack holds; each shape hides its
    // levels in a way the parser still descends into.
    const std::string shapes[] = {
        "<a>",
        // Quoted values holding "/>" and ">" do not close the tag.
        "<a x=\"/>\" y='\">'>",
        // A quote, "<" or "!" inside a name starts nothing.
        "<a\"b>",
        "<a<b>",
        "<a!b c=\"\">",
        // Comments, sections and instructions between the levels are passed over.
        "<!-- <z/> --><a><![CDATA[</a>]]><?pi </a>?><!x >",
    };
    for (const std::string& shape : shapes)
    {
        SCOPED_TRACE(shape);
        std::string error;
        EXPECT_FALSE(Check(Repeated(shape, 100000), error));
        EXPECT_EQ(error.rfind("Line 1, Column ", 0), 0u) << error;
        EXPECT_NE(error.find(": elements nested too deeply"), std::string::npos) << error;
    }

    // A document type whose bracketed part holds a ">" ends only after the brackets.
    std::string error;
    EXPECT_FALSE(Check("<!DOCTYPE d [ <!ENTITY e '>'> ]>" + Repeated("<a>", 100000), error));
    EXPECT_NE(error.find(": elements nested too deeply"), std::string::npos) << error;
}

TEST(XmlCheck, MarkupInsideCommentsSectionsAndValuesOpensNoLevel)
{
    const std::string many = Repeated("<b>", kXmlCheckMaxDepth + 1);
    const std::string texts[] = {
        "<!-- " + many + " --><a/>",
        "<a><![CDATA[" + many + "]]></a>",
        "<a v=\"" + many + "\"/>",
        "<?pi " + many + "?><a/>",
        "<!DOCTYPE d [ <!ENTITY e \"" + many + "\"> ]><a/>",
    };
    for (const std::string& text : texts)
    {
        SCOPED_TRACE(text.substr(0, 20));
        std::string error;
        EXPECT_TRUE(Check(text, error)) << error;
    }

    // Where the parser fails first, its own message stands.
    std::string error;
    EXPECT_FALSE(Check("<a x=1>" + many, error));
    EXPECT_EQ(error, "Line 1, Column 6: expected ' or \"");
}

TEST(XmlCheck, DamagedBytesGiveAnErrorAndNeverReadOutside)
{
    uint32_t state = 12345;
    for (int round = 0; round < 500; ++round)
    {
        std::string text = "<root a=\"1\"><child>x</child><![CDATA[y]]><!-- z --></root>";
        for (int hit = 0; hit < 3; ++hit)
        {
            state = state * 1103515245u + 12345u;
            text[(state >> 8) % text.size()] = static_cast<char>(state >> 24);
        }
        std::string error;
        // Either verdict will do; the sanitizers watch the reads.
        if (!Check(text, error))
        {
            EXPECT_NE(error, kUntouched);
        }
    }
}

} // namespace
} // namespace Talon
