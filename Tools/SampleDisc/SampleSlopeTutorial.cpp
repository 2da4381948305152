/*
 * Builds the slope races' tutorials, one per discipline, each pairing a title id with one or two
 * screens. A screen is a menu name, the text id of its first page and the page wordings in order.
 * The titles come from a table indexed by discipline. The pages come from one table shared by
 * every discipline, in the order of the header's Wording enum from STEER_REMOTE on. SlopeTutorial
 * hands both tables and the screens to SampleTutorials::ByLanguage, so each tutorial is given the
 * whole page table while its screens name the pages they show. Text reads the same page table
 * directly for a single page.
 */
#include "Tools/SampleDisc/SampleSlopeTutorial.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace {

// Its values 0 to 3 index the rows of SLOPE_TITLES, so the order here and the order of the rows
// there must stay in step. A new discipline needs a title row at the same position.
enum SlopeDiscipline : int { SLOPE_SKIING, SLOPE_SNOWBOARDING, SLOPE_SLEDDING, SLOPE_TUBE };

// The titles by SlopeDiscipline; English, German, French, Spanish, Italian.
constexpr SampleTutorials::Wordings SLOPE_TITLES[] = {
    {"How to ski", "So f\xE4hrst du Ski", "Comment skier", "C\xF3mo esquiar", "Come sciare"},
    {
        "How to snowboard",
        "So f\xE4hrst du Snowboard",
        "Comment faire du snowboard",
        "C\xF3mo hacer snowboard",
        "Come andare in snowboard",
    },
    {
        "How to ride the sled",
        "So f\xE4hrst du Schlitten",
        "Comment piloter la luge",
        "C\xF3mo llevar el trineo",
        "Come guidare lo slittino",
    },
    {
        "How to ride the tube",
        "So f\xE4hrst du den Reifen",
        "Comment piloter la bou\xE9" "e",
        "C\xF3mo llevar el flotador",
        "Come guidare la ciambella",
    },
};

