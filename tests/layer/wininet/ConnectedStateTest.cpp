#include "layer/wininet/ConnectedState.h"

#include "layer/kernel32/DynamicLibrary.h"

#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <vector>

namespace Talon::Layer::WinInet
{
namespace
{

// A hand-made interface list: one entry per flags word, linked in order.
class InterfaceList
{
public:
    explicit InterfaceList(const std::vector<unsigned>& flags) : m_entries(flags.size())
    {
        for (size_t i = 0; i < flags.size(); ++i)
        {
            m_entries[i].ifa_flags = flags[i];
            m_entries[i].ifa_next = i + 1 < flags.size() ? &m_entries[i + 1] : nullptr;
        }
    }

    const ifaddrs* Head() const { return m_entries.empty() ? nullptr : &m_entries[0]; }

private:
    std::vector<ifaddrs> m_entries;
};

TEST(ConnectedState, OnlyAnInterfaceThatIsUpAndNotLoopbackCounts)
{
    struct Case
    {
        const char* name;
        std::vector<unsigned> flags;
        bool connected;
    };
    const Case cases[] = {
        {"no interfaces", {}, false},
        {"loopback up", {IFF_UP | IFF_LOOPBACK | IFF_RUNNING}, false},
        {"ethernet down", {IFF_BROADCAST}, false},
        {"ethernet up", {IFF_UP | IFF_BROADCAST}, true},
        {"loopback, then ethernet down, then wifi up",
         {IFF_UP | IFF_LOOPBACK, 0, IFF_UP | IFF_RUNNING},
         true},
        {"ethernet up listed first", {IFF_UP, IFF_UP | IFF_LOOPBACK}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const InterfaceList list(c.flags);
        EXPECT_EQ(HasConnectedInterface(list.Head()), c.connected);
    }
}

TEST(ConnectedState, AnswersFromTheSystemsInterfacesAndClearsTheFlags)
{
    ifaddrs* interfaces = nullptr;
    ASSERT_EQ(getifaddrs(&interfaces), 0);
    const bool expected = HasConnectedInterface(interfaces);
    freeifaddrs(interfaces);

    uint32_t flags = 0xFFFFFFFFu;
    EXPECT_EQ(InternetGetConnectedState(&flags, 0) != 0, expected);
    EXPECT_EQ(flags, 0u);
    EXPECT_EQ(InternetGetConnectedState(nullptr, 0) != 0, expected);
}

TEST(ConnectedState, RegisteredStandInLoadsByItsWindowsName)
{
    EXPECT_TRUE(RegisterStandIn());
    EXPECT_TRUE(RegisterStandIn());

    const Kernel32::ModuleHandle module = Kernel32::LoadLibrary("Wininet.dll");
    ASSERT_NE(module, nullptr);
    const auto function = reinterpret_cast<InternetGetConnectedStateFunc>(
        Kernel32::GetProcAddress(module, "InternetGetConnectedState"));
    EXPECT_EQ(function, &InternetGetConnectedState);
    EXPECT_TRUE(Kernel32::FreeLibrary(module));
}

} // namespace
} // namespace Talon::Layer::WinInet
