#include "platform/Source/Utilities/Console.h"

#include "platform/Source/Utilities/Log.h"
#include "platform/Source/Utilities/StringUtils.h"
#include "support/FileProbes.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace Talon
{
namespace
{

constexpr uint32_t kSymbol = 0xC0C0C0;
constexpr uint32_t kTime = 0x80FF00;
constexpr uint32_t kLevel = 0xFFC58A;

ConsoleImpl::Record MakeRecord(int kind, int level, uint32_t tick, const char* message)
{
    ConsoleImpl::Record record{};
    std::strcpy(record.sourcePath, "C:/src/Widget.cpp");
    std::strcpy(record.function, "Talon::CWidget::Update");
    record.line = 12;
    record.kind = kind;
    record.level = level;
    record.tick = tick;
    std::strcpy(record.message, message);
    return record;
}

std::string Joined(const std::vector<ConsoleImpl::Piece>& pieces)
{
    std::string text;
    for (const ConsoleImpl::Piece& piece : pieces)
        text += piece.text;
    return text;
}

// Strips the colour escapes of the terminal stand-in, leaving the plain lines.
std::string PlainText(const std::string& printed)
{
    std::string plain;
    for (size_t i = 0; i < printed.size(); ++i)
    {
        if (printed[i] == '\x1b')
        {
            i = printed.find('m', i);
            continue;
        }
        plain += printed[i];
    }
    return plain;
}

TEST(ConsoleDisplay, ShowsTimeKindLevelAndMessageInTheirColours)
{
    std::vector<ConsoleImpl::Piece> pieces;
    ConsoleImpl::FormatRecord(MakeRecord(0, 2, 5000 + 83450, "boom"), 5000, pieces);

    const std::vector<std::pair<std::string, uint32_t>> expected = {
        {"[", kSymbol},  {"  1", kTime},  {":", kSymbol}, {"23", kTime}, {".", kSymbol},  {"45", kTime},
        {"]:", kSymbol}, {"E", 0xFF4719}, {":", kSymbol}, {"2", kLevel}, {": ", kSymbol}, {"boom", 0xFF704D},
    };
    ASSERT_EQ(pieces.size(), expected.size());
    for (size_t i = 0; i < pieces.size(); ++i)
    {
        EXPECT_EQ(pieces[i].text, expected[i].first) << i;
        EXPECT_EQ(pieces[i].rgb, expected[i].second) << i;
    }
}

TEST(ConsoleDisplay, TimeCountsFromTheStartTickAndWidens)
{
    const struct
    {
        uint64_t startTick;
        uint32_t tick;
        const char* shown;
    } cases[] = {
        {5000, 5000, "[  0:00.00]:I:0: m"},
        {5000, 5000 + 83450, "[  1:23.45]:I:0: m"},
        {0, 999u * 60000 + 59999, "[999:59.99]:I:0: m"},
        {0, 1000u * 60000, "[1000:00.00]:I:0: m"},
        {0xFFFFFF00u, 0x100, "[  0:00.51]:I:0: m"},
    };
    std::vector<ConsoleImpl::Piece> pieces;
    for (const auto& c : cases)
    {
        ConsoleImpl::FormatRecord(MakeRecord(2, 0, c.tick, "m"), c.startTick, pieces);
        EXPECT_EQ(Joined(pieces), c.shown) << c.tick;
    }
}

TEST(ConsoleDisplay, EachKindHasItsLetterAndColours)
{
    const struct
    {
        int kind;
        const char* letter;
        uint32_t letterColour;
        uint32_t messageColour;
    } cases[] = {
        {0, "E", 0xFF4719, 0xFF704D}, {1, "W", 0xFFFF2D, 0xFFFF80}, {2, "I", 0x3399FF, 0x8AC5FF},
        {3, "D", 0x36FF36, 0x80FF80}, {4, "#", 0xFF1921, 0xFF3D44}, {7, " ", kSymbol, kSymbol},
        {-1, " ", kSymbol, kSymbol},
    };
    std::vector<ConsoleImpl::Piece> pieces;
    for (const auto& c : cases)
    {
        ConsoleImpl::FormatRecord(MakeRecord(c.kind, 0, 0, "m"), 0, pieces);
        ASSERT_EQ(pieces.size(), 12u);
        EXPECT_EQ(pieces[7].text, c.letter) << c.kind;
        EXPECT_EQ(pieces[7].rgb, c.letterColour) << c.kind;
        EXPECT_EQ(pieces[11].rgb, c.messageColour) << c.kind;
    }
}

TEST(ConsoleDisplay, MessagesThatAreNotUtf8AreReadAsWindows1250)
{
    std::vector<ConsoleImpl::Piece> pieces;
    ConsoleImpl::FormatRecord(MakeRecord(2, 0, 0, "\x8a\x9e\xe8"), 0, pieces);
    EXPECT_EQ(pieces.back().text, "Šžč");
    ConsoleImpl::FormatRecord(MakeRecord(2, 0, 0, "Žluťoučký kůň"), 0, pieces);
    EXPECT_EQ(pieces.back().text, "Žluťoučký kůň");
}

/// A console over a temporary file with a clock the test moves.
class Console : public testing::Test
{
protected:
    static constexpr uint32_t kReadyTick = 5000;

    void SetUp() override
    {
        m_out = std::tmpfile();
        ASSERT_NE(m_out, nullptr);
        m_console = ConsoleImpl::Create(m_out, [this] { return m_now.load(); });
        ASSERT_NE(m_console, nullptr);
    }

    void TearDown() override
    {
        if (m_out != nullptr)
            std::fclose(m_out);
    }

    /// Ends the console (it shows what is still queued first) and returns what it printed.
    std::string Finish()
    {
        m_console.reset();
        return Testing::ReadFromStart(m_out);
    }

    void Post(const char* message, int kind = 2)
    {
        m_console->PostLine("C:/src/Widget.cpp", 12, "Talon::CWidget::Update", kind, 0, message);
    }

    std::atomic<uint32_t> m_now{kReadyTick};
    std::FILE* m_out = nullptr;
    std::shared_ptr<ConsoleImpl> m_console;
};

TEST_F(Console, StartsHiddenAndPrintsNothingWhileHidden)
{
    EXPECT_FALSE(m_console->IsVisible());
    for (int i = 0; i < 300; ++i) // more than the ring holds: hidden lines are still taken off it
        Post("hidden");
    EXPECT_EQ(Finish(), "");
}

TEST_F(Console, PrintsColouredLinesWhileVisible)
{
    m_console->SetVisible(true);
    EXPECT_TRUE(m_console->IsVisible());
    m_now = kReadyTick + 83450;
    Post("boom", 0);
    EXPECT_EQ(Finish(), "\x1b[38;2;192;192;192m[\x1b[38;2;128;255;0m  1\x1b[38;2;192;192;192m:"
                        "\x1b[38;2;128;255;0m23\x1b[38;2;192;192;192m.\x1b[38;2;128;255;0m45"
                        "\x1b[38;2;192;192;192m]:\x1b[38;2;255;71;25mE\x1b[38;2;192;192;192m:"
                        "\x1b[38;2;255;197;138m0\x1b[38;2;192;192;192m: \x1b[38;2;255;112;77mboom\x1b[0m\n");
}

TEST_F(Console, HidingAgainStopsThePrinting)
{
    m_console->SetVisible(true);
    m_console->SetVisible(true);
    m_console->SetVisible(false);
    EXPECT_FALSE(m_console->IsVisible());
    Post("not shown");
    EXPECT_EQ(Finish(), "");
}

TEST_F(Console, AFullRingMakesTheLoggerWaitAndLosesNoLine)
{
    constexpr int kLines = 1000;
    m_console->SetVisible(true);
    std::string expected;
    for (int i = 0; i < kLines; ++i)
    {
        const std::string message = "line " + std::to_string(i);
        Post(message.c_str());
        expected += "[  0:00.00]:I:0: " + message + "\n";
    }
    EXPECT_EQ(PlainText(Finish()), expected);
}

TEST_F(Console, LongMessagesAreCutTo1023Characters)
{
    m_console->SetVisible(true);
    Post(std::string(2000, 'x').c_str());
    // A UTF-8 message is cut before the character that would not fit whole.
    std::string wide;
    for (int i = 0; i < 1000; ++i)
        wide += "é";
    Post(wide.c_str());

    const std::string plain = PlainText(Finish());
    const std::string prefix = "[  0:00.00]:I:0: ";
    EXPECT_EQ(plain, prefix + std::string(1023, 'x') + "\n" + prefix + wide.substr(0, 1022) + "\n");
}

TEST_F(Console, ProducersOnManyThreadsAllGetThrough)
{
    m_console->SetVisible(true);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
    {
        threads.emplace_back(
            [this]
            {
                for (int i = 0; i < 200; ++i)
                    Post("many");
            });
    }
    for (std::thread& thread : threads)
        thread.join();
    const std::string plain = PlainText(Finish());
    EXPECT_EQ(std::count(plain.begin(), plain.end(), '\n'), 800);
}

TEST(ConsoleInstance, IsTheOneTheProcessLoggerUses)
{
    ASSERT_TRUE(HasConsoleWindow());
    const std::shared_ptr<ConsoleImpl> first = ConsoleImpl::GetInstance();
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(ConsoleImpl::GetInstance(), first);
}

} // namespace
} // namespace Talon
