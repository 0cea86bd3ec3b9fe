#include "layer/win32/MessageBox.h"

#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

namespace Talon::Layer::Win32
{
namespace
{

// Never a real display: a box shown here would wait for a click nobody makes.
class MessageBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_environment.Clear("SDL_VIDEODRIVER");
        m_environment.Clear("DISPLAY");
        m_environment.Clear("WAYLAND_DISPLAY");
    }

    ::Talon::Testing::ScopedEnvironment m_environment;
};

TEST_F(MessageBoxTest, ADisplayIsOnlyThereWhenNamedAndNotDrivenHeadless)
{
    EXPECT_FALSE(HasDisplay());

    m_environment.Set("DISPLAY", ":0");
    EXPECT_TRUE(HasDisplay());
    for (const char* driver : {"offscreen", "dummy"})
    {
        SCOPED_TRACE(driver);
        m_environment.Set("SDL_VIDEODRIVER", driver);
        EXPECT_FALSE(HasDisplay());
    }
    m_environment.Set("SDL_VIDEODRIVER", "x11");
    EXPECT_TRUE(HasDisplay());

    m_environment.Clear("DISPLAY");
    m_environment.Set("SDL_VIDEODRIVER", "wayland");
    m_environment.Set("WAYLAND_DISPLAY", "wayland-0");
    EXPECT_TRUE(HasDisplay());
    m_environment.Set("WAYLAND_DISPLAY", "");
    EXPECT_FALSE(HasDisplay());
}

TEST_F(MessageBoxTest, WithoutADisplayNoBoxIsShown)
{
    EXPECT_EQ(ShowErrorMessageBox("text", "caption"), kMessageBoxFailed);
    m_environment.Set("DISPLAY", ":0");
    m_environment.Set("SDL_VIDEODRIVER", "offscreen");
    EXPECT_EQ(ShowErrorMessageBox("text", "caption"), kMessageBoxFailed);
}

TEST_F(MessageBoxTest, WithoutADisplayNoCustomBoxIsShown)
{
    const CustomMessageBoxParams params{3, "Yes\nNo"};
    EXPECT_EQ(ShowCustomMessageBox(nullptr, "text", "caption", 0x100, params), kMessageBoxFailed);
    m_environment.Set("DISPLAY", ":0");
    m_environment.Set("SDL_VIDEODRIVER", "offscreen");
    EXPECT_EQ(ShowCustomMessageBox(nullptr, "text", "caption", 0x100, params), kMessageBoxFailed);
}

TEST(MessageBox, TheDefaultButtonOfAStyleAnswersLikeThatCustomButton)
{
    // Style bits as MB_DEFBUTTON1, 2 and 3 set them; the other bits do not matter.
    const std::pair<unsigned, int> cases[] = {
        {0x000u, kMessageBoxFirstCustomButton},
        {0x100u, kMessageBoxFirstCustomButton + 1},
        {0x200u, kMessageBoxFirstCustomButton + 2},
        {0x40210u, kMessageBoxFirstCustomButton + 2},
    };
    for (const auto& [style, answer] : cases)
    {
        SCOPED_TRACE(style);
        EXPECT_EQ(GetDefaultCustomButtonAnswer(style), answer);
    }
}

} // namespace
} // namespace Talon::Layer::Win32
