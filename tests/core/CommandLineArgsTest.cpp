#include "core/Source/CommandLineArgs.h"

#include "support/LogCapture.h"

#include <climits>
#include <gtest/gtest.h>

namespace Talon
{
namespace
{

// Holds the strings for as long as the view, as the program's own argument block does.
class Arguments
{
public:
    Arguments(std::initializer_list<const char*> arguments) : m_pointers(arguments) {}
    CommandLineArgs View() const
    {
        return CommandLineArgs(static_cast<int>(m_pointers.size()), m_pointers.data());
    }

private:
    std::vector<const char*> m_pointers;
};

TEST(CommandLineArgs, OptionsMatchWithOrWithoutTheirDash)
{
    const Arguments arguments = {"prog", "-device", "tablet", "plain"};
    const CommandLineArgs args = arguments.View();

    EXPECT_TRUE(args.HasOption("device"));
    EXPECT_TRUE(args.HasOption("-device"));
    EXPECT_TRUE(args.HasOption("plain"));
    EXPECT_FALSE(args.HasOption("-plain"));
    EXPECT_FALSE(args.HasOption("Device"));
    EXPECT_FALSE(args.HasOption("dev"));
    EXPECT_FALSE(args.HasOption(nullptr));

    std::string value;
    EXPECT_TRUE(args.GetOptionValue("device", value));
    EXPECT_EQ(value, "tablet");
}

TEST(CommandLineArgs, OptionWithoutFollowingValueHasNoValue)
{
    const Arguments arguments = {"prog", "-level"};
    const CommandLineArgs args = arguments.View();

    EXPECT_TRUE(args.HasOption("level"));
    std::string value = "untouched";
    EXPECT_FALSE(args.GetOptionValue("level", value));
    EXPECT_FALSE(args.GetOptionValue("missing", value));
    EXPECT_FALSE(args.GetOptionValue(nullptr, value));
    EXPECT_EQ(value, "untouched");
}

TEST(CommandLineArgs, ExactNameWinsOverTheDashForm)
{
    // "level" itself is last, so it has no value, and "-level" is not tried then.
    const Arguments arguments = {"prog", "-level", "3", "level"};
    std::string value;
    EXPECT_FALSE(arguments.View().GetOptionValue("level", value));
    EXPECT_TRUE(arguments.View().GetOptionValue("-level", value));
    EXPECT_EQ(value, "3");
}

TEST(CommandLineArgs, ValueIsTakenEvenWhenItLooksLikeAnOption)
{
    const Arguments arguments = {"prog", "-name", "-other"};
    std::string value;
    EXPECT_TRUE(arguments.View().GetOptionValue("name", value));
    EXPECT_EQ(value, "-other");
}

TEST(CommandLineArgs, ProgramNameIsSearchedToo)
{
    const Arguments arguments = {"prog", "first"};
    std::string value;
    EXPECT_TRUE(arguments.View().GetOptionValue("prog", value));
    EXPECT_EQ(value, "first");
}

TEST(CommandLineArgs, IntegersAreReadAsAtoiReadsThem)
{
    struct Case
    {
        const char* text;
        int32_t value;
    };
    const Case cases[] = {
        {"12x", 12},
        {"abc", 0},
        {"  -7", -7},
        {"+15", 15},
        {"", 0},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"99999999999999999999", INT32_MAX},
        {"-99999999999999999999", INT32_MIN},
        {"- 5", 0},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.text);
        const Arguments arguments = {"prog", "-count", entry.text};
        int32_t value = -1;
        EXPECT_TRUE(arguments.View().GetOptionInt("count", value));
        EXPECT_EQ(value, entry.value);
    }

    const Arguments missing = {"prog", "-count"};
    int32_t value = 5;
    EXPECT_FALSE(missing.View().GetOptionInt("count", value));
    EXPECT_EQ(value, 5);
}

TEST(CommandLineArgs, ListsAreCutAtSemicolonsAndCommasAndAppended)
{
    const Arguments arguments = {"prog", "-languages", "en;de,fr", "-spaced", " a , b ;;c"};
    const CommandLineArgs args = arguments.View();

    std::vector<std::string> values = {"kept"};
    EXPECT_TRUE(args.GetOptionList("languages", values));
    EXPECT_EQ(values, (std::vector<std::string>{"kept", "en", "de", "fr"}));

    std::vector<std::string> spaced;
    EXPECT_TRUE(args.GetOptionList("spaced", spaced));
    EXPECT_EQ(spaced, (std::vector<std::string>{"a", "b", "", "c"}));

    std::vector<std::string> none;
    EXPECT_FALSE(args.GetOptionList("missing", none));
    EXPECT_TRUE(none.empty());
}

TEST(CommandLineArgs, ArgumentsAreReadByPosition)
{
    const Arguments alone = {"prog"};
    EXPECT_EQ(alone.View().GetFirstArgument(), "");

    const Arguments arguments = {"prog", "level1", "-x"};
    const CommandLineArgs args = arguments.View();
    EXPECT_EQ(args.GetFirstArgument(), "level1");
    EXPECT_EQ(args.GetArgument(0), "prog");
    EXPECT_EQ(args.GetArgument(2), "-x");
}

TEST(CommandLineArgs, ArgumentOutsideTheListIsEmptyAndLogged)
{
    const Arguments arguments = {"prog", "a"};
    const CommandLineArgs args = arguments.View();
    for (int32_t index : {-1, 2, INT32_MAX, INT32_MIN})
    {
        SCOPED_TRACE(index);
        ::Talon::Testing::LogCapture capture;
        EXPECT_EQ(args.GetArgument(index), "");
        EXPECT_EQ(capture.Lines('e').size(), 1u);
    }

    const CommandLineArgs empty(0, nullptr);
    EXPECT_EQ(empty.GetFirstArgument(), "");
    EXPECT_FALSE(empty.HasOption("x"));
}

} // namespace
} // namespace Talon
