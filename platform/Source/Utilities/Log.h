#pragma once

#include "platform/Source/Utilities/FunctionName.h"

#include <memory>

namespace Talon
{

class IStreamWriter;

/// Kinds of log line; the numbers are what the front ends pass to the logger.
enum class LogKind : int
{
    Error = 0,
    Warning = 1,
    Info = 2,
    Debug = 3,
    Assertion = 4,
};

/// Output bits of the logger; the names are the tokens of TL_LOG_CONFIG.
enum LogOutput : unsigned
{
    LogOutputFile = 1,
    LogOutputHtml = 2,
    LogOutputDebug = 4,
    LogOutputStream = 8,
    LogOutputConsole = 16,
    LogOutputStdout = 32,
    LogOutputAll = 63,
};

/// Receives every logged line, whatever the output mask says.
class ILoggerListener
{
public:
    virtual ~ILoggerListener() = default;
    /// @param kind the listener letter: 'e', 'w', 'm', 't' or 'a'.
    virtual void OnLog(char kind, const char* sourcePath, int line, const char* function, int level,
                       const char* message) = 0;
};

// The logger's front ends. Every one does nothing (and answers zero, false or "") when no
// logger can be had. The source path is the caller's __FILE__, the function its qualified name.
void LogError(const char* sourcePath, int line, const char* function, int level, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
void LogWarning(const char* sourcePath, int line, const char* function, int level, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
void LogInfo(const char* sourcePath, int line, const char* function, int level, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
void LogDebug(const char* sourcePath, int line, const char* function, int level, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
/// Logs only when the condition is false; a true condition does not even format the message.
void LogAssert(bool condition, const char* sourcePath, int line, const char* function, int level,
               const char* format, ...) __attribute__((format(printf, 6, 7)));

void EnableLogOutputs(unsigned mask);
void DisableLogOutputs(unsigned mask);
unsigned GetLogOutputs();
/// False, changing nothing, once either log file is open.
bool SetLogFileName(const char* name);
const char* GetLogFileName();
void AddLogStream(const std::shared_ptr<IStreamWriter>& writer);
void RemoveLogStream(const std::shared_ptr<IStreamWriter>& writer);
void AddLoggerListener(const std::shared_ptr<ILoggerListener>& listener);
void RemoveLoggerListener(const std::shared_ptr<ILoggerListener>& listener);
bool HasConsoleWindow();
void ShowConsoleWindow(bool visible);
bool IsConsoleWindowVisible();

} // namespace Talon

// Call-site macros: they supply the source position and the qualified function name.
#define TL_LOG_ERROR(level, ...) ::Talon::LogError(__FILE__, __LINE__, TL_FUNCTION_NAME, (level), __VA_ARGS__)
#define TL_LOG_WARNING(level, ...)                                                                           \
    ::Talon::LogWarning(__FILE__, __LINE__, TL_FUNCTION_NAME, (level), __VA_ARGS__)
#define TL_LOG_INFO(level, ...) ::Talon::LogInfo(__FILE__, __LINE__, TL_FUNCTION_NAME, (level), __VA_ARGS__)
#define TL_LOG_DEBUG(level, ...) ::Talon::LogDebug(__FILE__, __LINE__, TL_FUNCTION_NAME, (level), __VA_ARGS__)
#define TL_LOG_ASSERT(condition, level, ...)                                                                 \
    do                                                                                                       \
    {                                                                                                        \
        if (!(condition))                                                                                    \
            ::Talon::LogAssert(false, __FILE__, __LINE__, TL_FUNCTION_NAME, (level), __VA_ARGS__);           \
    } while (0)

// For the few messages whose function text is fixed by the data that reads it.
#define TL_LOG_ERROR_AS(function, level, ...)                                                                \
    ::Talon::LogError(__FILE__, __LINE__, (function), (level), __VA_ARGS__)