// The pages in the order of the wordings, from STEER_REMOTE on.
constexpr SampleTutorials::Wordings SLOPE_WORDINGS[] = {
    // STEER_REMOTE
    {
        "Tilt the remote left and right to steer, and pass between the two flags of every gate: a missed gate costs "
        "time.",
        "Neige die Fernbedienung nach links und rechts, um zu lenken, und fahre durch jedes Tor zwischen seinen "
        "zwei Flaggen hindurch: Ein verpasstes Tor kostet Zeit.",
        "Incline la t\xE9l\xE9" "commande \xE0 gauche et \xE0 droite pour diriger, et passe entre les deux drapeaux "
        "de chaque porte : une porte manqu\xE9" "e co\xFBte du temps.",
        "Inclina el mando a izquierda y derecha para girar y pasa entre las dos banderas de cada puerta: saltarse "
        "una puerta cuesta tiempo.",
        "Inclina il telecomando a sinistra e a destra per sterzare e passa tra le due bandierine di ogni porta: "
        "saltare una porta costa tempo.",
    },
    // SPEED_REMOTE
    {
        "Hold 2 to crouch and go faster; hold the Control Pad to brake. At a kicker, jerk the remote upwards to "
        "jump.",
        "Halte 2 gedr\xFC" "ckt, um in die Hocke zu gehen und schneller zu fahren; halte das Steuerkreuz, um zu "
        "bremsen. An einer Schanze rei\xDFt du die Fernbedienung nach oben, um zu springen.",
        "Maintiens 2 pour te baisser et aller plus vite ; maintiens la croix directionnelle pour freiner. Sur un "
        "tremplin, donne un coup de t\xE9l\xE9" "commande vers le haut pour sauter.",
        "Mant\xE9n 2 para agacharte e ir m\xE1s r\xE1pido; mant\xE9n la cruceta para frenar. En un trampol\xEDn, "
        "levanta el mando de golpe para saltar.",
        "Tieni premuto 2 per accucciarti e andare pi\xF9 veloce; tieni premuta la croce direzionale per frenare. Su "
        "un trampolino, alza di scatto il telecomando per saltare.",
    },
    // START_BOOST
    {
        "Press A as the countdown runs from two to one for a power start. Ride through the rings to fill your "
        "boost, then hold B to use it.",
        "Dr\xFC" "cke A, w\xE4hrend der Countdown von zwei auf eins l\xE4uft, f\xFCr einen Power-Start. Fahre durch "
        "die Ringe, um deinen Boost zu f\xFCllen, und halte B, um ihn einzusetzen.",
        "Appuie sur A quand le compte \xE0 rebours passe de deux \xE0 un pour un d\xE9part canon. Passe dans les "
        "anneaux pour remplir ton turbo, puis maintiens B pour l'utiliser.",
        "Pulsa A mientras la cuenta atr\xE1s pasa de dos a uno para una salida potente. Atraviesa los aros para "
        "llenar tu turbo y mant\xE9n B para usarlo.",
        "Premi A mentre il conto alla rovescia passa da due a uno per una partenza potente. Passa negli anelli per "
        "riempire il turbo, poi tieni premuto B per usarlo.",
    },
    // STEER_BOARD
    {
        "Lean left and right on the Balance Board to steer, and pass between the two flags of every gate: a missed "
        "gate costs time.",
        "Verlagere dein Gewicht auf dem Balance Board nach links und rechts, um zu lenken, und fahre durch jedes "
        "Tor zwischen seinen zwei Flaggen hindurch: Ein verpasstes Tor kostet Zeit.",
        "Penche-toi \xE0 gauche et \xE0 droite sur la Balance Board pour diriger, et passe entre les deux drapeaux "
        "de chaque porte : une porte manqu\xE9" "e co\xFBte du temps.",
        "Incl\xEDnate a izquierda y derecha sobre la Balance Board para girar y pasa entre las dos banderas de cada "
        "puerta: saltarse una puerta cuesta tiempo.",
        "Spostati a sinistra e a destra sulla Balance Board per sterzare e passa tra le due bandierine di ogni "
        "porta: saltare una porta costa tempo.",
    },
    // SPEED_BOARD
    {
        "Lean forward to crouch and go faster, lean back to brake. At a kicker, jerk the remote upwards to jump.",
        "Nach vorn gelehnt gehst du in die Hocke und f\xE4hrst schneller, nach hinten gelehnt bremst du. An einer "
        "Schanze rei\xDFt du die Fernbedienung nach oben, um zu springen.",
        "Penche-toi en avant pour te baisser et aller plus vite, en arri\xE8re pour freiner. Sur un tremplin, donne "
        "un coup de t\xE9l\xE9" "commande vers le haut pour sauter.",
        "Incl\xEDnate hacia delante para agacharte e ir m\xE1s r\xE1pido, hacia atr\xE1s para frenar. En un "
        "trampol\xEDn, levanta el mando de golpe para saltar.",
        "Sporgiti in avanti per accucciarti e andare pi\xF9 veloce, indietro per frenare. Su un trampolino, alza di "
        "scatto il telecomando per saltare.",
    },
    // STEER_SIDEWAYS
    {
        "Stand sideways on the Balance Board and lean onto your toes or your heels to steer. Pass between the two "
        "flags of every gate: a missed gate costs time.",
        "Stell dich seitlich auf das Balance Board und verlagere dein Gewicht auf die Zehen oder die Fersen, um zu "
        "lenken. Fahre durch jedes Tor: Ein verpasstes Tor kostet Zeit.",
        "Place-toi de profil sur la Balance Board et porte ton poids sur les orteils ou les talons pour diriger. "
        "Passe entre les deux drapeaux de chaque porte : une porte manqu\xE9" "e co\xFBte du temps.",
        "Ponte de lado sobre la Balance Board y carga el peso en las puntas o en los talones para girar. Pasa entre "
        "las dos banderas de cada puerta: saltarse una puerta cuesta tiempo.",
        "Mettiti di lato sulla Balance Board e sposta il peso sulle punte o sui talloni per sterzare. Passa tra le "
        "due bandierine di ogni porta: saltare una porta costa tempo.",
    },
    // SPEED_SIDEWAYS
    {
        "Put your weight on your front foot to go faster, on your back foot to brake. At a kicker, jerk the remote "
        "upwards to jump.",
        "Belaste den vorderen Fu\xDF, um schneller zu fahren, den hinteren, um zu bremsen. An einer Schanze "
        "rei\xDFt du die Fernbedienung nach oben, um zu springen.",
        "Porte ton poids sur le pied avant pour aller plus vite, sur le pied arri\xE8re pour freiner. Sur un "
        "tremplin, donne un coup de t\xE9l\xE9" "commande vers le haut pour sauter.",
        "Carga el peso en el pie delantero para ir m\xE1s r\xE1pido y en el trasero para frenar. En un "
        "trampol\xEDn, levanta el mando de golpe para saltar.",
        "Sposta il peso sul piede anteriore per andare pi\xF9 veloce, su quello posteriore per frenare. Su un "
        "trampolino, alza di scatto il telecomando per saltare.",
    },
    // SLED_STEER_REMOTE
    {
        "The sled runs by itself: tilt the remote left and right to steer it round the obstacles. Running into one "
        "stops you short and costs time.",
        "Der Schlitten f\xE4hrt von allein: Neige die Fernbedienung nach links und rechts, um ihn um die "
        "Hindernisse zu lenken. Wer eines rammt, wird gebremst und verliert Zeit.",
        "La luge avance toute seule : incline la t\xE9l\xE9" "commande \xE0 gauche et \xE0 droite pour contourner "
        "les obstacles. En heurter un t'arr\xEAte net et co\xFBte du temps.",
        "El trineo avanza solo: inclina el mando a izquierda y derecha para esquivar los obst\xE1" "culos. Chocar "
        "con uno te frena en seco y cuesta tiempo.",
        "Lo slittino va da solo: inclina il telecomando a sinistra e a destra per evitare gli ostacoli. Urtarne uno "
        "ti ferma di colpo e costa tempo.",
    },
    // SLED_STEER_BOARD
    {
        "The sled runs by itself: lean left and right on the Balance Board to steer it round the obstacles. Running "
        "into one stops you short and costs time.",
        "Der Schlitten f\xE4hrt von allein: Verlagere dein Gewicht auf dem Balance Board nach links und rechts, um "
        "ihn um die Hindernisse zu lenken. Wer eines rammt, wird gebremst und verliert Zeit.",
        "La luge avance toute seule : penche-toi \xE0 gauche et \xE0 droite sur la Balance Board pour contourner "
        "les obstacles. En heurter un t'arr\xEAte net et co\xFBte du temps.",
        "El trineo avanza solo: incl\xEDnate a izquierda y derecha sobre la Balance Board para esquivar los obst\xE1"
        "culos. Chocar con uno te frena en seco y cuesta tiempo.",
        "Lo slittino va da solo: spostati a sinistra e a destra sulla Balance Board per evitare gli ostacoli. "
        "Urtarne uno ti ferma di colpo e costa tempo.",
    },
    // TUBE_STEER_REMOTE
    {
        "The tube runs by itself: tilt the remote left and right to steer it down the run.",
        "Der Reifen f\xE4hrt von allein: Neige die Fernbedienung nach links und rechts, um ihn die Piste hinab zu "
        "lenken.",
        "La bou\xE9" "e avance toute seule : incline la t\xE9l\xE9" "commande \xE0 gauche et \xE0 droite pour la "
        "diriger dans la descente.",
        "El flotador avanza solo: inclina el mando a izquierda y derecha para guiarlo pista abajo.",
        "La ciambella va da sola: inclina il telecomando a sinistra e a destra per guidarla lungo la pista.",
    },
    // TUBE_STEER_BOARD
    {
        "The tube runs by itself: lean left and right on the Balance Board to steer it down the run.",
        "Der Reifen f\xE4hrt von allein: Verlagere dein Gewicht auf dem Balance Board nach links und rechts, um ihn "
        "die Piste hinab zu lenken.",
        "La bou\xE9" "e avance toute seule : penche-toi \xE0 gauche et \xE0 droite sur la Balance Board pour la "
        "diriger dans la descente.",
        "El flotador avanza solo: incl\xEDnate a izquierda y derecha sobre la Balance Board para guiarlo pista "
        "abajo.",
        "La ciambella va da sola: spostati a sinistra e a destra sulla Balance Board per guidarla lungo la pista.",
    },
    // TUBE_SPIN
    {
        "Bump into an obstacle and the tube spins round: riding backwards, your steering is reversed until the next "
        "bump turns you forwards again.",
        "St\xF6\xDFt du an ein Hindernis, dreht sich der Reifen um: R\xFC" "ckw\xE4rts ist die Lenkung vertauscht, "
        "bis dich der n\xE4" "chste Sto\xDF wieder nach vorn dreht.",
        "Heurte un obstacle et la bou\xE9" "e fait demi-tour : en marche arri\xE8re, la direction est invers\xE9"
        "e jusqu'au prochain choc qui te remet dans le bon sens.",
        "Si chocas con un obst\xE1" "culo, el flotador gira: de espaldas, la direcci\xF3n se invierte hasta que el "
        "siguiente choque te vuelva de frente.",
        "Se urti un ostacolo la ciambella si gira: all'indietro lo sterzo \xE8 invertito finch\xE9 il prossimo urto "
        "non ti rimette in avanti.",
    },
};

