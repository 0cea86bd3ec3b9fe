#include "platform/Source/Utilities/Logger.h"

#include "platform/Source/IO/StreamWriter.h"
#include "platform/Source/Utilities/Console.h"
#include "platform/Source/Utilities/Log.h"
#include "support/FileProbes.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <atomic>
#include <cinttypes>
#include <cstdarg>
#include <cstring>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>

namespace Talon
{
namespace
{

namespace fs = std::filesystem;

constexpr int kError = static_cast<int>(LogKind::Error);
constexpr int kWarning = static_cast<int>(LogKind::Warning);
constexpr int kInfo = static_cast<int>(LogKind::Info);
constexpr int kDebug = static_cast<int>(LogKind::Debug);
constexpr int kAssertion = static_cast<int>(LogKind::Assertion);

constexpr const char* kStamp = "20240131_1405";
constexpr const char* kBom = "\xEF\xBB\xBF";
constexpr const char* kHtmlClosing = "</table></body></html>";

// A typical line: an error 83.45 s in, from line 212 of .../Widget.
constexpr const char* kWidgetPrefix =
    "[Widget                             ][ 212][Talon::CWidget::Update                       ]";
constexpr const char* kWidgetBody = "[  1:23.45]:E:0: boom 7";

using Testing::ReadWholeFile;
using Testing::TempFolder;

size_t CountOf(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

/// Keeps what the logger writes to it: the raw texts and the single bytes.
class RecordingWriter : public IStreamWriter
{
public:
    std::shared_ptr<IStreamWriter> GetSharedThis() override { return nullptr; }
    std::shared_ptr<IStream> GetStream() override { return nullptr; }
    void Close() override {}
    uint32_t Write(const std::string&) override { return 0; }
    uint32_t Write(const LOOM_GUID&) override { return 0; }
    uint32_t Write(bool) override { return 0; }
    uint32_t Write(int64_t) override { return 0; }
    uint32_t Write(float) override { return 0; }
    uint32_t Write(uint8_t value) override
    {
        written += static_cast<char>(value);
        return 1;
    }
    uint32_t Write(uint16_t) override { return 0; }
    uint32_t Write(int) override { return 0; }
    uint32_t Write(uint32_t) override { return 0; }
    uint32_t Write(char) override { return 0; }
    uint32_t Write(const void*, uint32_t) override { return 0; }
    uint32_t WritePacked(const std::string&) override { return 0; }
    uint32_t WriteRaw(const char* text) override
    {
        written += text;
        return static_cast<uint32_t>(std::strlen(text));
    }
    uint32_t WriteRaw(const std::string& text) override { return WriteRaw(text.c_str()); }
    uint32_t WriteAtPos(const void*, uint32_t, uint32_t) override { return 0; }

    std::string written;
};

struct HeardLine
{
    char kind;
    std::string sourcePath;
    int line;
    std::string function;
    int level;
    std::string message;
};

class RecordingListener : public ILoggerListener
{
public:
    void OnLog(char kind, const char* sourcePath, int line, const char* function, int level,
               const char* message) override
    {
        lines.push_back({kind, sourcePath, line, function, level, message});
    }

    std::vector<HeardLine> lines;
};

class Logger : public testing::Test
{
protected:
    static constexpr uint32_t kStartTick = 1000;

    LoggerImpl& MakeLogger(std::shared_ptr<ConsoleImpl> console = nullptr)
    {
        return MakeLoggerIn(m_folder.Path().string() + "/", std::move(console));
    }

    LoggerImpl& MakeLoggerIn(const std::string& directory, std::shared_ptr<ConsoleImpl> console = nullptr)
    {
        LoggerImpl::Setup setup;
        setup.tickSource = [this] { return m_now.load(); };
        setup.directory = directory;
        setup.startStamp = kStamp;
        setup.console = std::move(console);
        m_logger = std::make_unique<LoggerImpl>(std::move(setup));
        return *m_logger;
    }

    void Write(int kind, const char* sourcePath, int line, const char* function, int level,
               const char* format, ...)
    {
        va_list args;
        va_start(args, format);
        m_logger->Log(sourcePath, line, function, kind, level, format, args);
        va_end(args);
    }

    void WriteWidgetError()
    {
        Write(kError, "C:/src/a\\b\\Widget", 212, "Talon::CWidget::Update", 0, "boom %d", 7);
    }

    void Only(unsigned outputs)
    {
        m_logger->DisableOutputs(LogOutputAll);
        m_logger->EnableOutputs(outputs);
    }

    fs::path TextPath(const std::string& name = "log") const
    {
        return m_folder.Path() / (name + "_" + kStamp + ".txt");
    }
    fs::path HtmlPath(const std::string& name = "log") const
    {
        return m_folder.Path() / (name + "_" + kStamp + ".html");
    }

    TempFolder m_folder;
    std::atomic<uint32_t> m_now{kStartTick};
    std::unique_ptr<LoggerImpl> m_logger;
};

TEST_F(Logger, TextFileStartsWithTheByteOrderMarkAndGetsWholeLinesWithWindowsLineEnds)
{
    MakeLogger();
    m_now = kStartTick + 83450;
    WriteWidgetError();
    EXPECT_EQ(ReadWholeFile(TextPath()), std::string(kBom) + kWidgetPrefix + kWidgetBody + "\r\n");

    m_now = kStartTick + 90000;
    Write(kInfo, "Main.cpp", 7, "main", 3, "second");
    EXPECT_EQ(ReadWholeFile(TextPath()),
              std::string(kBom) + kWidgetPrefix + kWidgetBody + "\r\n" +
                  "[Main.cpp                           ][   7][main                                         ]"
                  "[  1:30.00]:I:3: second\r\n");
}

TEST_F(Logger, EveryLineFeedOfAMessageReachesTheTextFileAsCarriageReturnLineFeed)
{
    MakeLogger();
    Only(LogOutputFile | LogOutputStream);
    auto writer = std::make_shared<RecordingWriter>();
    m_logger->AddStream(writer);
    Write(kInfo, "Main.cpp", 7, "main", 0, "%s", "first\nsecond\r\nthird\n");

    EXPECT_EQ(ReadWholeFile(TextPath()),
              std::string(kBom) +
                  "[Main.cpp                           ][   7][main                                         ]"
                  "[  0:00.00]:I:0: first\r\nsecond\r\r\nthird\r\n\r\n");
    // Only the file is written as text: the other outputs get the message as it is.
    EXPECT_EQ(writer->written, "[  0:00.00]:I:0: first\nsecond\r\nthird\n\n");
}

TEST_F(Logger, ShowsTheSourcePathAfterItsLastSeparator)
{
    const struct
    {
        const char* sourcePath;
        const char* shown;
    } cases[] = {
        {"C:/src/a\\b\\Widget", "Widget"},
        {"/home/dev/talon/platform/Source/Utilities/Log.cpp", "Log.cpp"},
        {"Widget.cpp", "Widget.cpp"},
        {"folder/", ""},
        {"", ""},
    };
    MakeLogger();
    for (const auto& c : cases)
    {
        Write(kInfo, c.sourcePath, 1, "f", 0, "x");
        const std::string text = ReadWholeFile(TextPath());
        const size_t lineStart = text.rfind('\n', text.size() - 2);
        const std::string lastLine = text.substr(lineStart == std::string::npos ? 3 : lineStart + 1);
        std::string expected = std::string("[") + c.shown;
        expected.resize(36, ' ');
        EXPECT_EQ(lastLine.substr(0, 38), expected + "][") << c.sourcePath;
    }
}

TEST_F(Logger, EachOutputShowsTheKindWithItsOwnLetter)
{
    const struct
    {
        int kind;
        const char* textLetter;
        const char* htmlCells;
        char listenerLetter;
    } cases[] = {
        {kError, "E",
         "<td class=\"kind-error\">E</td><td class=\"symbol\">:</td><td class=\"level\">0</td>"
         "<td class=\"symbol\">:</td><td class=\"message-error\">",
         'e'},
        {kWarning, "W",
         "<td class=\"kind-warning\">W</td><td class=\"symbol\">:</td><td class=\"level\">0</td>"
         "<td class=\"symbol\">:</td><td class=\"message-warning\">",
         'w'},
        {kInfo, "I",
         "<td class=\"kind-info\">I</td><td class=\"symbol\">:</td><td class=\"level\">0</td>"
         "<td class=\"symbol\">:</td><td class=\"message-info\">",
         'm'},
        {kDebug, "D",
         "<td class=\"kind-debug\">#</td><td class=\"symbol\">:</td><td class=\"level\">0</td>"
         "<td class=\"symbol\">:</td><td class=\"message-debug\">",
         't'},
        {kAssertion, "#",
         "<td class=\"kind-assert\">I</td><td class=\"symbol\">:</td><td class=\"level\">0</td>"
         "<td class=\"symbol\">:</td><td class=\"message-assert\">",
         'a'},
    };
    MakeLogger();
    Only(LogOutputFile | LogOutputHtml);
    auto listener = std::make_shared<RecordingListener>();
    m_logger->AddListener(listener);

    for (const auto& c : cases)
    {
        Write(c.kind, "k.cpp", 1, "f", 0, "message %d", c.kind);
        const std::string message = "message " + std::to_string(c.kind);
        EXPECT_NE(
            ReadWholeFile(TextPath()).find(std::string("]:") + c.textLetter + ":0: " + message + "\r\n"),
            std::string::npos)
            << c.kind;
        EXPECT_NE(ReadWholeFile(HtmlPath()).find(c.htmlCells + message + "</td></tr>"), std::string::npos)
            << c.kind;
        ASSERT_FALSE(listener->lines.empty());
        EXPECT_EQ(listener->lines.back().kind, c.listenerLetter);
    }

    Write(9, "k.cpp", 1, "f", 0, "odd");
    EXPECT_NE(ReadWholeFile(TextPath()).find("]: :0: odd\r\n"), std::string::npos);
    const std::string html = ReadWholeFile(HtmlPath());
    EXPECT_EQ(html.substr(html.size() - std::strlen(kHtmlClosing)), kHtmlClosing);
}

TEST_F(Logger, TimeFieldCountsFromCreationAndWidensAfterNineHundredNinetyNineMinutes)
{
    const struct
    {
        uint32_t elapsed;
        const char* shown;
    } cases[] = {
        {0, "[  0:00.00]"},
        {9, "[  0:00.00]"},
        {83450, "[  1:23.45]"},
        {59999, "[  0:59.99]"},
        {999u * 60000 + 59990, "[999:59.99]"},
        {1000u * 60000, "[1000:00.00]"},
        {0xFFFFFFFFu, "[71582:47.29]"},
    };
    MakeLogger();
    Only(LogOutputStream);
    auto writer = std::make_shared<RecordingWriter>();
    m_logger->AddStream(writer);
    for (const auto& c : cases)
    {
        writer->written.clear();
        m_now = kStartTick + c.elapsed;
        Write(kInfo, "t.cpp", 1, "f", 0, "t");
        EXPECT_EQ(writer->written, std::string(c.shown) + ":I:0: t\n") << c.elapsed;
    }
}

TEST_F(Logger, TimeSurvivesTheTickClockWrappingAround)
{
    m_now = 0xFFFFFF00u;
    MakeLogger();
    Only(LogOutputStream);
    auto writer = std::make_shared<RecordingWriter>();
    m_logger->AddStream(writer);
    m_now = 0x100; // 512 ms later
    Write(kInfo, "t.cpp", 1, "f", 0, "t");
    EXPECT_EQ(writer->written, "[  0:00.51]:I:0: t\n");
}

TEST_F(Logger, StreamWritersGetTheBodyAndALineFeedInRegistrationOrder)
{
    MakeLogger();
    auto first = std::make_shared<RecordingWriter>();
    auto second = std::make_shared<RecordingWriter>();
    m_logger->AddStream(first);
    m_logger->AddStream(second);
    m_logger->AddStream(first);

    Write(kInfo, "s.cpp", 1, "f", 0, "hello");
    EXPECT_EQ(first->written, "[  0:00.00]:I:0: hello\n[  0:00.00]:I:0: hello\n");
    EXPECT_EQ(second->written, "[  0:00.00]:I:0: hello\n");

    m_logger->RemoveStream(first);
    Write(kInfo, "s.cpp", 1, "f", 0, "again");
    EXPECT_EQ(first->written, "[  0:00.00]:I:0: hello\n[  0:00.00]:I:0: hello\n");
    EXPECT_EQ(second->written, "[  0:00.00]:I:0: hello\n[  0:00.00]:I:0: again\n");

    m_logger->DisableOutputs(LogOutputStream);
    Write(kInfo, "s.cpp", 1, "f", 0, "off");
    EXPECT_EQ(CountOf(second->written, "\n"), 2u);
}

TEST_F(Logger, HtmlFileIsACompleteDocumentAfterEveryLine)
{
    MakeLogger();
    Only(LogOutputHtml);
    m_now = kStartTick + 83450;
    WriteWidgetError();

    const std::string row =
        "<tr><td class=\"symbol\">[</td><td class=\"file\">Widget</td><td class=\"symbol\">][</td>"
        "<td class=\"line\">212</td><td class=\"symbol\">][</td><td "
        "class=\"function\">Talon::CWidget::Update</td>"
        "<td class=\"symbol\">]</td><td class=\"symbol\">[</td><td class=\"time\">1<span "
        "class=\"symbol\">:</span>"
        "23<span class=\"symbol\">.</span>45</td><td class=\"symbol\">]:</td><td class=\"kind-error\">E</td>"
        "<td class=\"symbol\">:</td><td class=\"level\">0</td><td class=\"symbol\">:</td>"
        "<td class=\"message-error\">boom 7</td></tr>";
    const std::string first = ReadWholeFile(HtmlPath());
    ASSERT_GT(first.size(), row.size() + std::strlen(kHtmlClosing));
    const std::string head = first.substr(0, first.size() - row.size() - std::strlen(kHtmlClosing));
    EXPECT_EQ(first, head + row + kHtmlClosing);

    EXPECT_EQ(head.rfind("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\"", 0), 0u);
    EXPECT_EQ(head.find('\n'), std::string::npos);
    for (const char* part : {"content=\"text/html; charset=utf-8\"", "<title>Log</title>", "function toggle(",
                             "onload=\"toggle(this,'file');toggle(this,'line');toggle(this,'function');\"",
                             ">Toggle Details</div>", ".kind-error{color:#FF4719;}", "white-space:pre"})
        EXPECT_NE(head.find(part), std::string::npos) << part;
    EXPECT_EQ(head.substr(head.size() - 7), "<table>");

    m_now = kStartTick + 90000;
    Write(kWarning, "Other.cpp", 3, "g", 1, "next");
    const std::string second = ReadWholeFile(HtmlPath());
    EXPECT_EQ(second.rfind(head + row + "<tr>", 0), 0u);
    EXPECT_EQ(CountOf(second, kHtmlClosing), 1u);
    EXPECT_EQ(CountOf(second, "<tr>"), 2u);
    EXPECT_NE(second.find("<td class=\"message-warning\">next</td></tr></table></body></html>"),
              std::string::npos);
}

TEST_F(Logger, HtmlRowsEscapeTheirTextAndShowTheTimeOfTheirOwnLine)
{
    MakeLogger();
    Only(LogOutputHtml);
    m_now = kStartTick + 1230;
    Write(kInfo, "a<b.cpp", 4, "Talon::Table<int>::Get", 0, "%s", "x < y & \"z\"");
    m_now = kStartTick + 61000;
    Write(kInfo, "a<b.cpp", 4, "Talon::Table<int>::Get", 0, "later");

    const std::string html = ReadWholeFile(HtmlPath());
    EXPECT_NE(html.find("<td class=\"file\">a&lt;b.cpp</td>"), std::string::npos);
    EXPECT_NE(html.find("<td class=\"function\">Talon::Table&lt;int&gt;::Get</td>"), std::string::npos);
    EXPECT_NE(html.find(">x &lt; y &amp; &quot;z&quot;</td>"), std::string::npos);
    EXPECT_NE(html.find(">0<span class=\"symbol\">:</span>01<span class=\"symbol\">.</span>23<"),
              std::string::npos);
    EXPECT_NE(html.find(">1<span class=\"symbol\">:</span>01<span class=\"symbol\">.</span>00<"),
              std::string::npos);
    EXPECT_FALSE(fs::exists(TextPath()));
}

TEST_F(Logger, ConfigTokensSetAndClearOutputsFromLeftToRight)
{
    constexpr unsigned kDefault = LogOutputFile | LogOutputStream;
    const struct
    {
        const char* value;
        bool withConsole;
        unsigned expected;
    } cases[] = {
        {"+html -stream", false, LogOutputFile | LogOutputHtml},
        {"+html -stream", true, LogOutputFile | LogOutputHtml | LogOutputConsole},
        {"-file +html", false, LogOutputHtml | LogOutputStream},
        {"-all +debug", true, LogOutputDebug},
        {"+debug -all", false, 0},
        {"+all", false, LogOutputAll},
        {"+ALL html", false, kDefault},
        {"+console", false, kDefault},
        {"-console", true, kDefault},
        {"+html\t", false, kDefault},
        {"  +stdout   -file ", false, LogOutputStream | LogOutputStdout},
        {"+ - +- -+html *debug", false, kDefault},
        {"", false, kDefault},
        {nullptr, false, kDefault},
    };
    for (const auto& c : cases)
    {
        std::shared_ptr<ConsoleImpl> console =
            c.withConsole ? ConsoleImpl::Create(nullptr, [] { return 0u; }) : nullptr;
        ASSERT_EQ(console != nullptr, c.withConsole);
        LoggerImpl& logger = MakeLogger(console);
        logger.ApplyConfig(c.value);
        EXPECT_EQ(logger.GetOutputs(), c.expected)
            << (c.value ? c.value : "(unset)") << " console " << c.withConsole;
    }
}

TEST_F(Logger, StartsWithFileAndStreamAndAddsTheConsoleWhenThereIsOne)
{
    EXPECT_EQ(MakeLogger().GetOutputs(), unsigned(LogOutputFile | LogOutputStream));
    auto console = ConsoleImpl::Create(nullptr, [] { return 0u; });
    ASSERT_NE(console, nullptr);
    EXPECT_EQ(MakeLogger(console).GetOutputs(), unsigned(LogOutputFile | LogOutputStream | LogOutputConsole));
}

TEST_F(Logger, EnablingAndDisablingTouchOnlyTheKnownOutputs)
{
    LoggerImpl& logger = MakeLogger();
    logger.EnableOutputs(0xFFFFFFFFu);
    EXPECT_EQ(logger.GetOutputs(), unsigned(LogOutputAll));
    logger.DisableOutputs(~unsigned(LogOutputAll));
    EXPECT_EQ(logger.GetOutputs(), unsigned(LogOutputAll));
    logger.DisableOutputs(LogOutputHtml | LogOutputDebug | 0x100);
    EXPECT_EQ(logger.GetOutputs(), unsigned(LogOutputAll & ~(LogOutputHtml | LogOutputDebug)));
}

TEST_F(Logger, ListenersHearEveryLineOncePerRegistrationWhateverTheMask)
{
    MakeLogger();
    Only(0);
    auto twice = std::make_shared<RecordingListener>();
    auto once = std::make_shared<RecordingListener>();
    m_logger->AddListener(twice);
    m_logger->AddListener(once);
    m_logger->AddListener(twice);

    Write(kWarning, "C:/src/a\\b\\Widget", 42, "Talon::CWidget::Draw", 5, "%s \x8a", "raw");
    ASSERT_EQ(twice->lines.size(), 2u);
    ASSERT_EQ(once->lines.size(), 1u);
    const HeardLine& heard = once->lines[0];
    EXPECT_EQ(heard.kind, 'w');
    EXPECT_EQ(heard.sourcePath, "C:/src/a\\b\\Widget");
    EXPECT_EQ(heard.line, 42);
    EXPECT_EQ(heard.function, "Talon::CWidget::Draw");
    EXPECT_EQ(heard.level, 5);
    EXPECT_EQ(heard.message, "raw \x8a"); // as formatted, not converted

    m_logger->RemoveListener(twice);
    Write(kInfo, "x.cpp", 1, "f", 0, "after");
    EXPECT_EQ(twice->lines.size(), 2u);
    EXPECT_EQ(once->lines.size(), 2u);
}

TEST_F(Logger, ListenerThatLogsOrLeavesWhileHearingDoesNotDisturbTheLine)
{
    // Logs from inside its first line, and leaves while hearing the second.
    class Reentrant : public ILoggerListener
    {
    public:
        void OnLog(char, const char*, int, const char*, int, const char* message) override
        {
            heard.push_back(message);
            if (heard.size() == 1)
                onFirst();
            if (heard.size() == 2)
                onSecond();
        }
        std::vector<std::string> heard;
        std::function<void()> onFirst;
        std::function<void()> onSecond;
    };

    MakeLogger();
    Only(LogOutputFile | LogOutputStream);
    auto writer = std::make_shared<RecordingWriter>();
    m_logger->AddStream(writer);
    auto listener = std::make_shared<Reentrant>();
    listener->onFirst = [this] { Write(kWarning, "inner.cpp", 2, "inner", 0, "inner line"); };
    listener->onSecond = [this, self = std::weak_ptr<ILoggerListener>(listener)]
    { m_logger->RemoveListener(self.lock()); };
    m_logger->AddListener(listener);

    Write(kInfo, "outer.cpp", 1, "outer", 0, "outer line");
    Write(kInfo, "outer.cpp", 1, "outer", 0, "not heard");

    EXPECT_EQ(listener->heard, (std::vector<std::string>{"outer line", "inner line"}));
    EXPECT_EQ(writer->written, "[  0:00.00]:I:0: outer line\n[  0:00.00]:W:0: inner line\n"
                               "[  0:00.00]:I:0: not heard\n");
    const std::string text = ReadWholeFile(TextPath());
    EXPECT_EQ(CountOf(text, "\r\n"), 3u);
    EXPECT_NE(text.find("[outer.cpp"), std::string::npos);
    EXPECT_NE(text.find("[inner.cpp"), std::string::npos);
}

TEST_F(Logger, AListenerThatLogsEveryLineItHearsCannotRecurseWithoutEnd)
{
    class Echo : public ILoggerListener
    {
    public:
        void OnLog(char, const char*, int, const char*, int, const char* message) override
        {
            heard.push_back(message);
            echo(message);
        }
        std::vector<std::string> heard;
        std::function<void(const char*)> echo;
    };

    MakeLogger();
    Only(LogOutputStream);
    auto writer = std::make_shared<RecordingWriter>();
    m_logger->AddStream(writer);
    auto listener = std::make_shared<Echo>();
    listener->echo = [this](const char* message)
    { Write(kDebug, "echo.cpp", 1, "echo", 0, "echo of %s", message); };
    m_logger->AddListener(listener);

    Write(kInfo, "x.cpp", 1, "f", 0, "once");
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"once", "echo of once"}));
    EXPECT_EQ(writer->written, "[  0:00.00]:I:0: once\n[  0:00.00]:D:0: echo of once\n");
}

