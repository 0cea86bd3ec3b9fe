#include "support/LogCapture.h"
#include "support/ScopedLoom.h"

#include <gtest/gtest.h>

namespace Talon
{
namespace
{

// The pattern the hit-map generation looks for: a file name without path or reserved characters,
// ending in ".PNG".
const std::string kPngFilePattern = "[^\\\\/:\\*\\?\"<>\\|]+[.]PNG";

class LoomRegex : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_NE(m_loom.Get(), nullptr); }

    Testing::ScopedLoom m_loom;
};

TEST_F(LoomRegex, FindAllCollectsEveryWholeMatchLeftToRight)
{
    struct Case
    {
        const char* pattern;
        const char* text;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"z", "banana", {}},
        {"a", "banana", {"a", "a", "a"}},
        // Each search starts where the last match ended: matches never overlap.
        {"aa", "aaaaa", {"aa", "aa"}},
        {"ana", "banana", {"ana"}},
        // Groups do not change what is collected.
        {"(\\d)(\\d)", "12-345", {"12", "34"}},
        {"[A-Z]+", "ab CD ef GHI", {"CD", "GHI"}},
        // Empty matches move the search on by themselves, and a longer match that starts where an
        // empty one was found is still taken.
        {"a*", "baa", {"", "aa", ""}},
        {"x*", "", {""}},
        {"(?=a)|a", "a", {"", "a"}},
        {"\\b", "ab cd", {"", "", "", ""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_loom->RegexFindAll(c.pattern, c.text), c.expected) << c.pattern << " in " << c.text;
}

TEST_F(LoomRegex, MatchFindsThePatternAnywhereInTheText)
{
    struct Case
    {
        const std::string pattern;
        const char* text;
        bool expected;
    };
    const Case cases[] = {
        {"ell", "hello", true},
        {"^ell", "hello", false},
        {"lo$", "hello", true},
        {"HELLO", "hello", false},
        {"", "", true},
        {"a+", "", false},
        {kPngFilePattern, "IMAGE.PNG", true},
        {kPngFilePattern, "DATA\\LEVEL 1/IMAGE.PNG", true},
        {kPngFilePattern, "IMAGE.DDS", false},
        {kPngFilePattern, "image.png", false},
        {kPngFilePattern, "FOLDER/.PNG", false},
        {kPngFilePattern, "C:.PNG", false},
    };
    ASSERT_EQ(kPngFilePattern.size(), 23u);
    for (const Case& c : cases)
        EXPECT_EQ(m_loom->RegexMatch(c.pattern, c.text), c.expected) << c.pattern << " in " << c.text;
}

TEST_F(LoomRegex, ReplaceSubstitutesEveryMatchWithItsGroups)
{
    struct Case
    {
        const char* pattern;
        const char* text;
        const char* replacement;
        const char* expected;
    };
    const Case cases[] = {
        {"a", "banana", "o", "bonono"},
        {"z", "banana", "o", "banana"},
        {"(\\w+)@(\\w+)", "me@home you@work", "$2.$1", "home.me work.you"},
        {"(\\d+)", "v7", "${1}0", "v70"},
        {"\\.", "a.b", "$$", "a$b"},
        // A group that took no part, and one the pattern does not have, stand for nothing.
        {"(a)|(b)", "ab", "[$1$2$9]", "[a][b]"},
        {"x*", "ab", "-", "-a-b-"},
        {"b", "abc", "", "ac"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_loom->RegexReplace(c.pattern, c.text, c.replacement), c.expected) << c.pattern;
}

TEST_F(LoomRegex, ReplaceGrowsTheTextAsFarAsTheReplacementsNeed)
{
    const std::string text(1000, 'x');
    const std::string replacement(50, 'y');
    const std::string result = m_loom->RegexReplace("x", text, replacement);
    EXPECT_EQ(result.size(), text.size() * replacement.size());
    EXPECT_EQ(result.find_first_not_of('y'), std::string::npos);
}

TEST_F(LoomRegex, APatternThatDoesNotCompileMatchesNothingAndIsLogged)
{
    Testing::LogCapture log;
    EXPECT_TRUE(m_loom->RegexFindAll("ab(c", "abc abc").empty());
    EXPECT_FALSE(m_loom->RegexMatch("ab(c", "abc"));
    EXPECT_EQ(m_loom->RegexReplace("ab(c", "abc", "x"), "abc");

    const auto errors = log.Lines('e');
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].message.find("\"ab(c\" does not compile at offset 4"), std::string::npos)
        << errors[0].message;
    EXPECT_NE(errors[0].message.find("missing closing parenthesis"), std::string::npos) << errors[0].message;
}

TEST_F(LoomRegex, AReplacementThatCannotBeReadLeavesTheTextUnchanged)
{
    Testing::LogCapture log;
    EXPECT_EQ(m_loom->RegexReplace("b", "abc", "$"), "abc");
    EXPECT_EQ(log.Lines('e').size(), 1u);
}

} // namespace
} // namespace Talon
