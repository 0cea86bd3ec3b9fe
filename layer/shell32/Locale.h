// Stands in for kernel32's GetUserDefaultUILanguage and GetLocaleInfoA (ISO 639 language and
// ISO 3166 country names): the user's message language from the locale environment, the first
// non-empty of LC_ALL, LC_MESSAGES and LANG, as in "pt_BR.UTF-8@euro".
// Limits: the variables are read, never setlocale; the C and POSIX locales name no language.
// Configuration: LC_ALL, LC_MESSAGES, LANG. Dependencies: the C library (getenv).
#pragma once

#include <string>

namespace Talon::Layer::Shell32
{

struct LocaleName
{
    std::string language; ///< "pt"; empty when the locale names none
    std::string country;  ///< "BR"; empty when the locale names none
};

LocaleName GetUserLocale();

/// Splits one locale name ("pt_BR.UTF-8@euro") into its language and country.
LocaleName ParseLocaleName(const std::string& name);

} // namespace Talon::Layer::Shell32
