#include "platform/Source/Network/Uri.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace Talon
{
namespace
{

using Talon::Testing::LogCapture;

struct ParsedCase
{
    const char* input;
    const char* scheme;
    const char* userInfo;
    const char* host;
    int port;
    const char* path;
    const char* query;
    const char* fragment;
    const char* text;
};

// Names each case after its input.
void PrintTo(const ParsedCase& c, std::ostream* os)
{
    *os << ::testing::PrintToString(std::string(c.input));
}

class UriParsesTest : public ::testing::TestWithParam<ParsedCase>
{
};

TEST_P(UriParsesTest, IntoItsComponentsAndNormalisedText)
{
    const ParsedCase& c = GetParam();
    LogCapture capture;
    const Uri uri(c.input);
    EXPECT_EQ(uri.GetScheme(), c.scheme);
    EXPECT_EQ(uri.GetUserInfo(), c.userInfo);
    EXPECT_EQ(uri.GetHost(), c.host);
    EXPECT_EQ(uri.GetPort(), c.port);
    EXPECT_EQ(uri.GetPath(), c.path);
    EXPECT_EQ(uri.GetQuery(), c.query);
    EXPECT_EQ(uri.GetFragment(), c.fragment);
    EXPECT_EQ(uri.ToString(), c.text);
    EXPECT_TRUE(Uri::IsValid(c.input));
    EXPECT_TRUE(capture.Lines().empty());
    // The std::string constructor reads the same text the same way.
    EXPECT_EQ(Uri(std::string(c.input)).ToString(), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Uri, UriParsesTest,
    ::testing::Values(
        ParsedCase{"ABC://Srv:8080/a?b#c", "abc", "", "srv", 8080, "/a", "b", "c", "abc://srv:8080/a?b#c"},
        ParsedCase{"abc://srv", "abc", "", "srv", -1, "/", "", "", "abc://srv/"},
        // A colon without digits after it stays part of the host.
        ParsedCase{"abc://srv:/x", "abc", "", "srv:", -1, "/x", "", "", "abc://srv:/x"},
        ParsedCase{"abc://h:0/", "abc", "", "h", 0, "/", "", "", "abc://h:0/"},
        // All digits and no colon: a host, not a port.
        ParsedCase{"abc://8080/x", "abc", "", "8080", -1, "/x", "", "", "abc://8080/x"},
        // The user information is kept but never printed.
        ParsedCase{"http://User:Pw@Host.example:81/p", "http", "User:Pw", "host.example", 81, "/p", "", "",
                   "http://host.example:81/p"},
        ParsedCase{"abc://u@h", "abc", "u", "h", -1, "/", "", "", "abc://h/"},
        ParsedCase{"abc://user:80@h/", "abc", "user:80", "h", -1, "/", "", "", "abc://h/"},
        ParsedCase{"file:///C:/x", "file", "", "", -1, "/C:/x", "", "", "file:///C:/x"},
        // Without a "/" the colon does not end a scheme.
        ParsedCase{"file:x", "", "", "", -1, "file:x", "", "", "file:x"},
        ParsedCase{"mailto:x@y/z", "mailto", "", "", -1, "x@y/z", "", "", "mailto:x@y/z"},
        ParsedCase{"/a/b?x=1&y=2", "", "", "", -1, "/a/b", "x=1&y=2", "", "/a/b?x=1&y=2"},
        ParsedCase{"?q", "", "", "", -1, "/", "q", "", "/?q"},
        ParsedCase{"#frag", "", "", "", -1, "/", "", "frag", "/#frag"},
        ParsedCase{"a?b?c#d?e", "", "", "", -1, "a", "b?c", "d?e", "a?b?c#d?e"},
        // No percent-decoding while parsing.
        ParsedCase{"HTTP://h/%7e%zz", "http", "", "h", -1, "/%7e%zz", "", "", "http://h/%7e%zz"},
        ParsedCase{"s+v.1-x://h/", "s+v.1-x", "", "h", -1, "/", "", "", "s+v.1-x://h/"},
        // A character that cannot start a path ends the scan: the rest is never looked at.
        ParsedCase{" begins with a space", "", "", "", -1, "/", "", "", "/"},
        ParsedCase{"abc:{x}/y", "abc", "", "", -1, "/", "", "", "abc:/"}));

class UriRefusesTest : public ::testing::TestWithParam<std::string>
{
};

TEST_P(UriRefusesTest, MalformedTextLoggingItAndStayingEmpty)
{
    const std::string& input = GetParam();
    EXPECT_FALSE(Uri::IsValid(input));

    LogCapture capture;
    const Uri uri(input);
    EXPECT_EQ(uri.ToString(), "");
    EXPECT_EQ(uri.GetScheme(), "");
    EXPECT_EQ(uri.GetHost(), "");
    EXPECT_EQ(uri.GetPort(), -1);
    EXPECT_EQ(uri.GetPath(), "/");
    EXPECT_EQ(uri.GetQuery(), "");
    const auto errors = capture.Lines('e');
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].message, "Failed to parse URI: " + input.substr(0, input.find('\0')));
    EXPECT_EQ(errors[0].level, 0);
}

INSTANTIATE_TEST_SUITE_P(Uri, UriRefusesTest,
                         ::testing::Values("",
                                           // scheme: a letter first, then scheme characters only
                                           "1abc://h/", "a_b://h/", ":/x", "a?b:c/d",
                                           // authority characters
                                           "abc://h^/x", "abc:// h/", "abc://[::1]/", "abc://h\x7f/",
                                           // an "@" in the host
                                           "abc://a@b@c/",
                                           // a port that no 32-bit integer holds
                                           "abc://h:2147483648/", "abc://h:99999999999999999999999/",
                                           // path, query and fragment characters
                                           "abc://h/a b", "a/b c", "abc://h/\x80", "/a?b c", "/a?b#c#d",
                                           "/a#b c", "/a?b\"", std::string("/a\0b", 4)));

TEST(Uri, APortUpToTheLargest32BitValueIsKept)
{
    const Uri uri("abc://h:2147483647/");
    EXPECT_EQ(uri.GetPort(), 2147483647);
    EXPECT_EQ(uri.ToString(), "abc://h:2147483647/");
    EXPECT_EQ(Uri("abc://h:00000000000000000000080/").GetPort(), 80);
}

TEST(Uri, ANullTextIsRefusedAndLogged)
{
    LogCapture capture;
    const Uri uri(static_cast<const char*>(nullptr));
    EXPECT_EQ(uri.ToString(), "");
    EXPECT_EQ(capture.Lines('e').size(), 1u);
}

TEST(Uri, BaseKeepsTheAuthorityAndRelativeTheRest)
{
    const Uri uri("abc://u@H:8/p/q?x=1#f");

    const Uri base = uri.GetBase();
    EXPECT_EQ(base.GetScheme(), "abc");
    EXPECT_EQ(base.GetUserInfo(), "u");
    EXPECT_EQ(base.GetHost(), "h");
    EXPECT_EQ(base.GetPort(), 8);
    EXPECT_EQ(base.GetPath(), "/");
    EXPECT_EQ(base.GetQuery(), "");
    EXPECT_EQ(base.GetFragment(), "");
    EXPECT_EQ(base.ToString(), "abc://h:8/");

    const Uri relative = uri.GetRelative();
    EXPECT_EQ(relative.GetScheme(), "");
    EXPECT_EQ(relative.GetHost(), "");
    EXPECT_EQ(relative.GetPort(), -1);
    EXPECT_EQ(relative.GetPath(), "/p/q");
    EXPECT_EQ(relative.GetQuery(), "x=1");
    EXPECT_EQ(relative.GetFragment(), "f");
    EXPECT_EQ(relative.ToString(), "/p/q?x=1#f");
}

struct EqualityCase
{
    const char* left;
    const char* right;
    bool equal;
};

TEST(Uri, EqualityComparesDecodedComponentsNotTexts)
{
    const EqualityCase cases[] = {
        {"ABC://H/a%41?%62#%63", "abc://h/aA?b#c", true},
        {"abc://h/", "abc://h", true},
        {"abc://h:1/", "abc://h:2/", false},
        {"abc://h/", "abc://h:80/", false},
        {"abc://h/a", "abc://h/b", false},
        {"abc://h/?a", "abc://h/?b", false},
        {"abc://h/#a", "abc://h/#b", false},
        {"abc://h/", "xyz://h/", false},
        {"abc://g/", "abc://h/", false},
        // Same text, different user information.
        {"abc://u@h/", "abc://v@h/", false},
        {"abc://%75@h/", "abc://u@h/", true},
        // The empty text and "/" are alike, and unlike anything else.
        {"", " x", true},
        {"", "abc://h/", false},
        {" x", "/a", false},
    };
    LogCapture capture;
    for (const EqualityCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.left) + " vs " + c.right);
        EXPECT_EQ(Uri(c.left) == Uri(c.right), c.equal);
        EXPECT_EQ(Uri(c.right) == Uri(c.left), c.equal);
        EXPECT_EQ(Uri(c.left) != Uri(c.right), !c.equal);
    }
}