TEST_F(Logger, EachLogFileIsTriedOnceAndAMissingFolderStaysSilent)
{
    const fs::path missing = m_folder.Path() / "missing";
    MakeLoggerIn(missing.string() + "/");
    Only(LogOutputFile | LogOutputHtml);
    auto listener = std::make_shared<RecordingListener>();
    m_logger->AddListener(listener);

    Write(kInfo, "x.cpp", 1, "f", 0, "lost");
    fs::create_directories(missing);
    Write(kInfo, "x.cpp", 1, "f", 0, "lost too");

    EXPECT_TRUE(fs::is_empty(missing));
    EXPECT_EQ(listener->lines.size(), 2u); // nothing reported about the files themselves
}

TEST_F(Logger, LogFileNameCanChangeOnlyBeforeAFileIsOpen)
{
    MakeLogger();
    EXPECT_STREQ(m_logger->GetLogFileName(), "log");
    EXPECT_TRUE(m_logger->SetLogFileName(nullptr));
    EXPECT_STREQ(m_logger->GetLogFileName(), "");
    EXPECT_TRUE(m_logger->SetLogFileName("game"));

    Write(kInfo, "x.cpp", 1, "f", 0, "first");
    EXPECT_TRUE(fs::exists(TextPath("game")));
    EXPECT_FALSE(m_logger->SetLogFileName("other"));
    EXPECT_STREQ(m_logger->GetLogFileName(), "game");

    Write(kInfo, "x.cpp", 1, "f", 0, "second");
    EXPECT_EQ(CountOf(ReadWholeFile(TextPath("game")), "\r\n"), 2u);
    EXPECT_FALSE(fs::exists(TextPath("other")));
}

