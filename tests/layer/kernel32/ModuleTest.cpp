#include "layer/kernel32/Module.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace Talon::Layer::Kernel32
{
namespace
{

TEST(Module, FileNameIsTheRunningProgramsAbsolutePath)
{
    const std::string path = GetModuleFileName();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path[0], '/');
    EXPECT_EQ(std::filesystem::path(path).filename(), "talon_layer_tests");
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
}

} // namespace
} // namespace Talon::Layer::Kernel32
