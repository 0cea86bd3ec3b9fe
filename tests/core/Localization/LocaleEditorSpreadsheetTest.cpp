#include "core/Source/Localization/LocaleEditor.h"
#include "support/LogCapture.h"
#include "tests/core/XMLParser/XmlTestStreams.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace Talon
{
namespace
{

using Testing::LogCapture;
using Testing::ReaderOver;

/// A workbook as a spreadsheet program writes it, with the given table content and worksheet tag.
std::string Workbook(const std::string& tableContent, const std::string& worksheet = "Worksheet")
{
    return "<?xml version=\"1.0\"?>\n"
           "<?mso-application progid=\"Excel.Sheet\"?>\n"
           "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\"\n"
           " xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n"
           " <DocumentProperties xmlns=\"urn:schemas-microsoft-com:office:office\">\n"
           "  <Author>Translator</Author>\n"
           " </DocumentProperties>\n"
           " <Styles><Style ss:ID=\"Default\"><Alignment ss:Vertical=\"Bottom\"/></Style></Styles>\n"
           " <" +
           worksheet +
           " ss:Name=\"Sheet1\">\n"
           "  <Table ss:ExpandedColumnCount=\"2\">\n"
           "   <Column ss:Width=\"200\"/>\n" +
           tableContent +
           "  </Table>\n"
           "  <WorksheetOptions "
           "xmlns=\"urn:schemas-microsoft-com:office:excel\"><Selected/></WorksheetOptions>\n"
           " </" +
           worksheet +
           ">\n"
           "</Workbook>\n";
}

std::string Row(const std::string& key, const std::string& text)
{
    return "   <Row><Cell ss:StyleID=\"s1\"><Data ss:Type=\"String\">" + key +
           "</Data></Cell><Cell><Data ss:Type=\"String\">" + text + "</Data></Cell></Row>\n";
}

bool Read(const std::string& document, DictionaryMap& r_dictionary, bool openOffice = false)
{
    return CLocaleEditor::ReadSpreadsheet(ReaderOver(document, "text.xml"), r_dictionary, openOffice);
}

TEST(LocaleEditorSpreadsheet, ReadsKeyAndDecodedTextOfEveryRowOfTheFirstWorksheet)
{
    const std::string document =
        Workbook(Row("HELLO", "Hello &amp; welcome") +
                 "   <Row ss:AutoFitHeight=\"0\">"
                 "<Cell><Data ss:Type=\"String\">BYE</Data></Cell>"
                 "<Cell><Data ss:Type=\"String\">Good&#x2019;bye</Data></Cell>"
                 "<Cell><Data ss:Type=\"String\">translator's note</Data></Cell></Row>\n" +
                 Row("A&amp;B", "keys stay as written"));
    DictionaryMap dictionary{{"STALE", "emptied before reading"}};
    ASSERT_TRUE(Read(document, dictionary));
    EXPECT_EQ(dictionary, (DictionaryMap{{"HELLO", "Hello & welcome"},
                                         {"BYE", "Good\xE2\x80\x99"
                                                 "bye"},
                                         {"A&amp;B", "keys stay as written"}}));
}

TEST(LocaleEditorSpreadsheet, WorksheetTagDecidesBetweenExcelAndOpenOfficeForms)
{
    const std::string excel = Workbook(Row("K", "excel"));
    const std::string openOffice = Workbook(Row("K", "calc"), "ss:Worksheet");
    DictionaryMap dictionary;

    EXPECT_TRUE(Read(excel, dictionary, false));
    EXPECT_EQ(dictionary.at("K"), "excel");
    EXPECT_FALSE(Read(excel, dictionary, true));

    dictionary.clear();
    EXPECT_FALSE(Read(openOffice, dictionary, false));
    EXPECT_TRUE(Read(openOffice, dictionary, true));
    EXPECT_EQ(dictionary, (DictionaryMap{{"K", "calc"}}));
}

TEST(LocaleEditorSpreadsheet, RowsWithoutTwoCellsOfDataAreSkipped)
{
    const std::string document =
        Workbook(Row("FIRST", "1") + "   <Row><Cell><Data>LONELY</Data></Cell></Row>\n" +
                 "   <Row><Cell/><Cell><Data>no key</Data></Cell></Row>\n" +
                 "   <Row><Cell><Data>RICH</Data></Cell>"
                 "<Cell><Data><B>bold</B></Data></Cell></Row>\n" +
                 "   <Row/>\n" + Row("LAST", "2"));
    DictionaryMap dictionary;
    ASSERT_TRUE(Read(document, dictionary));
    EXPECT_EQ(dictionary, (DictionaryMap{{"FIRST", "1"}, {"LAST", "2"}}));
}

TEST(LocaleEditorSpreadsheet, CellTextsKeepTheirSpacesButBlankCellsAreEmpty)
{
    const std::string document =
        Workbook(Row("BLANK", "   ") + Row("EMPTY", "") +
                 "   <Row><Cell><Data>SELF_CLOSED</Data></Cell><Cell><Data/></Cell></Row>\n" +
                 Row("SPACED", "  two sides ") + Row("FIRST_WINS", "one") + Row("FIRST_WINS", "two"));
    DictionaryMap dictionary;
    ASSERT_TRUE(Read(document, dictionary));
    EXPECT_EQ(dictionary, (DictionaryMap{{"BLANK", ""},
                                         {"EMPTY", ""},
                                         {"FIRST_WINS", "one"},
                                         {"SELF_CLOSED", ""},
                                         {"SPACED", "  two sides "}}));
}

TEST(LocaleEditorSpreadsheet, OnlyTheFirstWorksheetIsRead)
{
    std::string document = Workbook(Row("ONE", "1"));
    const std::string second =
        " <Worksheet ss:Name=\"Sheet2\"><Table>" + Row("TWO", "2") + "</Table></Worksheet>\n";
    document.insert(document.rfind("</Workbook>"), second);
    DictionaryMap dictionary;
    ASSERT_TRUE(Read(document, dictionary));
    EXPECT_EQ(dictionary, (DictionaryMap{{"ONE", "1"}}));
}

TEST(LocaleEditorSpreadsheet, AnEmptyTableGivesAnEmptyDictionary)
{
    for (const std::string& table : {std::string("<Table/>"), std::string("<Table></Table>")})
    {
        const std::string document = "<Workbook><Worksheet>" + table + "</Worksheet></Workbook>";
        DictionaryMap dictionary{{"STALE", "x"}};
        EXPECT_TRUE(Read(document, dictionary)) << table;
        EXPECT_TRUE(dictionary.empty()) << table;
    }
}

TEST(LocaleEditorSpreadsheet, DocumentsThatAreNoDictionarySpreadsheetFail)
{
    const std::string valid = Workbook(Row("K", "v"));
    const struct
    {
        const char* what;
        std::string document;
    } cases[] = {
        {"empty", ""},
        {"no markup", "just text"},
        {"another root", "<Book><Worksheet><Table/></Worksheet></Book>"},
        {"no worksheet", "<Workbook><Styles/></Workbook>"},
        {"no table", "<Workbook><Worksheet><Names/></Worksheet></Workbook>"},
        {"something other than a row after the last row",
         "<Workbook><Worksheet><Table>" + Row("K", "v") + "<Column/></Table></Worksheet></Workbook>"},
        {"cut inside a row", valid.substr(0, valid.find("</Row>"))},
        {"cut before the workbook ends", valid.substr(0, valid.rfind("</Worksheet>"))},
        {"unclosed tag", "<Workbook><Worksheet><Table><Row><Cell><Data"},
    };
    for (const auto& testCase : cases)
    {
        LogCapture log;
        DictionaryMap dictionary;
        EXPECT_FALSE(Read(testCase.document, dictionary)) << testCase.what;
    }
    DictionaryMap dictionary;
    EXPECT_FALSE(CLocaleEditor::ReadSpreadsheet(nullptr, dictionary, false));
}

TEST(LocaleEditorSpreadsheet, EveryTruncationOfAFileFailsOrReadsWithoutCrashing)
{
    const std::string document = Workbook(Row("HELLO", "Hi &amp; &#x263A;") + Row("BYE", "&#12"));
    LogCapture log;
    for (size_t length = 0; length < document.size(); ++length)
    {
        DictionaryMap dictionary;
        const bool read = Read(document.substr(0, length), dictionary);
        // Only the closing tags may go missing: the reader stops at the end of the workbook.
        EXPECT_FALSE(read && length < document.rfind("</Workbook>")) << length;
    }
}

struct DecodeCase
{
    const char* in;
    const char* out;
    const char* error; ///< a part of the logged error, or null when nothing is logged
};

void PrintTo(const DecodeCase& testCase, std::ostream* out)
{
    *out << ::testing::PrintToString(std::string(testCase.in));
}

class DecodeXmlText : public ::testing::TestWithParam<DecodeCase>
{
};

TEST_P(DecodeXmlText, DecodesEntitiesAndCharacterReferences)
{
    const DecodeCase& testCase = GetParam();
    LogCapture log;
    std::string out = "stale";
    CLocaleEditor::DecodeXmlText(testCase.in, out);
    EXPECT_EQ(out, testCase.out);
    if (testCase.error == nullptr)
        EXPECT_TRUE(log.Lines('e').empty());
    else
    {
        ASSERT_EQ(log.Lines('e').size(), 1u);
        EXPECT_EQ(log.Lines('e')[0].message, testCase.error);
    }
}

INSTANTIATE_TEST_SUITE_P(
    LocaleEditorSpreadsheet, DecodeXmlText,
    ::testing::Values(
        DecodeCase{"plain text", "plain text", nullptr}, DecodeCase{"&lt;b&gt;", "<b>", nullptr},
        DecodeCase{"&quot;q&quot; &apos;a&apos;", "\"q\" 'a'", nullptr},
        DecodeCase{"fish &amp; chips", "fish & chips", nullptr}, DecodeCase{"a&nbsp;b", "a b", nullptr},
        DecodeCase{"line&cr;next", "line\\nnext", nullptr},
        // The ";" is not checked: the decoder skips as many bytes as the entity takes.
        DecodeCase{"&ampX&ltY", "&<", nullptr}, DecodeCase{"&foo;", "foo;", nullptr},
        DecodeCase{"tail &", "tail ", nullptr}, DecodeCase{"&#65;&#x41;&#X41;&#0x41;", "AAAA", nullptr},
        DecodeCase{"&#x263A;", "\xE2\x98\xBA", nullptr}, DecodeCase{"&#x1F600;", "\xF0\x9F\x98\x80", nullptr},
        // A single hex digit after "x" is hexadecimal too: "&#xA;" is a line feed.
        DecodeCase{"a&#xA;b", "a\nb", nullptr},
        // Decimal text is read as atoi reads it.
        DecodeCase{"&#66abc;", "B", nullptr},
        // A value that names no character becomes the replacement character.
        DecodeCase{"&#;&#0;&#-5;&#x110000;&#xD800;",
                   "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", nullptr},
        DecodeCase{"&#12", "#12", "Failed to find closing ';' after encoded value in \"&#12\"."},
        DecodeCase{"&#99999999999;x", "#99999999999;x", "Failed to parse \"99999999999\" as a number."}));

TEST(LocaleEditorSpreadsheet, EscapeXmlTextEscapesMarkupButNotTheApostrophe)
{
    std::string out = "stale";
    CLocaleEditor::EscapeXmlText("<a href=\"x\">Tom & Jerry's</a>", out);
    EXPECT_EQ(out, "&lt;a href=&quot;x&quot;&gt;Tom &amp; Jerry's&lt;/a&gt;");
    CLocaleEditor::EscapeXmlText("", out);
    EXPECT_EQ(out, "");
}

TEST(LocaleEditorSpreadsheet, WritesTheExcelLayoutOneRowPerKeyInKeyOrder)
{
    Testing::WrittenText written;
    CLocaleEditor::WriteSpreadsheet(written.Writer(), DictionaryMap{{"B", "x < y"}, {"A", "first"}});
    const std::string text = written.Text();

    EXPECT_EQ(
        text.rfind("<?xml version=\"1.0\"?>\n<?mso-application progid=\"Excel.Sheet\"?>\n<Workbook ", 0), 0u);
    for (const char* part :
         {"xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\"",
          "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\"",
          "xmlns:x=\"urn:schemas-microsoft-com:office:excel\"", "<Worksheet ss:Name=\"Arkusz1\">",
          "ss:ExpandedColumnCount=\"2\"", "x:FullColumns=\"1\"", "x:FullRows=\"1\"",
          "<Column ss:AutoFitWidth=\"0\" ss:Width=\"200\"/>",
          "<Column ss:AutoFitWidth=\"0\" ss:Width=\"500\"/>", "<Data ss:Type=\"String\">x &lt; y</Data>"})
        EXPECT_NE(text.find(part), std::string::npos) << part;
    EXPECT_LT(text.find("ss:Width=\"500\""), text.find("<Row>"));
    EXPECT_LT(text.find(">first<"), text.find(">x &lt; y<"));
}

TEST(LocaleEditorSpreadsheet, WrittenDictionaryReadsBackUnchanged)
{
    const DictionaryMap dictionary{
        {"QUOTES", "She said \"hi\" & left <quickly> > 'then'"},
        {"UNICODE", "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 \xE2\x98\xBA"},
        {"EMPTY", ""},
        {"SPACES", "  padded  "},
        {"ESCAPES", "a\\nb &amp; literally"},
        {"LINES", "one\ntwo"},
    };
    Testing::WrittenText written;
    CLocaleEditor::WriteSpreadsheet(written.Writer(), dictionary);

    DictionaryMap read;
    LogCapture log;
    ASSERT_TRUE(Read(written.Text(), read)) << written.Text();
    EXPECT_EQ(read, dictionary);
    EXPECT_TRUE(log.Lines('e').empty());
}

} // namespace
} // namespace Talon
