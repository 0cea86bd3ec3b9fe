#include "layer/kernel32/Version.h"

#include <gtest/gtest.h>

namespace Talon::Layer::Kernel32
{
namespace
{

TEST(Version, NamesTheSystemAndItsRelease)
{
    SystemVersion version;
    ASSERT_TRUE(GetVersion(version));
    EXPECT_EQ(version.name, "Linux");
    ASSERT_FALSE(version.release.empty());
    EXPECT_TRUE(version.release[0] >= '0' && version.release[0] <= '9') << version.release;
}

} // namespace
} // namespace Talon::Layer::Kernel32
