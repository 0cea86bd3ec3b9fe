#include "core/Source/Localization/LocaleEditor.h"
#include "core/Source/XMLParser/XMLNodeEx.h"
#include "core/Source/XMLParser/XMLSaxParser.h"
#include "core/Source/XMLParser/XMLSaxReader.h"
#include "platform/Source/IO/StreamWriter.h"
#include "platform/Source/Utilities/Log.h"
#include "platform/Source/Utilities/NumberUtils.h"

#include <array>
#include <cctype>
#include <iterator>
#include <string_view>
#include <utf8.h>

namespace Talon
{

namespace
{

constexpr const char* kHeader = "<?xml version=\"1.0\"?>\n<?mso-application progid=\"Excel.Sheet\"?>\n";
constexpr const char* kSpreadsheetNamespace = "urn:schemas-microsoft-com:office:spreadsheet";
constexpr const char* kExcelNamespace = "urn:schemas-microsoft-com:office:excel";
/// What a numeric reference that names no character becomes, so the translator sees the damage.
constexpr uint32_t kReplacementCharacter = 0xFFFD;

struct SNamedEntity
{
    std::string_view name;
    std::string_view replacement;
    /// Bytes from the "&" to where decoding goes on; the ";" is not checked, only counted.
    size_t length;
};

// Compared as prefixes in this order.
constexpr std::array<SNamedEntity, 7> kNamedEntities{{
    {"quot", "\"", 6},
    {"apos", "'", 6},
    {"amp", "&", 5},
    {"lt", "<", 4},
    {"gt", ">", 4},
    {"nbsp", " ", 6},
    // The engine's own line break: the two characters the text renderer reads as one.
    {"cr", "\\n", 4},
}};

bool ReadCell(CXMLSaxReader& reader, std::string& r_text)
{
    if (!reader.Check(XMLSaxStartTag, "Cell", true) || !reader.Check(XMLSaxStartTag, "Data", true))
        return false;
    if (reader.GetElement().kind == XMLSaxText)
    {
        // The parser reports no end for an element whose text it gave.
        r_text = reader.GetElement().text;
        reader.NextElement();
    }
    else if (reader.Check(XMLSaxEndTag, "Data", true))
        r_text.clear();
    else
        return false;
    return reader.Check(XMLSaxEndTag, "Cell", true);
}

bool ReadRows(CXMLSaxReader& reader, DictionaryMap& r_dictionary)
{
    if (reader.Check(XMLSaxEndTag, "Table", true))
        return true;
    for (;;)
    {
        if (!reader.SkipTo(XMLSaxStartTag, "Row", true))
            return false;
        std::string key;
        std::string text;
        if (ReadCell(reader, key) && ReadCell(reader, text))
        {
            std::string decoded;
            CLocaleEditor::DecodeXmlText(text, decoded);
            r_dictionary.emplace(std::move(key), std::move(decoded));
        }
        if (!reader.SkipTo(XMLSaxEndTag, "Row", true))
            return false;
        if (reader.Check(XMLSaxEndTag, "Table", true))
            return true;
    }
}

bool IsHexDigit(char c)
{
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    return std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
}

/// The digits of "&#...;": "x41" (two hex digits or more), "0x41", a single hex digit after
/// "x" ("xA", a line feed), or decimal text as atoi reads it.
bool ParseReferenceValue(const std::string& digits, int32_t& r_value)
{
    if (digits.size() == 2 && (digits[0] == 'x' || digits[0] == 'X') && IsHexDigit(digits[1]))
    {
        r_value = HexDigitValue(digits[1]);
        return true;
    }
    return Util::TryParseHex(digits.data(), digits.size(), r_value, false) ||
           Util::TryParseInt(digits.data(), digits.size(), r_value);
}

void AppendCodePoint(int32_t value, std::string& r_out)
{
    const bool isCharacter = value > 0 && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
    utf8::append(isCharacter ? static_cast<uint32_t>(value) : kReplacementCharacter,
                 std::back_inserter(r_out));
}

/// Decodes the numeric reference whose "&" is at `ampersand`; returns where decoding goes on.
size_t DecodeNumericReference(const std::string& in, size_t ampersand, std::string& r_out)
{
    const size_t digitsStart = ampersand + 2;
    const size_t semicolon = in.find(';', digitsStart);
    if (semicolon == std::string::npos)
    {
        TL_LOG_ERROR(1, "Failed to find closing ';' after encoded value in \"%s\".", in.c_str());
        return ampersand + 1;
    }
    const std::string digits = in.substr(digitsStart, semicolon - digitsStart);
    int32_t value = 0;
    if (!ParseReferenceValue(digits, value))
    {
        TL_LOG_ERROR(1, "Failed to parse \"%s\" as a number.", digits.c_str());
        return ampersand + 1;
    }
    AppendCodePoint(value, r_out);
    return semicolon + 1;
}

/// Decodes the reference whose "&" is at `ampersand`; returns where decoding goes on.
size_t DecodeReference(const std::string& in, size_t ampersand, std::string& r_out)
{
    const std::string_view rest = std::string_view(in).substr(ampersand + 1);
    for (const SNamedEntity& entity : kNamedEntities)
    {
        if (rest.starts_with(entity.name))
        {
            r_out += entity.replacement;
            return ampersand + entity.length;
        }
    }
    if (rest.starts_with('#'))
        return DecodeNumericReference(in, ampersand, r_out);
    return ampersand + 1;
}

std::shared_ptr<IXMLNode> AddElement(const std::shared_ptr<IXMLNode>& parent, const char* name)
{
    std::shared_ptr<IXMLNode> child = parent->AddChild();
    child->SetName(name);
    return child;
}

void AddColumn(const std::shared_ptr<IXMLNode>& table, const char* width)
{
    const std::shared_ptr<IXMLNode> column = AddElement(table, "Column");
    column->SetAttribute("ss:AutoFitWidth", "0");
    column->SetAttribute("ss:Width", width);
}

void AddStringCell(const std::shared_ptr<IXMLNode>& row, const std::string& text)
{
    const std::shared_ptr<IXMLNode> data = AddElement(AddElement(row, "Cell"), "Data");
    data->SetAttribute("ss:Type", "String");
    data->SetValue(text);
}

} // namespace

bool CLocaleEditor::ReadSpreadsheet(const std::shared_ptr<IStreamReader>& stream, DictionaryMap& r_dictionary,
                                    bool openOffice)
{
    if (!stream)
        return false;
    auto parser = std::make_shared<CXMLSaxParser>();
    if (!parser->Open(stream, 0))
        return false;
    CXMLSaxReader reader;
    if (!reader.Attach(parser) || !reader.Check(XMLSaxStartTag, "Workbook", true))
        return false;

    const char* worksheet = openOffice ? "ss:Worksheet" : "Worksheet";
    if (!reader.SkipTo(XMLSaxStartTag, worksheet, true) || !reader.SkipTo(XMLSaxStartTag, "Table", true))
        return false;
    r_dictionary.clear();
    if (!ReadRows(reader, r_dictionary))
        return false;
    return reader.SkipTo(XMLSaxEndTag, worksheet, true) && reader.SkipTo(XMLSaxEndTag, "Workbook", false);
}

void CLocaleEditor::WriteSpreadsheet(const std::shared_ptr<IStreamWriter>& stream,
                                     const DictionaryMap& dictionary)
{
    if (!stream)
        return;
    const std::shared_ptr<IXMLNode> workbook = CreateXMLNodeEx();
    workbook->SetName("Workbook");
    workbook->SetAttribute("xmlns", kSpreadsheetNamespace);
    workbook->SetAttribute("xmlns:ss", kSpreadsheetNamespace);
    workbook->SetAttribute("xmlns:x", kExcelNamespace);

    const std::shared_ptr<IXMLNode> worksheet = AddElement(workbook, "Worksheet");
    worksheet->SetAttribute("ss:Name", "Arkusz1");
    const std::shared_ptr<IXMLNode> table = AddElement(worksheet, "Table");
    table->SetAttribute("ss:ExpandedColumnCount", "2");
    table->SetAttribute("x:FullColumns", "1");
    table->SetAttribute("x:FullRows", "1");
    AddColumn(table, "200");
    AddColumn(table, "500");

    std::string escaped;
    for (const auto& [key, text] : dictionary)
    {
        const std::shared_ptr<IXMLNode> row = AddElement(table, "Row");
        AddStringCell(row, key);
        EscapeXmlText(text, escaped);
        AddStringCell(row, escaped);
    }

    stream->WriteRaw(kHeader);
    workbook->SaveToStream(stream);
}

void CLocaleEditor::DecodeXmlText(const std::string& in, std::string& r_out)
{
    r_out.clear();
    size_t position = 0;
    while (position < in.size())
    {
        const char c = in[position];
        if (c != '&')
        {
            r_out += c;
            ++position;
            continue;
        }
        position = DecodeReference(in, position, r_out);
    }
}

void CLocaleEditor::EscapeXmlText(const std::string& in, std::string& r_out)
{
    r_out.clear();
    r_out.reserve(in.size());
    for (const char c : in)
    {
        switch (c)
        {
        case '"':
            r_out += "&quot;";
            break;
        case '&':
            r_out += "&amp;";
            break;
        case '<':
            r_out += "&lt;";
            break;
        case '>':
            r_out += "&gt;";
            break;
        default:
            r_out += c;
            break;
        }
    }
}

} // namespace Talon
