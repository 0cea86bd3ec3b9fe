#include "core/Source/JSON/JSONParser.h"

#include "core/Source/JSON/JSONNode.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Talon
{
namespace
{

using Testing::LogCapture;

// The shape a parsed tree must have, exactly: no member more, none less.
struct Tree
{
    std::vector<std::pair<std::string, std::string>> values;
    std::vector<std::pair<std::string, Tree>> children;
    std::vector<Tree> elements;
};

Tree Obj(std::vector<std::pair<std::string, std::string>> values = {},
         std::vector<std::pair<std::string, Tree>> children = {})
{
    return Tree{std::move(values), std::move(children), {}};
}

Tree Arr(std::vector<Tree> elements = {})
{
    return Tree{{}, {}, std::move(elements)};
}

void ExpectTree(const std::shared_ptr<CJSONNode>& actual, const Tree& expected,
                const std::string& path = "root")
{
    ASSERT_NE(actual, nullptr) << path;
    EXPECT_EQ(actual->GetValueCount(), expected.values.size()) << path;
    for (const auto& [name, value] : expected.values)
    {
        EXPECT_TRUE(actual->HasValue(name)) << path << " lacks the value " << name;
        EXPECT_EQ(actual->GetValue(name), value) << path << "." << name;
    }
    EXPECT_EQ(actual->GetChildCount(), expected.children.size()) << path;
    for (const auto& [name, child] : expected.children)
        ExpectTree(actual->GetChild(name), child, path + "." + name);
    ASSERT_EQ(actual->GetElementCount(), expected.elements.size()) << path;
    for (size_t i = 0; i < expected.elements.size(); ++i)
        ExpectTree(actual->GetElement(i), expected.elements[i], path + "[" + std::to_string(i) + "]");
}

std::shared_ptr<CJSONNode> Parse(const std::string& text)
{
    CJSONParser parser;
    return parser.ParseText(text.c_str());
}

struct TreeCase
{
    const char* what;
    const char* text;
    Tree expected;
};

TEST(JSONParser, ReadsObjectsStringMembersAndArraysOfObjects)
{
    const TreeCase cases[] = {
        {"objects, strings and an array of objects", R"({"a":"b","c":{"d":"e"},"f":[{"g":"h"},{"g":"i"}]})",
         Obj({{"a", "b"}}, {{"c", Obj({{"d", "e"}})}, {"f", Arr({Obj({{"g", "h"}}), Obj({{"g", "i"}})})}})},
        {"white space and line breaks between the tokens",
         "{\r\n\t\"a\" : \"b\" ,\n  \"c\" :\t{ \"d\" : \"e\" }\n}\n",
         Obj({{"a", "b"}}, {{"c", Obj({{"d", "e"}})}})},
        {"text before the first and after the last brace", "\xEF\xBB\xBF// settings\n{\"a\":\"b\"}\r\n-- end",
         Obj({{"a", "b"}})},
        {"an array keeps its object items only", R"({"l":[{"a":"1"},"s",2,[3],{"a":"2"}]})",
         Obj({}, {{"l", Arr({Obj({{"a", "1"}}), Obj({{"a", "2"}})})}})},
        {"an array of strings is an array with no items", R"({"l":["a","b"],"k":"v"})",
         Obj({{"k", "v"}}, {{"l", Arr()}})},
        {"an array without a colon is still added, with no items", R"({"k" [{"a":"b"}], "x":"y"})",
         Obj({{"x", "y"}}, {{"k", Arr()}})},
        {"an object that is no member's value is passed over", R"({"a":"b",{"c":"d"},"e":"f"})",
         Obj({{"a", "b"}, {"e", "f"}})},
        {"the later of two members of one name wins", R"({"a":"1","a":"2","c":{"x":"1"},"c":{"y":"2"}})",
         Obj({{"a", "2"}}, {{"c", Obj({{"y", "2"}})}})},
        {"one name may be a string and an object", R"({"n":"s","n":{"k":"v"}})",
         Obj({{"n", "s"}}, {{"n", Obj({{"k", "v"}})}})},
        {"empty objects and arrays", R"({"o":{},"l":[],"a":"b"})",
         Obj({{"a", "b"}}, {{"o", Obj()}, {"l", Arr()}})},
        {"names and values are raw bytes", "{\"n\xC3\xA4me\":\"v\xE2\x82\xAC\"}",
         Obj({{"n\xC3\xA4me", "v\xE2\x82\xAC"}})},
    };
    for (const TreeCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        LogCapture log;
        ExpectTree(Parse(c.text), c.expected);
        EXPECT_TRUE(log.Lines('e').empty());
    }
}

TEST(JSONParser, ScalarsOtherThanStringsLeaveTheNameWaitingForTheNextString)
{
    const TreeCase cases[] = {
        {"a number is passed over, so the next name becomes the value", R"({"n": 5, "s": "t"})",
         Obj({{"n", "t"}})},
        {"literals are passed over alike", R"({"on": true, "off": "no", "x": null})", Obj({{"on", "no"}})},
        {"an object after a skipped scalar belongs to the old name", R"({"a": 1, "b": {"c":"d"}})",
         Obj({{"a", "b"}}, {{"a", Obj({{"c", "d"}})}})},
    };
    for (const TreeCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        ExpectTree(Parse(c.text), c.expected);
    }
}

TEST(JSONParser, ValuesLoseOnlyTheBackslashBeforeAQuoteAndNamesKeepEverything)
{
    const auto root = Parse(R"({"q":"say \"hi\"","n":"a\nb","s":"c\\d","u":"\u0041","k\"q":"v"})");
    ExpectTree(
        root, Obj({{"q", "say \"hi\""}, {"n", "a\\nb"}, {"s", "c\\\\d"}, {"u", "\\u0041"}, {"k\\\"q", "v"}}));
}

TEST(JSONParser, BracesInsideStringsAreReadAsStringsOnlyWhereNoMatchingIsNeeded)
{
    // At the top the string is read before its brace is visited.
    ExpectTree(Parse(R"({"x":"}"})"), Obj({{"x", "}"}}));
    // Matching a nested object ignores quotes, so the brace in the string closes it: the object is
    // read up to there and the rest of the string is taken for names.
    ExpectTree(Parse(R"({"o":{"x":"}"},"y":"z"})"), Obj({}, {{"o", Obj()}}));
}

