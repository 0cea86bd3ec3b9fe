#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Talon
{

/// The time field of a log line: minutes (unbounded), seconds and hundredths since a start.
struct LogTime
{
    int32_t minutes = 0;
    int32_t seconds = 0;
    int32_t hundredths = 0;
};

/// Splits milliseconds since the start into the time field the log files and the console show.
LogTime SplitLogTime(uint32_t elapsedMs);

/// The letter a log line shows for a LogKind number ("E", "W", "I", "D", "#"; " " for others).
const char* LogKindLetter(int kind);

/// A message as the log outputs show it: engine text is UTF-8 and is kept as it is; a message
/// that is not UTF-8 is taken as the Windows-1250 text it once was.
std::string LogMessageAsUtf8(const char* message, size_t length);

} // namespace Talon
