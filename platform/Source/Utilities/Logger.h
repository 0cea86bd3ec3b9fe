#pragma once

#include "platform/Source/Threads/CriticalSection.h"
#include "platform/Source/Utilities/LogText.h"

#include <atomic>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Talon
{

class ConsoleImpl;
class ILoggerListener;
class IStreamWriter;

/// The process-wide logger behind the front ends of Log.h. It turns each call into one line and
/// writes it to the outputs of its mask: the UTF-8 text file, the HTML file, the debugger, the
/// stream writers, the console and standard output; registered listeners get every line.
/// Formatting happens before the lock; every output of one line is written under it, so all
/// outputs see the lines in the same order and never interleaved.
class LoggerImpl
{
public:
    using TickSource = std::function<uint32_t()>;

    /// What a logger is made from. The process logger uses the defaults and the process console;
    /// tests make their own with a clock, a folder and a stamp they control.
    struct Setup
    {
        /// Milliseconds of a 32-bit clock; Util::GetTickMs when empty.
        TickSource tickSource;
        /// Where the log files go, with its trailing '/'; not created by the logger.
        std::string directory = "out/";
        /// The files' time stamp; the local time of creation as "%Y%m%d_%H%M" when empty.
        std::string startStamp;
        /// Null when there is no console window.
        std::shared_ptr<ConsoleImpl> console;
    };

    /// The process logger, made (and TL_LOG_CONFIG applied) by the first call and released at
    /// process exit; null after that, and for a call made while it is being made.
    static LoggerImpl* GetInstance();

    explicit LoggerImpl(Setup setup);
    /// Closes both files and lets go of the console, the stream writers and the listeners.
    ~LoggerImpl();
    LoggerImpl(const LoggerImpl&) = delete;
    LoggerImpl& operator=(const LoggerImpl&) = delete;

    /// Formats and writes one line; `kind` is a LogKind number.
    void Log(const char* sourcePath, int line, const char* function, int kind, int level, const char* format,
             va_list args);

    /// Applies the environment variable TL_LOG_CONFIG when it is set.
    void ApplyConfig();
    /// Applies space-separated "+name" / "-name" tokens from left to right; anything else is skipped.
    void ApplyConfig(const char* value);

    /// Only the bits within LogOutputAll count.
    void EnableOutputs(unsigned mask);
    void DisableOutputs(unsigned mask);
    unsigned GetOutputs() const;

    /// False, changing nothing, once either log file is open; null counts as "".
    bool SetLogFileName(const char* name);
    const char* GetLogFileName() const;

    void AddStream(const std::shared_ptr<IStreamWriter>& writer);
    /// Removes every entry holding that writer.
    void RemoveStream(const std::shared_ptr<IStreamWriter>& writer);
    void AddListener(const std::shared_ptr<ILoggerListener>& listener);
    /// Removes every entry holding that listener.
    void RemoveListener(const std::shared_ptr<ILoggerListener>& listener);

    const std::shared_ptr<ConsoleImpl>& GetConsole() const { return m_console; }

private:
    static constexpr size_t kPathSize = 260;
    static constexpr size_t kStampSize = 16;

    void WriteLine(const char* sourcePath, int line, const char* function, int kind, int level,
                   const char* message);
    void WriteTextFile(const std::string& text);
    void WriteHtmlRow(const char* fileName, int line, const char* function, int kind, int level,
                      const char* message, const LogTime& time);

    std::vector<std::shared_ptr<IStreamWriter>> m_streams;
    std::vector<std::shared_ptr<ILoggerListener>> m_listeners;
    std::shared_ptr<ConsoleImpl> m_console;
    std::string m_fileName;
    char m_directory[kPathSize] = {};
    char m_startStamp[kStampSize] = {};
    char m_textPath[kPathSize] = {};
    char m_htmlPath[kPathSize] = {};
    CriticalSection m_lock;
    std::atomic<unsigned> m_outputs{0};
    std::string m_line;
    std::FILE* m_textFile = nullptr;
    std::FILE* m_htmlFile = nullptr;
    uint32_t m_startTime = 0;

    TickSource m_tickSource;
    // Each file is tried once: a folder that is missing keeps its output silent from then on.
    bool m_mayOpenTextFile = true;
    bool m_mayOpenHtmlFile = true;
    // Lines logged from inside an output (a listener, a conversion that reports) nest here.
    int m_depth = 0;
};

} // namespace Talon