struct BadCase
{
    const char* what;
    const char* text;
    Tree expected;
    const char* error; ///< the logged message, or null when nothing is logged
};

TEST(JSONParser, DamagedDocumentsKeepWhatWasReadAndLogTheDamage)
{
    const char* const kNotClosed =
        "Error in JSON file! The '{' in position: 0 is never closed. The document is damaged.";
    const BadCase cases[] = {
        {"a stray bracket ends the object", R"({"a":"b"]"c":"d"})", Obj({{"a", "b"}}),
         "Error in JSON file! Unexpected character ']' in position: 8. Unable to read node."},
        {"a brace in a string unbalances a nested object", R"({"o":{"s":"{"},"a":"b"})",
         Obj({{"s", "{"}}, {{"o", Obj()}}),
         "Error in JSON file! Unexpected character '}' in position: 13. Unable to read node."},
        {"a stray bracket ends only the nested object", R"({"o":{"a":"1"]"b":"2"},"c":"3"})",
         Obj({{"b", "2"}}, {{"o", Obj({{"a", "1"}})}}),
         "Error in JSON file! Unexpected character '}' in position: 21. Unable to read node."},
        {"a nested object without its brace is empty and its members go up", R"({"a":{"b":"c","d":"e"})",
         Obj({{"b", "c"}, {"d", "e"}}, {{"a", Obj()}}), kNotClosed},
        {"an array without its bracket is empty", R"({"l":[{"a":"1"}, "k":"v"})",
         Obj({{"k", "v"}}, {{"l", Arr()}}), kNotClosed},
        {"an extra closing brace at the end", R"({"a":"b"}})", Obj({{"a", "b"}}), nullptr},
        {"an unterminated string ends the reading", R"({"a":"b","c":"d})", Obj({{"a", "b"}}), kNotClosed},
        {"a backslash before the last byte does not step past it", R"({"a":"\})", Obj(), kNotClosed},
        {"a missing quote pairs the quotes across a nested brace", R"({"o":{"a":"b","c":"d},"e":"f"})",
         Obj({{"e", "f"}}, {{"o", Obj({{"a", "b"}, {"c", "d},"}})}}), kNotClosed},
        {"no closing brace at all", R"({"a":"b")", Obj(), kNotClosed},
        {"only opening braces", "{{{{", Obj(), kNotClosed},
        {"the last brace before the first", "}{", Obj(),
         "Error in JSON file! The '{' in position: 1 is never closed. The document is damaged."},
    };
    for (const BadCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        LogCapture log;
        ExpectTree(Parse(c.text), c.expected);
        const auto errors = log.Lines('e');
        if (c.error == nullptr)
        {
            EXPECT_TRUE(errors.empty());
            continue;
        }
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].message, c.error);
        const bool stray = std::string(c.error).find("Unexpected") != std::string::npos;
        EXPECT_EQ(errors[0].function,
                  stray ? "Talon::CJSONParser::ParseNode" : "Talon::CJSONParser::ParseDocument");
    }
}

