/*
 * Checks the two lookups that turn the host's language settings into a console language code.
 * HostLanguageOfName reads a language code or locale name and reports whether it names one of the
 * game's languages. HostLanguageOfLocale chooses the locale from LC_ALL, LC_MESSAGES and LANG and
 * falls back to English.
 */
#include "Console/sc/SC.h"
#include "Library/Platform/wii/HostLanguage.h"

#include <gtest/gtest.h>

namespace {

TEST(HostLanguage, ALanguageCodeOrALocaleNamesOneOfTheGamesLanguages) {
    struct Case {
        const char* name;
        bool known;
        u8 language;
    };
    // Only the two-letter language part counts, in either letter case. A territory after "_" or
    // "-", a codeset after "." and a modifier after "@" are ignored. Three-letter codes, full
    // names, "C", "POSIX", empty names and null names are refused, and the output stays 0.
    const Case cases[] = {
        {"en", true, SC_LANG_ENGLISH},       {"de", true, SC_LANG_GERMAN},
        {"FR", true, SC_LANG_FRENCH},        {"es_MX", true, SC_LANG_SPANISH},
        {"it_IT.UTF-8", true, SC_LANG_ITALIAN}, {"de_AT@euro", true, SC_LANG_GERMAN},
        {"fr.UTF-8", true, SC_LANG_FRENCH},  {"en-GB", true, SC_LANG_ENGLISH},
        {"nl_NL.UTF-8", false, 0},           {"C", false, 0},
        {"C.UTF-8", false, 0},               {"POSIX", false, 0},
        {"german", false, 0},                {"deu", false, 0},
        {"", false, 0},                      {nullptr, false, 0},
    };
    for (const Case& c : cases) {
        u8 language = 0;
        EXPECT_EQ(HostLanguageOfName(c.name, language), c.known) << (c.name != nullptr ? c.name : "(null)");
        EXPECT_EQ(language, c.language) << (c.name != nullptr ? c.name : "(null)");
    }
}

// As POSIX chooses a category's locale: LC_ALL over LC_MESSAGES over LANG, an empty one as unset.
TEST(HostLanguage, TheLocaleIsTakenFromTheFirstVariableSet) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        u8 language;
    };
    // The first non-empty variable decides. "C" in LC_ALL gives English even though LANG names
    // German, and an unknown or missing locale also gives English.
    const Case cases[] = {
        {nullptr, nullptr, "fr_FR.UTF-8", SC_LANG_FRENCH},
        {nullptr, "it_IT.UTF-8", "fr_FR.UTF-8", SC_LANG_ITALIAN},
        {"es_ES.UTF-8", "it_IT.UTF-8", "fr_FR.UTF-8", SC_LANG_SPANISH},
        {"", "", "de_DE.UTF-8", SC_LANG_GERMAN},
        {"C", nullptr, "de_DE.UTF-8", SC_LANG_ENGLISH},
        {nullptr, nullptr, "nl_NL.UTF-8", SC_LANG_ENGLISH},
        {nullptr, nullptr, nullptr, SC_LANG_ENGLISH},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HostLanguageOfLocale(c.lcAll, c.lcMessages, c.lang), c.language)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " " << (c.lang ? c.lang : "-");
    }
}

}  // namespace