TEST(Uri, ComponentsWithATruncatedEscapeCompareAsEmpty)
{
    LogCapture capture;
    EXPECT_TRUE(Uri("abc://h/?a%4") == Uri("abc://h/?b%"));
    EXPECT_FALSE(capture.Lines('e').empty());
}

TEST(Uri, DecodeTurnsEscapesIntoBytes)
{
    const std::pair<const char*, std::string> cases[] = {
        {"%41%6a", "Aj"},
        {"%6A%6a", "jj"},
        {"a+b", "a+b"},
        {"%C3%A9", "\xC3\xA9"},
        {"100%25", "100%"},
        // A character that is no hex digit counts as 0.
        {"%4x", "@"},
        {"%zz", std::string(1, '\0')},
        {"%%41", "\x04"
                 "1"},
        {"", ""},
    };
    LogCapture capture;
    for (const auto& [input, expected] : cases)
    {
        SCOPED_TRACE(input);
        EXPECT_EQ(Uri::Decode(input), expected);
    }
    EXPECT_TRUE(capture.Lines().empty());
}

TEST(Uri, DecodeRefusesAnEscapeCutShort)
{
    for (const char* input : {"%4", "%", "abc%", "ab%4", "%41%4"})
    {
        SCOPED_TRACE(input);
        LogCapture capture;
        EXPECT_EQ(Uri::Decode(input), "");
        const auto errors = capture.Lines('e');
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].message, std::string("Encoded URI is not valid: ") + input);
        EXPECT_EQ(errors[0].level, 0);
    }
}