TEST(JSONParser, TextsWithoutAnOpeningBraceGiveNoTreeAndNoMessage)
{
    LogCapture log;
    CJSONParser parser;
    EXPECT_EQ(parser.ParseText(nullptr), nullptr);
    for (const char* text : {"", "   \r\n", R"(["a","b"])", R"("just text")", "}"})
        EXPECT_EQ(parser.ParseText(text), nullptr) << text;
    EXPECT_TRUE(log.Lines().empty());
}

TEST(JSONParser, OneParserServesParsesOneAfterAnother)
{
    CJSONParser parser;
    const auto first = parser.ParseText(R"({"a":"long first document value"})");
    const auto second = parser.ParseText(R"({"b":"c"})");
    ExpectTree(first, Obj({{"a", "long first document value"}}));
    ExpectTree(second, Obj({{"b", "c"}}));
}

// Counts members whose name is one of the document's strings; with the totals it shows that no
// name or value was made up from bytes outside a string.
void CollectForeignMembers(const std::shared_ptr<CJSONNode>& node, const std::set<std::string>& names,
                           const std::set<std::string>& values, std::vector<std::string>& r_foreign)
{
    size_t knownValues = 0;
    size_t knownChildren = 0;
    for (const std::string& name : names)
    {
        knownValues += node->HasValue(name) ? 1 : 0;
        knownChildren += node->HasChild(name) ? 1 : 0;
    }
    if (knownValues != node->GetValueCount())
        r_foreign.push_back("a value name");
    if (knownChildren != node->GetChildCount())
        r_foreign.push_back("a child name");
    for (size_t i = 0; i < node->GetValueCount(); ++i)
    {
        if (values.count(node->GetValueAt(i)) == 0)
            r_foreign.push_back("value " + node->GetValueAt(i));
    }
    for (size_t i = 0; i < node->GetChildCount(); ++i)
        CollectForeignMembers(node->GetChildAt(i), names, values, r_foreign);
    for (size_t i = 0; i < node->GetElementCount(); ++i)
        CollectForeignMembers(node->GetElement(i), names, values, r_foreign);
}

