#include "core/Source/FileSystem/PackageFormat.h"

#include "support/LogCapture.h"
#include "support/ScopedLoom.h"

#include <gtest/gtest.h>
#include <numeric>
#include <vector>

namespace Talon
{
namespace
{

using Bytes = std::vector<uint8_t>;

Bytes Sample(size_t size)
{
    Bytes bytes(size);
    std::iota(bytes.begin(), bytes.end(), uint8_t{7});
    return bytes;
}

uint32_t CheckOf(const Bytes& bytes, uint32_t start)
{
    SPackageCheck check;
    check.Reset(start);
    check.Feed(bytes.data(), bytes.size());
    return check.accumulator;
}

TEST(PackageFormat, ProtectionIsOnWithoutAnEngineRootAndSaysNothing)
{
    Testing::LogCapture log;
    EXPECT_TRUE(IsPackageProtectionOn());
    EXPECT_TRUE(log.Lines().empty());
}

struct DeviceCase
{
    const char* device;
    bool protectionOn;
};

class PackageProtectionByDevice : public ::testing::TestWithParam<DeviceCase>
{
};

TEST_P(PackageProtectionByDevice, IsOffOnlyForHandheldKinds)
{
    SCoreInitParams params;
    params.device = GetParam().device;
    Testing::ScopedLoom loom(params);
    ASSERT_NE(loom.Get(), nullptr);
    EXPECT_EQ(IsPackageProtectionOn(), GetParam().protectionOn);
}

INSTANTIATE_TEST_SUITE_P(PackageFormat, PackageProtectionByDevice,
                         ::testing::Values(DeviceCase{"windows", true}, DeviceCase{"windows_1080p", true},
                                           DeviceCase{"ipad2", false}, DeviceCase{"android_tablet", false},
                                           DeviceCase{"metro", false}));

TEST(PackageFormat, ScramblingChangesEveryByteAndUndoesItself)
{
    const Bytes original = Sample(600);
    Bytes bytes = original;
    ScramblePackageBytes(bytes.data(), bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i)
        ASSERT_NE(bytes[i], original[i]) << "byte " << i;
    ScramblePackageBytes(bytes.data(), bytes.size());
    EXPECT_EQ(bytes, original);
}

TEST(PackageFormat, ScramblingASliceMatchesScramblingTheWhole)
{
    // The reader unscrambles in whatever pieces it reads.
    Bytes whole = Sample(300);
    Bytes pieces = whole;
    ScramblePackageBytes(whole.data(), whole.size());
    ScramblePackageBytes(pieces.data(), 17);
    ScramblePackageBytes(pieces.data() + 17, pieces.size() - 17);
    EXPECT_EQ(pieces, whole);
}

TEST(PackageFormat, CheckRunsTheSameOverAnyChunking)
{
    const Bytes bytes = Sample(40000);
    for (size_t chunk : {size_t{1}, size_t{3}, size_t{264}, size_t{16384}})
    {
        SPackageCheck check;
        check.Reset(11);
        for (size_t at = 0; at < bytes.size(); at += chunk)
            check.Feed(bytes.data() + at, std::min(chunk, bytes.size() - at));
        EXPECT_EQ(check.accumulator, CheckOf(bytes, 11)) << "chunks of " << chunk;
    }
}

TEST(PackageFormat, CheckSeesEveryByteItsPlaceAndTheStart)
{
    const Bytes bytes = Sample(64);
    const uint32_t reference = CheckOf(bytes, 4);
    for (size_t i = 0; i < bytes.size(); ++i)
    {
        Bytes changed = bytes;
        changed[i] ^= 0x01;
        EXPECT_NE(CheckOf(changed, 4), reference) << "flipped byte " << i;
    }
    Bytes swapped = bytes;
    std::swap(swapped[10], swapped[11]);
    EXPECT_NE(CheckOf(swapped, 4), reference);
    for (uint32_t start = 0; start < kPackageKeySize; ++start)
    {
        if (start == 4)
            continue;
        EXPECT_NE(CheckOf(bytes, start), reference) << "start " << start;
    }
}

TEST(PackageFormat, CheckTakesAStartAbove19As19)
{
    SPackageCheck check;
    check.Reset(57);
    EXPECT_EQ(check.startPosition, 19u);
    EXPECT_EQ(check.position, 19u);
    const Bytes bytes = Sample(50);
    EXPECT_EQ(CheckOf(bytes, 57), CheckOf(bytes, 19));
    EXPECT_EQ(CheckOf(bytes, 0xFFFFFFFF), CheckOf(bytes, 19));
}

TEST(PackageFormat, ResetStartsTheCheckAfresh)
{
    const Bytes bytes = Sample(30);
    SPackageCheck check;
    check.Reset(2);
    check.Feed(bytes.data(), bytes.size());
    check.Reset(2);
    check.Feed(bytes.data(), bytes.size());
    EXPECT_EQ(check.accumulator, CheckOf(bytes, 2));
}

} // namespace
} // namespace Talon
