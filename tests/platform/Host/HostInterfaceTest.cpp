#include "platform/Source/Host/HostInterface.h"

#include "platform/Source/Host/Host.h"
#include "support/LogCapture.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace Talon
{
namespace
{

using Talon::Testing::LogCapture;

constexpr const char* kNotSet = "Trying to get IHost but it was not set yet. Call SetHost() first.";

class TestHost : public BaseHost
{
public:
    Layer::Win32::WindowHandle GetNativeWindow() override { return nullptr; }
};

// The host is process-wide and can be set but never unset, so each check runs in a fresh
// child process.
class HostInterfaceTest : public ::testing::Test
{
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

bool GetHostBeforeSetHostLogsEveryTime()
{
    LogCapture capture;
    const bool nullBoth = HostInterface::GetHost() == nullptr && HostInterface::GetHost() == nullptr;
    const auto errors = capture.Lines('e');
    if (!nullBoth || errors.size() != 2)
        return false;
    for (const auto& error : errors)
        if (error.message != kNotSet || error.level != 0 || error.function != "Talon::HostInterface::GetHost")
            return false;
    return true;
}

TEST_F(HostInterfaceTest, GetHostBeforeSetHostLogsTheErrorOncePerCallAndReturnsNull)
{
    EXPECT_EXIT(std::exit(GetHostBeforeSetHostLogsEveryTime() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

bool SetHostIsWhatGetHostReturns()
{
    static TestHost host;
    LogCapture capture;
    HostInterface::SetHost(&host);
    if (HostInterface::GetHost() != &host)
        return false;
    // Once set, even to nothing, asking is no longer an error.
    HostInterface::SetHost(nullptr);
    return HostInterface::GetHost() == nullptr && capture.Lines().empty();
}

TEST_F(HostInterfaceTest, GetHostReturnsTheHostSetWithoutComplaint)
{
    EXPECT_EXIT(std::exit(SetHostIsWhatGetHostReturns() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

TEST(BaseHost, StoresTheIdentificationStrings)
{
    TestHost host;
    EXPECT_EQ(host.GetApplicationId(), "");
    EXPECT_EQ(host.GetGameName(), "");
    EXPECT_EQ(host.GetCompanyName(), "");

    host.SetApplicationId("oakhaven");
    host.SetGameName("Oakhaven Lighthouse");
    host.SetCompanyName("Talon");
    const IHost& asInterface = host;
    EXPECT_EQ(asInterface.GetApplicationId(), "oakhaven");
    EXPECT_EQ(asInterface.GetGameName(), "Oakhaven Lighthouse");
    EXPECT_EQ(asInterface.GetCompanyName(), "Talon");
}

TEST(BaseHost, OffersNoOptionalServiceAndDropsTheAlertCallback)
{
    TestHost host;
    IHost& asInterface = host;
    EXPECT_EQ(asInterface.GetNetworkStatus(), nullptr);
    EXPECT_EQ(asInterface.CreateAlertDialog(), nullptr);

    auto held = std::make_shared<int>(0);
    bool called = false;
    const char* buttons[] = {"OK", "Cancel"};
    EXPECT_FALSE(
        asInterface.ShowAlert([held, &called](int) { called = true; }, "Title", "Message", 2, buttons));
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_FALSE(called);
}

} // namespace
} // namespace Talon
