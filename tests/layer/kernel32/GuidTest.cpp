#include "layer/kernel32/Guid.h"

#include <cstring>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace Talon::Layer::Kernel32
{
namespace
{

TEST(Guid, NewGuidsAreDistinctRandomVersionFourGuids)
{
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i)
    {
        Guid guid;
        CoCreateGuid(guid);
        EXPECT_EQ(guid.Data3 >> 12, 4) << "version";
        EXPECT_EQ(guid.Data4[0] >> 6, 2) << "variant";

        std::string bytes(sizeof(Guid), '\0');
        std::memcpy(bytes.data(), &guid, sizeof(Guid));
        EXPECT_TRUE(seen.insert(bytes).second) << "repeated GUID";
    }
}

} // namespace
} // namespace Talon::Layer::Kernel32
