#include "layer/dbghelp/CallStack.h"

#include <future>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace Talon::Layer::DbgHelp
{
namespace
{

struct Line
{
    StackLineKind kind;
    std::string text;
};

std::vector<Line> Walk(ThreadHandle thread)
{
    std::vector<Line> lines;
    WalkCallStack(thread, nullptr,
                  [&lines](StackLineKind kind, const std::string& text) {
                      lines.push_back({kind, text});
                  });
    return lines;
}

bool AnyLine(const std::vector<Line>& lines, StackLineKind kind, const std::string& part)
{
    for (const Line& line : lines)
    {
        if (line.kind == kind && line.text.find(part) != std::string::npos)
            return true;
    }
    return false;
}

TEST(CallStack, EntriesNameTheCallingFunctionDemangled)
{
    const std::vector<Line> lines = Walk(nullptr);
    EXPECT_TRUE(AnyLine(lines, StackLineKind::Entry,
                        "CallStack_EntriesNameTheCallingFunctionDemangled_Test::TestBody()"));
    EXPECT_TRUE(AnyLine(lines, StackLineKind::Entry, "talon_layer_tests("));
    EXPECT_FALSE(AnyLine(lines, StackLineKind::Entry, "_ZN"));
}

TEST(CallStack, SetupLinesNameTheSymbolEngineAndTheLoadedModules)
{
    const std::vector<Line> lines = Walk(GetCurrentThread());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().kind, StackLineKind::SymbolEngine);
    EXPECT_TRUE(AnyLine(lines, StackLineKind::Module, "talon_layer_tests"));
    EXPECT_TRUE(AnyLine(lines, StackLineKind::Module, "libc.so"));
    EXPECT_TRUE(AnyLine(lines, StackLineKind::Entry, "TestBody()"));
}

TEST(CallStack, AnotherThreadIsReportedAsAnErrorWithoutEntries)
{
    std::promise<ThreadHandle> handle;
    std::promise<void> release;
    std::thread other(
        [&]
        {
            handle.set_value(GetCurrentThread());
            release.get_future().wait();
        });
    const std::vector<Line> lines = Walk(handle.get_future().get());
    release.set_value();
    other.join();

    EXPECT_TRUE(AnyLine(lines, StackLineKind::Error, "another thread"));
    EXPECT_FALSE(AnyLine(lines, StackLineKind::Entry, ""));
}

} // namespace
} // namespace Talon::Layer::DbgHelp