TEST(JSONParser, ADocumentCutOffAtAnyByteIsLoggedAndReadsOnlyItsOwnStrings)
{
    const std::string document = R"({"a":"b","c":{"d":"e"},"f":[{"g":"h"},{"g":"i"}]})";
    const std::set<std::string> names = {"a", "c", "d", "f", "g"};
    const std::set<std::string> values = {"b", "e", "h", "i"};

    EXPECT_EQ(Parse(document.substr(0, 0)), nullptr);
    for (size_t length = 1; length <= document.size(); ++length)
    {
        const std::string text = document.substr(0, length);
        SCOPED_TRACE(text);
        // The exact length, so that a read past the cut shows under the address sanitizer.
        std::vector<char> bytes(text.begin(), text.end());
        bytes.push_back('\0');
        LogCapture log;
        CJSONParser parser;
        const auto root = parser.ParseText(bytes.data());
        ASSERT_NE(root, nullptr);
        std::vector<std::string> foreign;
        CollectForeignMembers(root, names, values, foreign);
        EXPECT_TRUE(foreign.empty()) << foreign.front();
        // Whatever part of it was read, a damaged document never passes for a whole one.
        EXPECT_EQ(log.Lines('e').empty(), length == document.size());
    }
}

TEST(JSONParser, CutsAtTellingPlacesGiveWhatTheMatchingRulesRead)
{
    const std::string document = R"({"a":"b","c":{"d":"e"},"f":[{"g":"h"},{"g":"i"}]})";
    struct Cut
    {
        const char* what;
        size_t length;
        Tree expected;
    };
    const Cut cuts[] = {
        // Matching never looks at the document's last byte, so the array finds no "]" and is
        // read empty; its items are passed over as objects that are no value.
        {"without the last brace", document.size() - 1,
         Obj({{"a", "b"}}, {{"c", Obj({{"d", "e"}})}, {"f", Arr()}})},
        // The nested object's "}" is now the last byte: "c" is read empty and reading goes on right
        // after its "{", so its member lands in the root.
        {"right after the nested object", 22, Obj({{"a", "b"}, {"d", "e"}}, {{"c", Obj()}})},
        {"inside the first value", 7, Obj()},
    };
    for (const Cut& cut : cuts)
    {
        SCOPED_TRACE(cut.what);
        ExpectTree(Parse(document.substr(0, cut.length)), cut.expected);
    }
}

TEST(JSONParser, DeepNestingIsReadToAFixedDepthAndThenRefusedWithoutExhaustingTheStack)
{
    const auto nested = [](int depth, const char* open, const char* close)
    {
        std::string text = "{";
        for (int i = 0; i < depth; ++i)
            text += open;
        text += R"("v":"x")";
        for (int i = 0; i < depth; ++i)
            text += close;
        return text + "}";
    };

    {
        LogCapture log;
        auto node = Parse(nested(100, R"("a":{)", "}"));
        for (int i = 0; i < 100 && node; ++i)
            node = node->GetChild("a");
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->GetValue("v"), "x");
        EXPECT_TRUE(log.Lines('e').empty());
    }
    for (const auto& [open, close] : {std::pair{R"("a":{)", "}"}, std::pair{R"("a":[{)", "}]"}})
    {
        SCOPED_TRACE(open);
        LogCapture log;
        EXPECT_NE(Parse(nested(20000, open, close)), nullptr);
        EXPECT_TRUE(log.Contains("nested deeper than"));
    }
}

class JSONParserFile : public ::testing::Test
{
protected:
    Testing::TempFolder m_folder;
};

TEST_F(JSONParserFile, ReadsTheWholeFileEvenPastAZeroByte)
{
    const char raw[] = "\xEF\xBB\xBF{\"a\":\"x\0y\",\"b\":\"c\"}\r\n";
    const std::string bytes(raw, sizeof(raw) - 1);
    CJSONParser parser;
    const auto root = parser.ParseFile(m_folder.Write("settings.json", bytes));
    ExpectTree(root, Obj({{"a", std::string("x\0y", 3)}, {"b", "c"}}));
}

TEST_F(JSONParserFile, MissingOrEmptyFilesGiveNoTreeAndNoMessage)
{
    LogCapture log;
    CJSONParser parser;
    EXPECT_EQ(parser.ParseFile(m_folder.String("missing.json")), nullptr);
    EXPECT_EQ(parser.ParseFile(m_folder.Write("empty.json", "")), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

} // namespace
} // namespace Talon