// Gathers a discipline's tutorial: the title id, the screens moved in rather than copied, and the
// wordings that ByLanguage builds from the discipline's title row and the full page table. The
// discipline is used directly as an array index, so only the four enum values may be passed.
SampleTutorials::Tutorial SlopeTutorial(int title, SlopeDiscipline discipline, std::vector<SampleTutorials::Screen> screens) {
    // SLOPE_WORDINGS goes in whole for every discipline; the Wording values in each screen's list
    // are what differ between the tutorials.
    return {title, std::move(screens), SampleTutorials::ByLanguage(SLOPE_TITLES[discipline], SLOPE_WORDINGS)};
}

}  // namespace

// Only the balance-board screen is built here. The remote pages are kept in SKIING_REMOTE_PAGES
// for the default tutorial instead of getting a screen of their own.
SampleTutorials::Tutorial SampleSlopeTutorial::Skiing() {
    // The board screen steers with STEER_BOARD, sets speed with SPEED_BOARD (lean forward, lean
    // back) and ends with START_BOOST, the page that every slope screen here shows last.
    return SlopeTutorial(SKIING_TITLE, SLOPE_SKIING, {{SKIING_BOARD_MENU, SKIING_BOARD_PAGE_FIRST, {STEER_BOARD, SPEED_BOARD, START_BOOST}}});
}

