/*
 * Supplies the slope races' six on-screen texts in one of five languages as id and text pairs,
 * picking a row of a fixed table by the language number and falling back to the first row for any
 * number outside 0 to 4.
 */
#include "Tools/SampleDisc/SampleSlopeTexts.h"

namespace {

struct SlopeTextsLanguage {
    const char* gateMissed;
    const char* total;
    const char* penalty;
    const char* race;
    const char* reversed;
    const char* forward;
};

// Rows follow the language numbering, so their order must match it. A literal is split after a hex
// escape wherever the next letter is itself a hex digit, as in "R\xFC" "ckw", because otherwise
// the escape would swallow that letter.
const SlopeTextsLanguage SLOPE_TEXTS_LANGUAGES[] = {
    {"Gate missed!", "Total %d:%02d.%02d", "Penalty +%d:%02d.%02d", "Time %d:%02d.%02d", "Backwards!",
     "Facing forward!"},
    {"Tor verpasst!", "Gesamt %d:%02d.%02d", "Strafzeit +%d:%02d.%02d", "Zeit %d:%02d.%02d", "R\xFC" "ckw\xE4rts!",
     "Wieder vorw\xE4rts!"},
    {"Porte manqu\xE9" "e !", "Total %d:%02d.%02d", "P\xE9nalit\xE9 +%d:%02d.%02d", "Temps %d:%02d.%02d",
     "\xC0 reculons !", "De nouveau en avant !"},
    {"\xA1Puerta fallada!", "Total %d:%02d.%02d", "Penalizaci\xF3n +%d:%02d.%02d", "Tiempo %d:%02d.%02d",
     "\xA1Marcha atr\xE1s!", "\xA1" "De nuevo hacia delante!"},
    {"Porta mancata!", "Totale %d:%02d.%02d", "Penalit\xE0 +%d:%02d.%02d", "Tempo %d:%02d.%02d", "All'indietro!",
     "Di nuovo in avanti!"},
};

}  // namespace

std::vector<std::pair<int, std::string>> SampleSlopeTexts::Texts(int language) {
    // The bound 5 is the table's row count; for example -1 and 5 both give row 0.
    const SlopeTextsLanguage& texts = SLOPE_TEXTS_LANGUAGES[language >= 0 && language < 5 ? language : 0];
    return {
        {GATE_MISSED, texts.gateMissed}, {TOTAL_TIME, texts.total},       {PENALTY_TIME, texts.penalty},
        {RACE_TIME, texts.race},         {TUBE_REVERSED, texts.reversed}, {TUBE_FORWARD, texts.forward},
    };
}
