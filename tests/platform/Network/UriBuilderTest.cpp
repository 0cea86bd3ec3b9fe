#include "platform/Source/Network/UriBuilder.h"

#include "platform/Source/Network/Uri.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace Talon
{
namespace
{

using Talon::Testing::LogCapture;

TEST(UriBuilder, ANewRecordIsTheRootPath)
{
    UriBuilder builder;
    EXPECT_EQ(builder.GetScheme(), "");
    EXPECT_EQ(builder.GetHost(), "");
    EXPECT_EQ(builder.GetPort(), -1);
    EXPECT_EQ(builder.GetPath(), "/");
    EXPECT_EQ(builder.ToString(), "/");
    EXPECT_TRUE(builder.IsValid());
}

TEST(UriBuilder, PrintingLowersSchemeAndHostInPlaceAndLeavesTheUserInformationOut)
{
    UriBuilder builder;
    builder.SetScheme("HTTP");
    builder.SetUserInfo("Secret:Word", false);
    builder.SetHost("Example.COM", false);
    builder.SetPort(8080);
    builder.SetPath("Docs/Index", false);
    builder.SetQuery("A=B", false);
    builder.SetFragment("Top", false);

    EXPECT_EQ(builder.ToString(), "http://example.com:8080/Docs/Index?A=B#Top");
    EXPECT_EQ(builder.GetScheme(), "http");
    EXPECT_EQ(builder.GetHost(), "example.com");
    EXPECT_EQ(builder.GetPath(), "/Docs/Index");
    EXPECT_EQ(builder.GetUserInfo(), "Secret:Word");
}

TEST(UriBuilder, PrintingFollowsWhichComponentsAreSet)
{
    struct Case
    {
        const char* scheme;
        const char* host;
        int port;
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        {"abc", "h", -1, "", "abc://h/"},
        {"abc", "h", 0, "x", "abc://h:0/x"},
        {"abc", "", 80, "x", "abc:x"},
        {"file", "", -1, "/C:/x", "file:///C:/x"},
        {"FILE", "", -1, "/x", "file:///x"},
        {"", "", -1, "rel/x", "rel/x"},
        {"", "", -1, "", ""},
        {"", "h", -1, "/x", "//h/x"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        UriBuilder builder;
        builder.SetScheme(c.scheme);
        builder.SetHost(c.host, false);
        builder.SetPort(c.port);
        builder.SetPath(c.path, false);
        EXPECT_EQ(builder.ToString(), c.expected);
    }
}

TEST(UriBuilder, SettersEncodeTheirComponentWhenAsked)
{
    UriBuilder builder;
    builder.SetUserInfo("a b/c", true);
    builder.SetHost("h\xC3\xA9 x", true);
    builder.SetPath("/a b?", true);
    builder.SetQuery("q=a b#", true);
    builder.SetFragment("f#%", true);
    EXPECT_EQ(builder.GetUserInfo(), "a%20b%2Fc");
    EXPECT_EQ(builder.GetHost(), "h%C3%A9 x");
    EXPECT_EQ(builder.GetPath(), "/a%20b%3F");
    EXPECT_EQ(builder.GetQuery(), "q=a%20b%23");
    EXPECT_EQ(builder.GetFragment(), "f%23%25");

    builder.SetPath("/a b", false);
    builder.SetQuery("%", false);
    EXPECT_EQ(builder.GetPath(), "/a b");
    EXPECT_EQ(builder.GetQuery(), "%");
}

TEST(UriBuilder, AppendPathPutsExactlyOneSlashAtTheJoint)
{
    struct Case
    {
        const char* path;
        const char* segment;
        bool encode;
        const char* expected;
    };
    const Case cases[] = {
        {"/a", "b", false, "/a/b"},     {"/a/", "/b", false, "/a/b"},     {"/a/", "b", false, "/a/b"},
        {"/a", "/b", false, "/a/b"},    {"/a", "b/c/", false, "/a/b/c/"}, {"/", "b", false, "/b"},
        {"", "b", false, "/b"},         {"/", "/b", false, "/b"},         {"a", "b", false, "a/b"},
        {"/a", "", false, "/a"},        {"/a", "/", false, "/a"},         {"/a", "b c", true, "/a/b%20c"},
        {"/a", "b c", false, "/a/b c"}, {"/", "b?", true, "/b%3F"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.path) + " + " + c.segment);
        UriBuilder builder;
        builder.SetPath(c.path, false);
        builder.AppendPath(c.segment, c.encode);
        EXPECT_EQ(builder.GetPath(), c.expected);
    }
}

TEST(UriBuilder, AppendQueryPutsExactlyOneAmpersandAtTheJoint)
{
    struct Case
    {
        const char* query;
        const char* parameter;
        bool encode;
        const char* expected;
    };
    const Case cases[] = {
        {"", "a=1", false, "a=1"},
        {"", "&a=1", false, "&a=1"},
        {"a=1", "b=2", false, "a=1&b=2"},
        {"a=1&", "&b=2", false, "a=1&b=2"},
        {"a=1&", "b=2", false, "a=1&b=2"},
        {"a=1", "&b=2", false, "a=1&b=2"},
        {"a=1", "", false, "a=1"},
        // The path rule: "?", "#" and blanks are escaped, "=" and "&" are not.
        {"", "a=?x y#&", true, "a=%3Fx%20y%23&"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.query) + " + " + c.parameter);
        UriBuilder builder;
        builder.SetQuery(c.query, false);
        builder.AppendQuery(c.parameter, c.encode);
        EXPECT_EQ(builder.GetQuery(), c.expected);
    }
}

TEST(UriBuilder, AppendAddsTheOthersPathQueryAndFragmentAsTheyAre)
{
    UriBuilder builder;
    builder.SetScheme("abc");
    builder.SetHost("h", false);
    builder.SetPath("/a", false);
    builder.SetQuery("x=1", false);
    builder.SetFragment("f", false);

    builder.Append(Uri("xyz://other:9/b%20c/?y=%32#g"));
    EXPECT_EQ(builder.GetPath(), "/a/b%20c/");
    EXPECT_EQ(builder.GetQuery(), "x=1&y=%32");
    EXPECT_EQ(builder.GetFragment(), "fg");
    EXPECT_EQ(builder.GetHost(), "h");
    EXPECT_EQ(builder.GetPort(), -1);
    EXPECT_EQ(builder.ToString(), "abc://h/a/b%20c/?x=1&y=%32#fg");
}

TEST(UriBuilder, ToUriParsesThePrintedTextAgain)
{
    UriBuilder builder;
    builder.SetScheme("ABC");
    builder.SetUserInfo("u", false);
    builder.SetHost("H", false);
    builder.SetPort(7);
    builder.AppendPath("x y", true);
    builder.AppendQuery("k=v", false);

    const Uri uri = builder.ToUri();
    EXPECT_EQ(uri.ToString(), "abc://h:7/x%20y?k=v");
    EXPECT_EQ(uri.GetScheme(), "abc");
    EXPECT_EQ(uri.GetHost(), "h");
    EXPECT_EQ(uri.GetPort(), 7);
    EXPECT_EQ(uri.GetPath(), "/x%20y");
    EXPECT_EQ(uri.GetQuery(), "k=v");
    // The user information is not printed, so it does not come back.
    EXPECT_EQ(uri.GetUserInfo(), "");
}

TEST(UriBuilder, IsValidOnlyWhenThePrintedTextScans)
{
    UriBuilder builder;
    builder.SetHost("h", false);
    builder.SetPath("/a b", false);
    EXPECT_FALSE(builder.IsValid());

    LogCapture capture;
    EXPECT_EQ(builder.ToUri().ToString(), "");
    EXPECT_EQ(capture.Lines('e').size(), 1u);

    builder.SetPath("/a b", true);
    EXPECT_TRUE(builder.IsValid());
}

} // namespace
} // namespace Talon