// Snowboarding has two screens: the remote one starting at text id 96611 and the board one at
// 96614. The gap of three equals the remote screen's page count, and both ids are constants in the
// header that must be edited together with the page lists.
SampleTutorials::Tutorial SampleSlopeTutorial::Snowboarding() {
    // On the board the rider stands sideways, so STEER_SIDEWAYS and SPEED_SIDEWAYS (toes and
    // heels, front and back foot) take the place of the STEER_BOARD and SPEED_BOARD pages that
    // skiing uses.
    return SlopeTutorial(SNOWBOARDING_TITLE, SLOPE_SNOWBOARDING,
                         {{SNOWBOARDING_MENU, SNOWBOARDING_PAGE_FIRST, {STEER_REMOTE, SPEED_REMOTE, START_BOOST}},
                          {SNOWBOARDING_BOARD_MENU, SNOWBOARDING_BOARD_PAGE_FIRST, {STEER_SIDEWAYS, SPEED_SIDEWAYS, START_BOOST}}});
}

// Each sledding screen has two pages and no speed page, since the sled runs by itself; 96623 −
// 96621 = 2, the remote screen's page count.
SampleTutorials::Tutorial SampleSlopeTutorial::Sledding() {
    // The board screen only swaps SLED_STEER_REMOTE for SLED_STEER_BOARD and keeps START_BOOST as
    // its last page.
    return SlopeTutorial(SLEDDING_TITLE, SLOPE_SLEDDING,
                         {{SLEDDING_MENU, SLEDDING_PAGE_FIRST, {SLED_STEER_REMOTE, START_BOOST}},
                          {SLEDDING_BOARD_MENU, SLEDDING_BOARD_PAGE_FIRST, {SLED_STEER_BOARD, START_BOOST}}});
}

// Both tube screens put TUBE_SPIN second, between the steering page and START_BOOST. The
// first-page ids 96631 and 96634 sit three apart, which matches the remote screen's three pages.
SampleTutorials::Tutorial SampleSlopeTutorial::TubeRace() {
    return SlopeTutorial(TUBE_TITLE, SLOPE_TUBE,
                         {{TUBE_MENU, TUBE_PAGE_FIRST, {TUBE_STEER_REMOTE, TUBE_SPIN, START_BOOST}},
                          {TUBE_BOARD_MENU, TUBE_BOARD_PAGE_FIRST, {TUBE_STEER_BOARD, TUBE_SPIN, START_BOOST}}});
}

// Looks up a single page without building a tutorial, as for the skiing's remote pages that the
// default tutorial names. Both arguments are clamped rather than rejected, so any input yields one
// of the table's strings, never a null.
const char* SampleSlopeTutorial::Text(Wording wording, int language) {
    // count is 12, the number of page rows. Taking it from the table keeps the clamp correct when
    // a row is added.
    const int count = static_cast<int>(std::size(SLOPE_WORDINGS));
    // Wording numbers start at 1, so 1 is subtracted to reach the row. The clamp maps anything
    // below to the first row and anything above to the last. For example the title's 0 gives -1,
    // clamped to row 0 (STEER_REMOTE), and 13 gives 12, clamped to row 11 (TUBE_SPIN).
    const SampleTutorials::Wordings& page = SLOPE_WORDINGS[std::clamp(static_cast<int>(wording) - 1, 0, count - 1)];
    // A language outside 0 to page.size() − 1 falls back to column 0, the same first language that
    // SampleSlopeTexts falls back to; language 2 picks the third column.
    return page[language >= 0 && language < static_cast<int>(page.size()) ? language : 0];
}
