#include "platform/Source/Utilities/LoomGuid.h"

#include <cstring>
#include <gtest/gtest.h>

namespace Talon
{
namespace
{

LOOM_GUID Sample()
{
    LOOM_GUID guid;
    guid.Data1 = 0x01020304;
    guid.Data2 = 0x0506;
    guid.Data3 = 0x0708;
    for (int i = 0; i < 8; ++i)
    {
        guid.Data4[i] = static_cast<uint8_t>(0x10 + i);
    }
    guid.copyWord = 0x20212223;
    return guid;
}

TEST(LoomGuid, DefaultsToTheNullIdentifier)
{
    const LOOM_GUID guid;
    unsigned char bytes[sizeof(LOOM_GUID)];
    std::memcpy(bytes, &guid, sizeof(bytes));
    for (unsigned char byte : bytes)
    {
        EXPECT_EQ(byte, 0);
    }
}

TEST(LoomGuid, LaysOutTheGuidThenTheCopyWord)
{
    EXPECT_EQ(offsetof(LOOM_GUID, Data1), 0u);
    EXPECT_EQ(offsetof(LOOM_GUID, Data2), 4u);
    EXPECT_EQ(offsetof(LOOM_GUID, Data3), 6u);
    EXPECT_EQ(offsetof(LOOM_GUID, Data4), 8u);
    EXPECT_EQ(offsetof(LOOM_GUID, copyWord), 16u);
}

TEST(LoomGuid, DiffersWhenAnyOfItsTwentyBytesDiffers)
{
    const LOOM_GUID original = Sample();
    EXPECT_TRUE(original == Sample());
    for (size_t i = 0; i < sizeof(LOOM_GUID); ++i)
    {
        LOOM_GUID changed = original;
        unsigned char bytes[sizeof(LOOM_GUID)];
        std::memcpy(bytes, &changed, sizeof(bytes));
        bytes[i] ^= 0x01;
        std::memcpy(&changed, bytes, sizeof(bytes));
        EXPECT_FALSE(changed == original) << "byte " << i;
        EXPECT_TRUE(changed != original) << "byte " << i;
    }
}

} // namespace
} // namespace Talon
