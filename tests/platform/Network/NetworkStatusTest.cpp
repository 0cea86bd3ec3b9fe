#include "platform/Source/Network/NetworkStatus.h"

#include "layer/kernel32/DynamicLibrary.h"
#include "layer/wininet/ConnectedState.h"
#include "platform/Source/Host/Host.h"
#include "platform/Source/Host/HostInterface.h"
#include "platform/Source/Network/NetworkStatusImpl.h"
#include "support/LogCapture.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace Talon
{
namespace
{

using Talon::Testing::LogCapture;

class HostWithoutStatus : public BaseHost
{
public:
    Layer::Win32::WindowHandle GetNativeWindow() override { return nullptr; }
};

class FixedStatus : public INetworkStatus
{
public:
    bool IsConnected() override { return true; }
};

class HostWithStatus : public HostWithoutStatus
{
public:
    std::shared_ptr<INetworkStatus> GetNetworkStatus() override { return m_status; }

    std::shared_ptr<INetworkStatus> m_status = std::make_shared<FixedStatus>();
};

// The host and the library table are process-wide and never reset, so every check that sets
// them runs in a fresh child process.
template <typename Body> void InFreshProcess(Body body)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            body();
            std::exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

// True when nobody but the caller holds the library loaded: the caller's one load is the last.
bool OnlyTheCallerHolds(Layer::Kernel32::ModuleHandle module)
{
    return Layer::Kernel32::FreeLibrary(module) && !Layer::Kernel32::FreeLibrary(module);
}

// A stand-in the test controls, registered under the library's name before the real one.
struct FakeLibrary
{
    static inline int s_answer = 0;
    static inline int s_calls = 0;
    static inline uint32_t s_flagsSeen = 0xFFFFFFFFu;
    static inline uint32_t s_reservedSeen = 0xFFFFFFFFu;

    static int GetConnectedState(uint32_t* r_flags, uint32_t reserved)
    {
        ++s_calls;
        s_flagsSeen = r_flags != nullptr ? *r_flags : 0xEEEEEEEEu;
        s_reservedSeen = reserved;
        return s_answer;
    }

    static void Register()
    {
        ASSERT_TRUE(Layer::Kernel32::RegisterLibrary(
            "wininet.dll", {{"InternetGetConnectedState", reinterpret_cast<void*>(&GetConnectedState)}}));
    }
};

TEST(NetworkStatus, AStatusFromTheHostIsUsedAndTheLibraryNeverLoaded)
{
    InFreshProcess(
        []
        {
            FakeLibrary::Register();
            HostWithStatus host;
            HostInterface::SetHost(&host);

            EXPECT_EQ(GetNetworkStatus(), host.m_status);
            EXPECT_EQ(FakeLibrary::s_calls, 0);
            const Layer::Kernel32::ModuleHandle module = Layer::Kernel32::LoadLibrary("wininet.dll");
            EXPECT_TRUE(OnlyTheCallerHolds(module));
        });
}

TEST(NetworkStatus, WithoutAHostStatusEveryQuestionGetsANewPlatformObject)
{
    InFreshProcess(
        []
        {
            HostWithoutStatus host;
            HostInterface::SetHost(&host);
            LogCapture capture;

            const std::shared_ptr<INetworkStatus> first = GetNetworkStatus();
            const std::shared_ptr<INetworkStatus> second = GetNetworkStatus();
            ASSERT_NE(first, nullptr);
            ASSERT_NE(second, nullptr);
            EXPECT_NE(first, second);
            EXPECT_NE(dynamic_cast<NetworkStatusImpl*>(first.get()), nullptr);
            EXPECT_TRUE(capture.Lines().empty());
        });
}

TEST(NetworkStatus, WithoutAnyHostThePlatformObjectAnswersAfterTheHostError)
{
    InFreshProcess(
        []
        {
            LogCapture capture;
            const std::shared_ptr<INetworkStatus> status = GetNetworkStatus();
            EXPECT_NE(dynamic_cast<NetworkStatusImpl*>(status.get()), nullptr);
            EXPECT_TRUE(capture.Contains("Trying to get IHost but it was not set yet."));
        });
}

TEST(NetworkStatus, EveryQuestionIsAFreshCallOfTheLibrary)
{
    InFreshProcess(
        []
        {
            FakeLibrary::Register();
            const std::shared_ptr<INetworkStatus> status = Win32::CreateNetworkStatus();
            ASSERT_NE(status, nullptr);

            const std::pair<int, bool> answers[] = {{1, true}, {0, false}, {-7, true}, {0, false}};
            int calls = 0;
            for (const auto& [answer, connected] : answers)
            {
                FakeLibrary::s_answer = answer;
                EXPECT_EQ(status->IsConnected(), connected);
                EXPECT_EQ(FakeLibrary::s_calls, ++calls);
                EXPECT_EQ(FakeLibrary::s_flagsSeen, 0u);
                EXPECT_EQ(FakeLibrary::s_reservedSeen, 0u);
            }
        });
}

TEST(NetworkStatus, ALibraryWithoutTheFunctionAnswersNotConnected)
{
    InFreshProcess(
        []
        {
            ASSERT_TRUE(Layer::Kernel32::RegisterLibrary("wininet.dll", {}));
            const std::shared_ptr<INetworkStatus> status = Win32::CreateNetworkStatus();
            ASSERT_NE(status, nullptr);
            EXPECT_FALSE(status->IsConnected());
        });
}

TEST(NetworkStatus, ThePlatformObjectAnswersAsTheSystemDoes)
{
    const std::shared_ptr<INetworkStatus> status = Win32::CreateNetworkStatus();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->IsConnected(), Layer::WinInet::InternetGetConnectedState(nullptr, 0) != 0);
}

TEST(NetworkStatus, EachObjectHoldsTheLibraryUntilItsLastReferenceGoes)
{
    std::shared_ptr<INetworkStatus> first = Win32::CreateNetworkStatus();
    std::shared_ptr<INetworkStatus> second = Win32::CreateNetworkStatus();
    ASSERT_NE(first, nullptr);
    const Layer::Kernel32::ModuleHandle module = Layer::Kernel32::LoadLibrary("wininet.dll");
    ASSERT_NE(module, nullptr);

    std::shared_ptr<INetworkStatus> copy = first;
    first.reset();
    second.reset();
    // The copy still holds the first object, and with it one load.
    EXPECT_TRUE(Layer::Kernel32::FreeLibrary(module));
    EXPECT_NE(Layer::Kernel32::GetProcAddress(module, "InternetGetConnectedState"), nullptr);

    EXPECT_NE(Layer::Kernel32::LoadLibrary("wininet.dll"), nullptr);
    copy.reset();
    EXPECT_TRUE(OnlyTheCallerHolds(module));
}

} // namespace
} // namespace Talon
