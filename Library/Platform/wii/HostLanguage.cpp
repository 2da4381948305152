/*
 * Maps a language code or locale name to an SC_LANG value by its first two letters. Case is
 * ignored, and the match holds only at the end of the name or before a separator. The environment
 * version picks the variable the way POSIX does and falls back to English.
 */
#include "Library/Platform/wii/HostLanguage.h"

#include "Console/sc/SC.h"

#include <cctype>
#include <cstdlib>

namespace {

struct LanguageCode {
    char code[3];
    u8 language;
};

constexpr LanguageCode LANGUAGE_CODES[] = {
    {"en", SC_LANG_ENGLISH}, {"de", SC_LANG_GERMAN},  {"fr", SC_LANG_FRENCH},
    {"es", SC_LANG_SPANISH}, {"it", SC_LANG_ITALIAN},
};

bool IsSet(const char* value) {
    return value != nullptr && value[0] != '\0';
}

}  // namespace

bool HostLanguageOfName(const char* name, u8& language) {
    // Checking name[1] first keeps the read of name[2] inside a one-letter string.
    if (!IsSet(name) || name[1] == '\0') {
        return false;
    }
    // A locale goes on after its language with its territory, code set or modifier.
    const char after = name[2];
    // For example, "de_AT" passes, while "german" fails on 'r'.
    if (after != '\0' && after != '_' && after != '.' && after != '@' && after != '-') {
        return false;
    }
    // tolower needs a value representable as unsigned char, so the char is cast first.
    const char first = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    const char second = static_cast<char>(std::tolower(static_cast<unsigned char>(name[1])));
    for (const LanguageCode& code : LANGUAGE_CODES) {
        if (first == code.code[0] && second == code.code[1]) {
            language = code.language;
            return true;
        }
    }
    return false;
}

u8 HostLanguageOfLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    // An empty LC_ALL counts as unset, so LC_MESSAGES or LANG decides.
    const char* const locale = IsSet(lcAll) ? lcAll : IsSet(lcMessages) ? lcMessages : lang;
    u8 language = SC_LANG_ENGLISH;
    return HostLanguageOfName(locale, language) ? language : SC_LANG_ENGLISH;
}

u8 HostLanguageOfLocale() {
    return HostLanguageOfLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}
