#include "layer/win32/TerminalConsole.h"

#include "support/FileProbes.h"

#include <gtest/gtest.h>
#include <string>

namespace Talon::Layer::Win32
{
namespace
{

class TerminalConsoleTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_out = std::tmpfile();
        ASSERT_NE(m_out, nullptr);
    }
    void TearDown() override
    {
        if (m_out != nullptr)
            std::fclose(m_out);
    }

    std::string Printed() { return Testing::ReadFromStart(m_out); }

    std::FILE* m_out = nullptr;
};

TEST_F(TerminalConsoleTest, PrintsEachPieceInItsColourOnlyWhileShown)
{
    TerminalConsole console(m_out);
    const TerminalPiece pieces[] = {{"[", 0xC0C0C0}, {"12", 0x80FF00}, {"]: é", 0x0A0B0C}};

    EXPECT_FALSE(console.IsShown());
    console.AppendLine(pieces, std::size(pieces));
    EXPECT_EQ(Printed(), "");

    console.Show(true);
    EXPECT_TRUE(console.IsShown());
    console.AppendLine(pieces, std::size(pieces));
    console.AppendLine(nullptr, 0);
    const std::string shown = Printed();
    EXPECT_EQ(shown, "\x1b[38;2;192;192;192m[\x1b[38;2;128;255;0m12\x1b[38;2;10;11;12m]: é\x1b[0m\n"
                     "\x1b[0m\n");

    console.Show(false);
    console.AppendLine(pieces, std::size(pieces));
    EXPECT_EQ(Printed(), shown);
}

TEST(TerminalConsole, WithoutAStreamPrintsNothing)
{
    TerminalConsole console(nullptr);
    console.Show(true);
    const TerminalPiece piece{"text", 0};
    console.AppendLine(&piece, 1);
    EXPECT_TRUE(console.IsShown());
}

} // namespace
} // namespace Talon::Layer::Win32
