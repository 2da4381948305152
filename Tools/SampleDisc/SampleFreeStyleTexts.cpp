/*
 * Holds the freestyle texts in five language rows of the same shape and turns the chosen row into
 * pairs of text id and string. Texts clamps the language index, then emits the single prompts and
 * labels, the board and ski trick names, the four directions and the round labels. Each group of
 * texts is placed at an offset from its id constant in SampleFreeStyleTexts. Texts reads every
 * slot of the row, so each row must fill all of them.
 */
#include "Tools/SampleDisc/SampleFreeStyleTexts.h"

#include <algorithm>

namespace {

struct FreeStyleTextsLanguage {
    // Board trick names in trick order. The name at index i becomes text BOARD_TRICKS + i.
    const char* boardTricks[SampleFreeStyleTexts::TRICK_COUNT];
    // Ski trick names, placed at SKI_TRICKS + i, so a trick keeps separate board and ski texts
    // even when the two names are the same.
    const char* skiTricks[SampleFreeStyleTexts::TRICK_COUNT];
    // The wind-up prompt, stored under PREWIND_PROMPT.
    const char* prewind;
    const char* jump;
    // Left, right, backward, forward.
    const char* directions[4];
    // The first jump, the second, the final result.
    const char* rounds[SampleFreeStyleTexts::ROUND_LABEL_COUNT];
    const char* best;
    const char* tooEarly;
    const char* tooLate;
    // The %abutton% and %next% markers are copied as written; Texts does not replace them.
    const char* nextRound;
};

// A row's position here is the language index that Texts takes. A sixth row would never be read
// while the clamp stops at 4.
const FreeStyleTextsLanguage FREE_STYLE_TEXTS_LANGUAGES[] = {
    {{"Method", "Indy", "Stalefish", "Mute", "Japan", "Melon", "Tail Grab", "Nose Grab", "Backflip", "Frontflip",
      "Rodeo", "Misty"},
     {"Spread Eagle", "Iron Cross", "Tip Drop", "Mute Grab", "Daffy", "Twister", "Back Scratcher", "Helicopter",
      "Backflip", "Frontflip", "Lincoln Loop", "Full Twist"},
     "Wind up! Steer the dot onto the target",
     "Jump!",
     {"Left", "Right", "Backward", "Forward"},
     {"1st jump", "2nd jump", "Result"},
     "Best",
     "Too early!",
     "Too late!",
     "Press %abutton% for the %next%"},
    {{"Method", "Indy", "Stalefish", "Mute", "Japan", "Melon", "Tail Grab", "Nose Grab", "R\xFC" "ckw\xE4rtssalto",
      "Vorw\xE4rtssalto", "Rodeo", "Misty"},
     {"Spreizadler", "Eisenkreuz", "Tip Drop", "Mute Grab", "Daffy", "Twister", "R\xFC" "ckenkratzer", "Helikopter",
      "R\xFC" "ckw\xE4rtssalto", "Vorw\xE4rtssalto", "Lincoln Loop", "Schraube"},
     "Ausholen! Lenke den Punkt ins Ziel",
     "Absprung!",
     {"Links", "Rechts", "R\xFC" "ckw\xE4rts", "Vorw\xE4rts"},
     {"1. Sprung", "2. Sprung", "Ergebnis"},
     "Bestes",
     "Zu fr\xFC" "h!",
     "Zu sp\xE4t!",
     "Dr\xFC" "cke %abutton% f\xFC" "r den %next%"},
    {{"Method", "Indy", "Stalefish", "Mute", "Japan", "Melon", "Tail Grab", "Nose Grab", "Salto arri\xE8re",
      "Salto avant", "Rodeo", "Misty"},
     {"Aigle", "Croix de fer", "Tip Drop", "Mute Grab", "Daffy", "Twister", "Gratte-dos", "H\xE9licopt\xE8re",
      "Salto arri\xE8re", "Salto avant", "Boucle Lincoln", "Vrille"},
     "Prenez l'\xE9lan ! Amenez le point sur la cible",
     "Sautez !",
     {"Gauche", "Droite", "Arri\xE8re", "Avant"},
     {"1er saut", "2e saut", "R\xE9sultat"},
     "Meilleur",
     "Trop t\xF4t !",
     "Trop tard !",
     "Appuyez sur %abutton% pour le %next%"},
    {{"Method", "Indy", "Stalefish", "Mute", "Japan", "Melon", "Tail Grab", "Nose Grab", "Mortal atr\xE1s",
      "Mortal adelante", "Rodeo", "Misty"},
     {"\xC1guila", "Cruz de hierro", "Tip Drop", "Mute Grab", "Daffy", "Twister", "Rascaespaldas", "Helic\xF3ptero",
      "Mortal atr\xE1s", "Mortal adelante", "Bucle Lincoln", "Tirabuz\xF3n"},
     "\xA1Toma impulso! Lleva el punto al objetivo",
     "\xA1Salta!",
     {"Izquierda", "Derecha", "Atr\xE1s", "Adelante"},
     {"1.er salto", "2.\xBA salto", "Resultado"},
     "Mejor",
     "\xA1" "Demasiado pronto!",
     "\xA1" "Demasiado tarde!",
     "Pulsa %abutton% para el %next%"},
    {{"Method", "Indy", "Stalefish", "Mute", "Japan", "Melon", "Tail Grab", "Nose Grab", "Salto all'indietro",
      "Salto in avanti", "Rodeo", "Misty"},
     {"Aquila", "Croce di ferro", "Tip Drop", "Mute Grab", "Daffy", "Twister", "Grattaschiena", "Elicottero",
      "Salto all'indietro", "Salto in avanti", "Lincoln Loop", "Avvitamento"},
     "Caricate! Portate il punto sul bersaglio",
     "Salta!",
     {"Sinistra", "Destra", "Indietro", "Avanti"},
     {"1\xB0 salto", "2\xB0 salto", "Risultato"},
     "Migliore",
     "Troppo presto!",
     "Troppo tardi!",
     "Premi %abutton% per il %next%"},
};

}  // namespace