TEST_F(Logger, AnOpenHtmlFileAloneKeepsTheNameToo)
{
    MakeLogger();
    Only(LogOutputHtml);
    Write(kInfo, "x.cpp", 1, "f", 0, "first");
    EXPECT_FALSE(m_logger->SetLogFileName("other"));
    EXPECT_STREQ(m_logger->GetLogFileName(), "log");
}

TEST_F(Logger, PathsLongerThanTheBufferAreCut)
{
    MakeLoggerIn(std::string(300, 'd') + "/");
    auto listener = std::make_shared<RecordingListener>();
    m_logger->AddListener(listener);
    EXPECT_TRUE(m_logger->SetLogFileName(std::string(400, 'n').c_str()));
    Write(kInfo, "x.cpp", 1, "f", 0, "still logged");
    EXPECT_EQ(listener->lines.size(), 1u);
}

TEST_F(Logger, LongMessagesArriveWhole)
{
    MakeLogger();
    Only(LogOutputFile | LogOutputStream);
    auto listener = std::make_shared<RecordingListener>();
    auto writer = std::make_shared<RecordingWriter>();
    m_logger->AddListener(listener);
    m_logger->AddStream(writer);

    for (size_t length :
         {size_t{1023}, size_t{1024}, size_t{1025}, size_t{2048}, size_t{2049}, size_t{10000}})
    {
        const std::string message(length, 'x');
        writer->written.clear();
        Write(kInfo, "x.cpp", 1, "f", 0, "%s", message.c_str());
        EXPECT_EQ(listener->lines.back().message, message) << length;
        EXPECT_EQ(writer->written, "[  0:00.00]:I:0: " + message + "\n") << length;
    }
    const std::string text = ReadWholeFile(TextPath());
    EXPECT_NE(text.find(":0: " + std::string(10000, 'x') + "\r\n"), std::string::npos);

    Write(kInfo, "x.cpp", 1, "f", 0, "%05000d", 42);
    EXPECT_EQ(listener->lines.back().message, std::string(4998, '0') + "42");
}

