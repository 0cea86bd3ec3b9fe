// The user interface language stand-in over the locale environment; Locale.h gives its limits.
#include "layer/shell32/Locale.h"

#include <cstdlib>

namespace Talon::Layer::Shell32
{

namespace
{

// POSIX precedence: LC_ALL overrides LC_MESSAGES, which overrides LANG.
std::string GetMessagesLocale()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* value = std::getenv(name);
        if (value != nullptr && value[0] != '\0')
            return value;
    }
    return {};
}

} // namespace

LocaleName ParseLocaleName(const std::string& name)
{
    LocaleName result;
    const size_t languageEnd = name.find_first_of("_.@");
    const std::string language = name.substr(0, languageEnd);
    if (language.empty() || language == "C" || language == "POSIX")
        return result;
    result.language = language;
    if (languageEnd == std::string::npos || name[languageEnd] != '_')
        return result;
    const size_t countryEnd = name.find_first_of(".@", languageEnd + 1);
    result.country = name.substr(
        languageEnd + 1, countryEnd == std::string::npos ? std::string::npos : countryEnd - languageEnd - 1);
    return result;
}

LocaleName GetUserLocale()
{
    return ParseLocaleName(GetMessagesLocale());
}

} // namespace Talon::Layer::Shell32
