#pragma once
#include "Console/os/OSTypes.h"

// The console's language on a PC: what the player asked for on the command line, else the
// user's locale, as the console's own settings would hold it.

// The console's language (SC_LANG_...) of a language code or a locale: "en", "de", "fr", "es",
// "it", or one of them with a territory, code set or modifier ("de_AT.UTF-8", "fr_FR@euro");
// false for anything else ("C", "POSIX", "nl", "german").
bool HostLanguageOfName(const char* name, u8& language);

// The locale's language as POSIX chooses it: the first of LC_ALL, LC_MESSAGES and LANG that
// is set and not empty; English when that names none of the game's languages.
u8 HostLanguageOfLocale(const char* lcAll, const char* lcMessages, const char* lang);

// The same from this process's environment.
u8 HostLanguageOfLocale();