TEST_F(Logger, MessagesThatAreNotUtf8AreReadAsWindows1250)
{
    MakeLogger();
    Only(LogOutputFile | LogOutputHtml | LogOutputStream);
    auto writer = std::make_shared<RecordingWriter>();
    m_logger->AddStream(writer);

    Write(kInfo, "x.cpp", 1, "f", 0, "%s", "\x8a\x9e\xe8"); // Š ž č in Windows-1250
    Write(kInfo, "x.cpp", 1, "f", 0, "%s", "Žluťoučký kůň");
    // One stray byte makes the whole message Windows-1250: é in UTF-8 then reads as Ă©.
    Write(kInfo, "x.cpp", 1, "f", 0, "%s", "\xC3\xA9\x8a");
    EXPECT_EQ(writer->written,
              "[  0:00.00]:I:0: Šžč\n[  0:00.00]:I:0: Žluťoučký kůň\n[  0:00.00]:I:0: Ă©Š\n");
    const std::string text = ReadWholeFile(TextPath());
    EXPECT_NE(text.find(": Šžč\r\n"), std::string::npos);
    EXPECT_NE(text.find(": Žluťoučký kůň\r\n"), std::string::npos);
    EXPECT_NE(ReadWholeFile(HtmlPath()).find(">&#352;&#382;&#269;</td>"), std::string::npos);
}

