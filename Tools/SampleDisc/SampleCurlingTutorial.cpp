/*
 * Holds curling's tutorial text in five languages and writes its menu screen. Texts maps the title
 * id and three page ids, PAGE_FIRST and the two after it, to one language's strings, and Write
 * builds the tutorial menu from the same ids through SampleResultMenus and writes it with
 * SampleMenuXml. The strings are single bytes, with accented letters as hex escapes.
 */
#include "Tools/SampleDisc/SampleCurlingTutorial.h"

#include "Tools/SampleDisc/SampleMenuXml.h"
#include "Tools/SampleDisc/SampleResultMenus.h"

#include <algorithm>

namespace {

// One language's four strings: the screen's title and the three pages, in the order they are
// shown.
struct CurlingTutorialLanguage {
    const char* title;
    const char* aim;
    const char* swing;
    const char* sweep;
};

// The entries' order is the language index Texts picks by: English, German, French, Spanish,
// Italian. An escape such as "\xFC" is closed with a new string literal where the next letter is a
// hex digit, since "\xFCcke" would read the c into the escape.
const CurlingTutorialLanguage CURLING_TUTORIAL_LANGUAGES[] = {
    {"How to play curling",
     "Press left or right on the Control Pad to aim: the arrow on the ice shows where the stone will go.",
     "Hold the remote forward, swing it back and hold it still, then swing it forward while holding B: the faster "
     "the swing, the further the stone slides.",
     "While the stone slides, shake the remote to sweep: the stone slides further. Hold left or right to sweep on "
     "one side only and bend its path."},
    {"So spielst du Curling",
     "Dr\xFC" "cke links oder rechts auf dem Steuerkreuz, um zu zielen: Der Pfeil auf dem Eis zeigt, wohin der "
     "Stein l\xE4uft.",
     "Halte die Fernbedienung nach vorn, schwinge sie zur\xFC" "ck und halte sie still, dann schwinge sie mit "
     "gedr\xFC" "ckter B-Taste nach vorn: Je schneller der Schwung, desto weiter gleitet der Stein.",
     "Sch\xFC" "ttle die Fernbedienung, w\xE4hrend der Stein gleitet, um zu wischen: Er gleitet weiter. Halte links "
     "oder rechts, um nur auf einer Seite zu wischen und seine Bahn zu kr\xFCmmen."},
    {"Comment jouer au curling",
     "Appuie \xE0 gauche ou \xE0 droite sur la croix directionnelle pour viser : la fl\xE8" "che sur la glace "
     "montre o\xF9 ira la pierre.",
     "Tiens la t\xE9l\xE9" "commande vers l'avant, ram\xE8ne-la en arri\xE8re et tiens-la immobile, puis lance-la "
     "vers l'avant en maintenant B : plus l'\xE9lan est rapide, plus la pierre glisse loin.",
     "Pendant que la pierre glisse, secoue la t\xE9l\xE9" "commande pour balayer : elle glisse plus loin. Maintiens "
     "gauche ou droite pour balayer d'un seul c\xF4t\xE9 et courber sa trajectoire."},
    {"C\xF3mo jugar al curling",
     "Pulsa izquierda o derecha en la cruceta para apuntar: la flecha sobre el hielo muestra ad\xF3nde ir\xE1 la "
     "piedra.",
     "Sujeta el mando hacia delante, ll\xE9valo hacia atr\xE1s y mantenlo quieto; despu\xE9s l\xE1nzalo hacia "
     "delante manteniendo B: cuanto m\xE1s r\xE1pido el impulso, m\xE1s lejos se desliza la piedra.",
     "Mientras la piedra se desliza, agita el mando para barrer: llega m\xE1s lejos. Mant\xE9n izquierda o derecha "
     "para barrer por un solo lado y curvar su trayectoria."},
    {"Come giocare a curling",
     "Premi a sinistra o a destra sulla croce direzionale per mirare: la freccia sul ghiaccio mostra dove andr\xE0 "
     "il sasso.",
     "Tieni il telecomando in avanti, portalo indietro e tienilo fermo, poi slancialo in avanti tenendo premuto B: "
     "pi\xF9 lo slancio \xE8 rapido, pi\xF9 lontano scivola il sasso.",
     "Mentre il sasso scivola, agita il telecomando per spazzare: scivola pi\xF9 lontano. Tieni premuto sinistra o "
     "destra per spazzare da un solo lato e curvarne la traiettoria."},
};

}  // namespace

std::vector<std::pair<int, std::string>> SampleCurlingTutorial::Texts(int language) {
    // Clamping keeps any index within the five entries: -1 picks English and 7 picks Italian.
    const CurlingTutorialLanguage& l = CURLING_TUTORIAL_LANGUAGES[std::clamp(language, 0, 4)];
    // The ids run from the title, 96300, to the pages 96301 for aiming, 96302 for the swing and
    // 96303 for sweeping.
    return {{TITLE, l.title}, {PAGE_FIRST, l.aim}, {PAGE_FIRST + 1, l.swing}, {PAGE_FIRST + 2, l.sweep}};
}

bool SampleCurlingTutorial::Write(const std::filesystem::path& root, std::string& error) {
    // The menu is made from the ids alone; the strings reach the screen through Texts.
    return SampleMenuXml::WriteScreen(root, MENU, SampleResultMenus::TutorialMenuXml(MENU, TITLE, PAGE_FIRST, PAGES), error);
}