TEST(Uri, EncodeEscapesWhatEachComponentCannotHold)
{
    struct Case
    {
        std::string input;
        Uri::Component component;
        const char* expected;
    };
    const Case cases[] = {
        {"a b/c", Uri::ComponentPath, "a%20b/c"},
        {"a b/c", Uri::ComponentUserInfo, "a%20b%2Fc"},
        {"\xC3\xA9", Uri::ComponentHost, "%C3%A9"},
        // A host only loses its bytes above 127.
        {"a b%/", Uri::ComponentHost, "a b%/"},
        {"u:p@h", Uri::ComponentUserInfo, "u:p%40h"},
        {"50%", Uri::ComponentUserInfo, "50%25"},
        {"50%", Uri::ComponentPath, "50%25"},
        {"@:/!$&'()*+,;=-._~", Uri::ComponentPath, "@:/!$&'()*+,;=-._~"},
        {"a?b", Uri::ComponentPath, "a%3Fb"},
        {"a?b#c", Uri::ComponentQuery, "a?b%23c"},
        {"a?b#c%", Uri::ComponentFragment, "a?b%23c%25"},
        {"[x]", Uri::ComponentQuery, "%5Bx%5D"},
        {std::string("\0\x7f\xff", 3), Uri::ComponentPath, "%00%7F%FF"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(Uri::Encode(c.input, c.component), c.expected);
    }
    EXPECT_EQ(Uri::EncodeUnreserved("a-b_c.d~e f/:?"), "a-b_c.d~e%20f%2F%3A%3F");
}

TEST(Uri, EveryByteSurvivesEncodingAndDecodingInEveryComponent)
{
    std::string allBytes;
    for (int byte = 0; byte < 256; ++byte)
        allBytes += static_cast<char>(byte);

    for (Uri::Component component :
         {Uri::ComponentUserInfo, Uri::ComponentPath, Uri::ComponentQuery, Uri::ComponentFragment})
    {
        SCOPED_TRACE(component);
        const std::string encoded = Uri::Encode(allBytes, component);
        EXPECT_EQ(Uri::Decode(encoded), allBytes);
    }
    EXPECT_EQ(Uri::Decode(Uri::EncodeUnreserved(allBytes)), allBytes);
    // What the path encoding gives is always a valid path.
    EXPECT_TRUE(Uri::IsValid("/" + Uri::Encode(allBytes, Uri::ComponentPath)));
}

TEST(Uri, ParseQuerySplitsParametersAtAmpersandsThenSemicolons)
{
    using Map = std::map<std::string, std::string>;
    const std::pair<const char*, Map> cases[] = {
        {"a=1&b=&c&=5", Map{{"a", "1"}, {"b", ""}, {"", "5"}}},
        {"a=1;b=2&c=3", Map{{"a", "1;b=2"}, {"c", "3"}}},
        {"a=1;b=2", Map{{"a", "1"}, {"b", "2"}}},
        {"a=1&a=2", Map{{"a", "2"}}},
        {"a=b=c", Map{{"a", "b=c"}}},
        {"a=%41+b", Map{{"a", "%41+b"}}},
        {"&&a=1&", Map{{"a", "1"}}},
        {"", Map{}},
        {"novalue", Map{}},
    };
    for (const auto& [query, expected] : cases)
    {
        SCOPED_TRACE(query);
        EXPECT_EQ(Uri::ParseQuery(query), expected);
    }
}

} // namespace
} // namespace Talon