TEST_F(Logger, FormatsFromDataFollowTheOriginalRuntime)
{
    MakeLogger();
    Only(0);
    auto listener = std::make_shared<RecordingListener>();
    m_logger->AddListener(listener);

    const char* fromData = "%I64d/%I64u";
    Write(kInfo, "x.cpp", 1, "f", 0, fromData, int64_t{-12345678901}, uint64_t{12345678901});
    EXPECT_EQ(listener->lines.back().message, "-12345678901/12345678901");

    const char* rejected = "before %n after";
    Write(kInfo, "x.cpp", 1, "f", 0, rejected, nullptr);
    EXPECT_EQ(listener->lines.back().message, "");

    Write(kInfo, nullptr, 1, nullptr, 0, nullptr);
    EXPECT_EQ(listener->lines.back().message, "");
    EXPECT_EQ(listener->lines.back().sourcePath, "");
}

TEST_F(Logger, StandardOutputGetsTheBodyOnItsOwnLine)
{
    MakeLogger();
    Only(LogOutputStdout);
    testing::internal::CaptureStdout();
    m_now = kStartTick + 83450;
    WriteWidgetError();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string(kWidgetBody) + "\n");
}

TEST_F(Logger, DebuggerOutputGetsTheWholeLineOnStandardError)
{
    MakeLogger();
    Only(LogOutputDebug);
    testing::internal::CaptureStderr();
    m_now = kStartTick + 83450;
    WriteWidgetError();
    Write(kInfo, "x.cpp", 1, "f", 0, "%s", "grin \xF0\x9F\x98\x80");
    Write(kInfo, "x.cpp", 1, "f", 0, "%s", "\x8a");
    const std::string expectedPrefix =
        "[x.cpp                              ][   1][f                                            ]";
    EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string(kWidgetPrefix) + kWidgetBody + "\n" +
                                                          expectedPrefix +
                                                          "[  1:23.45]:I:0: grin \xF0\x9F\x98\x80\n" +
                                                          expectedPrefix + "[  1:23.45]:I:0: \xC5\xA0\n");
}

