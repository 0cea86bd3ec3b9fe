#include "platform/Source/Utilities/LogText.h"

#include "platform/Source/Utilities/StringUtils.h"

#include <iterator>

namespace Talon
{

LogTime SplitLogTime(uint32_t elapsedMs)
{
    return {static_cast<int32_t>(elapsedMs / 60000), static_cast<int32_t>(elapsedMs / 1000 % 60),
            static_cast<int32_t>(elapsedMs / 10 % 100)};
}

const char* LogKindLetter(int kind)
{
    // Indexed by the kind number: error, warning, info, debug, assertion.
    static constexpr const char* kLetters[] = {"E", "W", "I", "D", "#"};
    if (kind < 0 || kind >= static_cast<int>(std::size(kLetters)))
        return " ";
    return kLetters[kind];
}

std::string LogMessageAsUtf8(const char* message, size_t length)
{
    if (Util::IsValidUtf8(message, length))
        return std::string(message, length);
    return Util::Cp1250ToUtf8(message, length);
}

} // namespace Talon
