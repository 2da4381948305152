/*
 * Holds the bobsled tutorial's page texts in five languages and writes its two tutorial screens,
 * one for the remote and one for the balance board. Texts maps a language index to text ids. Both
 * tutorials share the title, the push page and the line page, and differ only in the middle page:
 * tilt for the remote, lean for the board. Write builds each screen's menu XML from its own first
 * page id and writes the two screens in turn.
 */
#include "Tools/SampleDisc/SampleBobsledTutorial.h"

#include "Tools/SampleDisc/SampleMenuXml.h"
#include "Tools/SampleDisc/SampleResultMenus.h"

#include <algorithm>

namespace {

// One language's texts: the title and four page bodies. Push and line go on both tutorials, tilt
// only on the remote's and lean only on the board's.
struct BobsledTutorialLanguage {
    const char* title;
    const char* push;
    const char* tilt;
    const char* lean;
    const char* line;
};

// Rows run English, German, French, Spanish, Italian and are indexed by the language number Texts
// takes. Literals are split right after a hex escape so that the letters after it are not read as
// more hex digits.
const BobsledTutorialLanguage BOBSLED_TUTORIAL_LANGUAGES[] = {
    {"How to ride the bobsled",
     "Press A while the countdown runs from two to one for a power start: the crew pushes off at top speed.",
     "Tilt the remote left or right to steer: in the curves the sled climbs the walls of the ice channel.",
     "Lean left or right on the Balance Board to steer: in the curves the sled climbs the walls of the ice channel.",
     "Keep to the glowing line: it is the fastest way down. Off it the sled slows down; over the top of a wall it "
     "crashes."},
    {"So f\xE4hrst du Bob",
     "Dr\xFC" "cke A, w\xE4hrend der Countdown von zwei auf eins l\xE4uft, f\xFC" "r einen Power-Start: Das Team "
     "st\xF6\xDFt mit voller Geschwindigkeit ab.",
     "Neige die Fernbedienung nach links oder rechts, um zu lenken: In den Kurven klettert der Bob die W\xE4nde des "
     "Eiskanals hinauf.",
     "Verlagere dein Gewicht auf dem Balance Board nach links oder rechts, um zu lenken: In den Kurven klettert der "
     "Bob die W\xE4nde des Eiskanals hinauf.",
     "Bleib auf der leuchtenden Linie, sie ist der schnellste Weg ins Tal. Abseits davon wird der Bob langsamer, "
     "\xFC" "ber den Rand einer Wand st\xFCrzt er."},
    {"Comment piloter le bobsleigh",
     "Appuie sur A quand le compte \xE0 rebours passe de deux \xE0 un pour un d\xE9part canon : l'\xE9quipe "
     "s'\xE9lance \xE0 pleine vitesse.",
     "Incline la t\xE9l\xE9" "commande \xE0 gauche ou \xE0 droite pour diriger : dans les virages, le bob monte sur "
     "les murs du chenal de glace.",
     "Penche-toi \xE0 gauche ou \xE0 droite sur la Balance Board pour diriger : dans les virages, le bob monte sur "
     "les murs du chenal de glace.",
     "Reste sur la ligne lumineuse : c'est le chemin le plus rapide. En dehors, le bob ralentit ; par-dessus un mur, "
     "il se renverse."},
    {"C\xF3mo pilotar el bobsleigh",
     "Pulsa A mientras la cuenta atr\xE1s pasa de dos a uno para una salida potente: el equipo empuja a toda "
     "velocidad.",
     "Inclina el mando a la izquierda o a la derecha para dirigir: en las curvas, el trineo sube por las paredes del "
     "canal de hielo.",
     "Incl\xEDnate a la izquierda o a la derecha sobre la Balance Board para dirigir: en las curvas, el trineo sube "
     "por las paredes del canal de hielo.",
     "Sigue la l\xEDnea luminosa: es el camino m\xE1s r\xE1pido. Fuera de ella el trineo frena; si pasa por encima de "
     "una pared, vuelca."},
    {"Come guidare il bob",
     "Premi A mentre il conto alla rovescia passa da due a uno per una partenza potente: l'equipaggio spinge alla "
     "massima velocit\xE0.",
     "Inclina il telecomando a sinistra o a destra per sterzare: nelle curve il bob sale sulle pareti del canale di "
     "ghiaccio.",
     "Spostati a sinistra o a destra sulla Balance Board per sterzare: nelle curve il bob sale sulle pareti del "
     "canale di ghiaccio.",
     "Resta sulla linea luminosa: \xE8 la via pi\xF9 veloce. Fuori da essa il bob rallenta; oltre il bordo di una "
     "parete si ribalta."},
};

}  // namespace

std::vector<std::pair<int, std::string>> SampleBobsledTutorial::Texts(int language) {
    // Out-of-range languages are clamped, not defaulted: -1 gives the English row and 7 the
    // Italian one.
    const BobsledTutorialLanguage& l = BOBSLED_TUTORIAL_LANGUAGES[std::clamp(language, 0, 4)];
    // The title id comes first, then three consecutive pages from each first id: the remote's take
    // 96051 to 96053 and the board's 96054 to 96056, so the two ranges meet without overlapping.
    return {{TITLE, l.title},
            {REMOTE_PAGE_FIRST, l.push},
            {REMOTE_PAGE_FIRST + 1, l.tilt},
            {REMOTE_PAGE_FIRST + 2, l.line},
            {BOARD_PAGE_FIRST, l.push},
            {BOARD_PAGE_FIRST + 1, l.lean},
            {BOARD_PAGE_FIRST + 2, l.line}};
}

// The && stops after a failed remote screen, which leaves the board screen unwritten and error as
// the first call set it.
bool SampleBobsledTutorial::Write(const std::filesystem::path& root, std::string& error) {
    return SampleMenuXml::WriteScreen(root, REMOTE_MENU,
                                      SampleResultMenus::TutorialMenuXml(REMOTE_MENU, TITLE, REMOTE_PAGE_FIRST, PAGES),
                                      error) &&
           SampleMenuXml::WriteScreen(root, BOARD_MENU,
                                      SampleResultMenus::TutorialMenuXml(BOARD_MENU, TITLE, BOARD_PAGE_FIRST, PAGES),
                                      error);
}