TEST_F(Logger, ConsoleGetsTheMessageAsFormatted)
{
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    std::atomic<uint32_t> consoleNow{500};
    auto console = ConsoleImpl::Create(out, [&consoleNow] { return consoleNow.load(); });
    ASSERT_NE(console, nullptr);
    console->SetVisible(true);
    MakeLogger(console);
    Only(LogOutputConsole);

    consoleNow = 500 + 83450;
    Write(kError, "x.cpp", 1, "f", 2, "%s", "boom \x8a");
    console.reset();
    m_logger.reset(); // the last holder: the console shows what is queued and ends

    const std::string printed = Testing::ReadFromStart(out);
    std::fclose(out);
    EXPECT_NE(printed.find("\x1b[38;2;255;112;77mboom Š"), std::string::npos) << printed;
    EXPECT_NE(printed.find("1\x1b[38;2;192;192;192m:"), std::string::npos) << printed;
}

TEST_F(Logger, AnOutputSwitchedOffAndOnContinuesTheSameFile)
{
    MakeLogger();
    Write(kInfo, "x.cpp", 1, "f", 0, "one");
    m_logger->DisableOutputs(LogOutputFile);
    Write(kInfo, "x.cpp", 1, "f", 0, "skipped");
    m_logger->EnableOutputs(LogOutputFile);
    Write(kInfo, "x.cpp", 1, "f", 0, "two");
    const std::string text = ReadWholeFile(TextPath());
    EXPECT_EQ(CountOf(text, kBom), 1u);
    EXPECT_EQ(CountOf(text, "\r\n"), 2u);
    EXPECT_EQ(text.find("skipped"), std::string::npos);
}

