#include "platform/Source/Utilities/Log.h"

#include "platform/Source/Utilities/Console.h"
#include "platform/Source/Utilities/Logger.h"

#include <cstdarg>

namespace Talon
{

namespace
{

void LogOfKind(LogKind kind, const char* sourcePath, int line, const char* function, int level,
               const char* format, va_list args)
{
    LoggerImpl* logger = LoggerImpl::GetInstance();
    if (logger == nullptr)
        return;
    logger->Log(sourcePath, line, function, static_cast<int>(kind), level, format, args);
}

} // namespace

void LogError(const char* sourcePath, int line, const char* function, int level, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    LogOfKind(LogKind::Error, sourcePath, line, function, level, format, args);
    va_end(args);
}

void LogWarning(const char* sourcePath, int line, const char* function, int level, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    LogOfKind(LogKind::Warning, sourcePath, line, function, level, format, args);
    va_end(args);
}

void LogInfo(const char* sourcePath, int line, const char* function, int level, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    LogOfKind(LogKind::Info, sourcePath, line, function, level, format, args);
    va_end(args);
}

void LogDebug(const char* sourcePath, int line, const char* function, int level, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    LogOfKind(LogKind::Debug, sourcePath, line, function, level, format, args);
    va_end(args);
}

void LogAssert(bool condition, const char* sourcePath, int line, const char* function, int level,
               const char* format, ...)
{
    if (condition)
        return;
    va_list args;
    va_start(args, format);
    LogOfKind(LogKind::Assertion, sourcePath, line, function, level, format, args);
    va_end(args);
}

void EnableLogOutputs(unsigned mask)
{
    if (LoggerImpl* logger = LoggerImpl::GetInstance())
        logger->EnableOutputs(mask);
}

void DisableLogOutputs(unsigned mask)
{
    if (LoggerImpl* logger = LoggerImpl::GetInstance())
        logger->DisableOutputs(mask);
}

unsigned GetLogOutputs()
{
    LoggerImpl* logger = LoggerImpl::GetInstance();
    return logger != nullptr ? logger->GetOutputs() : 0;
}

bool SetLogFileName(const char* name)
{
    LoggerImpl* logger = LoggerImpl::GetInstance();
    return logger != nullptr && logger->SetLogFileName(name);
}

const char* GetLogFileName()
{
    LoggerImpl* logger = LoggerImpl::GetInstance();
    return logger != nullptr ? logger->GetLogFileName() : "";
}

void AddLogStream(const std::shared_ptr<IStreamWriter>& writer)
{
    if (LoggerImpl* logger = LoggerImpl::GetInstance())
        logger->AddStream(writer);
}

void RemoveLogStream(const std::shared_ptr<IStreamWriter>& writer)
{
    if (LoggerImpl* logger = LoggerImpl::GetInstance())
        logger->RemoveStream(writer);
}

void AddLoggerListener(const std::shared_ptr<ILoggerListener>& listener)
{
    if (LoggerImpl* logger = LoggerImpl::GetInstance())
        logger->AddListener(listener);
}

void RemoveLoggerListener(const std::shared_ptr<ILoggerListener>& listener)
{
    if (LoggerImpl* logger = LoggerImpl::GetInstance())
        logger->RemoveListener(listener);
}

bool HasConsoleWindow()
{
    LoggerImpl* logger = LoggerImpl::GetInstance();
    return logger != nullptr && logger->GetConsole() != nullptr;
}

void ShowConsoleWindow(bool visible)
{
    LoggerImpl* logger = LoggerImpl::GetInstance();
    if (logger != nullptr && logger->GetConsole())
        logger->GetConsole()->SetVisible(visible);
}

bool IsConsoleWindowVisible()
{
    LoggerImpl* logger = LoggerImpl::GetInstance();
    return logger != nullptr && logger->GetConsole() && logger->GetConsole()->IsVisible();
}

} // namespace Talon
