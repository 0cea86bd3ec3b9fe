#include "layer/shell32/Locale.h"

#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

namespace Talon::Layer::Shell32
{
namespace
{

struct LocaleCase
{
    const char* name;
    const char* language;
    const char* country;
};

TEST(Locale, NamesSplitIntoLanguageAndCountry)
{
    const LocaleCase cases[] = {
        {"pt_BR.UTF-8", "pt", "BR"},
        {"de_DE@euro", "de", "DE"},
        {"sr_RS.UTF-8@latin", "sr", "RS"},
        {"zh_TW", "zh", "TW"},
        {"fr", "fr", ""},
        {"en.UTF-8", "en", ""},
        {"C", "", ""},
        {"C.UTF-8", "", ""},
        {"POSIX", "", ""},
        {"", "", ""},
        {"_US", "", ""},
        {"ca_ES@valencia", "ca", "ES"},
    };
    for (const LocaleCase& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        const LocaleName locale = ParseLocaleName(entry.name);
        EXPECT_EQ(locale.language, entry.language);
        EXPECT_EQ(locale.country, entry.country);
    }
}

TEST(Locale, MessagesLocaleFollowsPosixPrecedence)
{
    ::Talon::Testing::ScopedEnvironment environment;
    environment.Set("LANG", "de_DE.UTF-8");
    environment.Set("LC_MESSAGES", "fr_CA.UTF-8");
    environment.Set("LC_ALL", "it_IT.UTF-8");
    EXPECT_EQ(GetUserLocale().language, "it");

    environment.Set("LC_ALL", "");
    EXPECT_EQ(GetUserLocale().country, "CA");

    environment.Clear("LC_MESSAGES");
    EXPECT_EQ(GetUserLocale().language, "de");

    environment.Clear("LANG");
    EXPECT_EQ(GetUserLocale().language, "");
}

} // namespace
} // namespace Talon::Layer::Shell32