TEST_F(Logger, LinesFromManyThreadsNeverInterleaveAndKeepOneOrderInEveryOutput)
{
    constexpr int kThreads = 4;
    constexpr int kLinesEach = 200;
    MakeLogger();
    Only(LogOutputFile | LogOutputStream);
    auto writer = std::make_shared<RecordingWriter>();
    auto listener = std::make_shared<RecordingListener>();
    m_logger->AddStream(writer);
    m_logger->AddListener(listener);

    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back(
            [this, t]
            {
                for (int i = 0; i < kLinesEach; ++i)
                    Write(kInfo, "thread.cpp", t, "worker", 0, "thread %d line %d %s", t, i,
                          std::string(100, 'a' + t).c_str());
            });
    }
    for (std::thread& thread : threads)
        thread.join();

    std::string fromFile;
    std::istringstream text(ReadWholeFile(TextPath()).substr(3));
    for (std::string line; std::getline(text, line);)
    {
        ASSERT_EQ(line.back(), '\r');
        fromFile += line.substr(line.find("[  0:00.00]"));
        fromFile.back() = '\n';
    }
    EXPECT_EQ(fromFile, writer->written);

    std::string fromListener;
    for (const HeardLine& heard : listener->lines)
        fromListener += "[  0:00.00]:I:0: " + heard.message + "\n";
    EXPECT_EQ(fromListener, writer->written);
    EXPECT_EQ(listener->lines.size(), size_t{kThreads * kLinesEach});
}