std::vector<std::pair<int, std::string>> SampleFreeStyleTexts::Texts(int language) {
    // Out-of-range languages fall back to an end row: 7 gives row 4, and -1 gives row 0.
    const FreeStyleTextsLanguage& l = FREE_STYLE_TEXTS_LANGUAGES[std::clamp(language, 0, 4)];
    // The six single texts come first, each under its own id.
    std::vector<std::pair<int, std::string>> texts{
        {PREWIND_PROMPT, l.prewind}, {JUMP_PROMPT, l.jump},   {BEST_RESULT, l.best},
        {TOO_EARLY, l.tooEarly},     {TOO_LATE, l.tooLate},   {NEXT_ROUND_LINE, l.nextRound},
    };
    // Board and ski names are placed side by side per trick: i = 0 adds BOARD_TRICKS and
    // SKI_TRICKS, i = 1 adds each base plus 1, and so on.
    for (int i = 0; i < TRICK_COUNT; ++i) {
        texts.emplace_back(BOARD_TRICKS + i, l.boardTricks[i]);
        texts.emplace_back(SKI_TRICKS + i, l.skiTricks[i]);
    }
    // Directions take the four ids right after JUMP_PROMPT: left at +1 up to forward at +4. Any
    // other text given one of those ids would appear twice in the list.
    for (int i = 0; i < 4; ++i) {
        texts.emplace_back(JUMP_PROMPT + 1 + i, l.directions[i]);
    }
    // Rounds run from ROUND_LABELS: first jump, second jump, then the result.
    for (int i = 0; i < ROUND_LABEL_COUNT; ++i) {
        texts.emplace_back(ROUND_LABELS + i, l.rounds[i]);
    }
    // The pairs are returned in the order they were added, not sorted by id.
    return texts;
}