// The front ends reach the process logger.

TEST(LogFrontEnds, PassTheirKindLevelAndMessageToTheLogger)
{
    Talon::Testing::LogCapture log;
    TL_LOG_ERROR(0, "error %d", 1);
    TL_LOG_WARNING(1, "warning %s", "two");
    TL_LOG_INFO(2, "info");
    TL_LOG_DEBUG(3, "debug");
    TL_LOG_ASSERT(1 + 1 == 3, 4, "assert %" PRId64, int64_t{5});
    TL_LOG_ERROR_AS("Base64Decode", 0, "fixed");

    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 6u);
    const char kinds[] = {'e', 'w', 'm', 't', 'a', 'e'};
    const char* messages[] = {"error 1", "warning two", "info", "debug", "assert 5", "fixed"};
    for (size_t i = 0; i < lines.size(); ++i)
    {
        EXPECT_EQ(lines[i].kind, kinds[i]);
        EXPECT_EQ(lines[i].message, messages[i]);
    }
    EXPECT_EQ(lines[2].level, 2);
    EXPECT_EQ(lines[0].function,
              "Talon::LogFrontEnds_PassTheirKindLevelAndMessageToTheLogger_Test::TestBody");
    EXPECT_EQ(lines[5].function, "Base64Decode");
}

TEST(LogFrontEnds, AssertWithATrueConditionWritesNothingAnywhere)
{
    Talon::Testing::LogCapture log;
    auto writer = std::make_shared<RecordingWriter>();
    AddLogStream(writer);
    LogAssert(true, __FILE__, __LINE__, "f", 0, "never %s", "shown");
    TL_LOG_ASSERT(true, 0, "never");
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(writer->written, "");

    LogAssert(false, __FILE__, __LINE__, "f", 0, "shown");
    RemoveLogStream(writer);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].kind, 'a');
    EXPECT_NE(writer->written.find(":#:0: shown\n"), std::string::npos);
}

TEST(LogFrontEnds, ReachTheOutputsStreamsAndConsoleOfTheProcessLogger)
{
    const unsigned before = GetLogOutputs();
    DisableLogOutputs(LogOutputAll);
    EXPECT_EQ(GetLogOutputs(), 0u);
    EnableLogOutputs(LogOutputStream);
    auto writer = std::make_shared<RecordingWriter>();
    AddLogStream(writer);
    TL_LOG_INFO(0, "to the stream");
    RemoveLogStream(writer);
    TL_LOG_INFO(0, "not to the stream");
    DisableLogOutputs(LogOutputAll);
    EnableLogOutputs(before);
    EXPECT_EQ(GetLogOutputs(), before);
    EXPECT_EQ(CountOf(writer->written, "\n"), 1u);
    EXPECT_NE(writer->written.find(":I:0: to the stream\n"), std::string::npos);

    ASSERT_TRUE(HasConsoleWindow());
    EXPECT_NE(before & LogOutputConsole, 0u);
    EXPECT_FALSE(IsConsoleWindowVisible());
    ShowConsoleWindow(true);
    EXPECT_TRUE(IsConsoleWindowVisible());
    ShowConsoleWindow(false);
    EXPECT_FALSE(IsConsoleWindowVisible());
    EXPECT_EQ(ConsoleImpl::GetInstance(), LoggerImpl::GetInstance()->GetConsole());
}

} // namespace
} // namespace Talon
