#include "Tools/SampleDisc/SampleHudTexts.h"

#include "Game/Hud/HudCountdown.h"
#include "Game/Hud/HudPlayer.h"
#include "Game/Hud/HudTimer.h"

namespace {

// The checkpoint texts take minutes, seconds and hundredths; the positive and negative ones
// tell a faster and a slower split. They are short: a split slides in from the screen's
// corner, and half way it must already lie wholly on the screen.
struct HudTextsLanguage {
    const char* start;
    const char* powerStart;
    const char* boost;
    const char* splits[3];
};

const HudTextsLanguage HUD_TEXTS_LANGUAGES[] = {
    {"GO!", "POWER START!", "BOOST!", {"Split %d:%02d.%02d", "Fast split %d:%02d.%02d", "Slow split %d:%02d.%02d"}},
    {"LOS!", "BLITZSTART!", "TURBO!",
     {"Zwischenzeit %d:%02d.%02d", "Schneller %d:%02d.%02d", "Langsamer %d:%02d.%02d"}},
    {"PARTEZ !", "D\xC9PART CANON !", "TURBO !",
     {"Temps %d:%02d.%02d", "Rapide %d:%02d.%02d", "Lent %d:%02d.%02d"}},
    {"\xA1YA!", "\xA1SALIDA EXPLOSIVA!", "\xA1TURBO!",
     {"Parcial %d:%02d.%02d", "R\xE1pido %d:%02d.%02d", "Lento %d:%02d.%02d"}},
    {"VIA!", "PARTENZA SPRINT!", "TURBO!",
     {"Intermedio %d:%02d.%02d", "Veloce %d:%02d.%02d", "Lento %d:%02d.%02d"}},
};

}  // namespace

std::vector<std::pair<int, std::string>> SampleHudTexts::Texts(int language) {
    const HudTextsLanguage& texts = HUD_TEXTS_LANGUAGES[language >= 0 && language < 5 ? language : 0];
    return {
        {HudCountdown::START_TEXT, texts.start},
        {HudCountdown::POWER_START_TEXT, texts.powerStart},
        {HudPlayer::BOOST_TEXT, texts.boost},
        {HudTimer::TIME_TEXT, "*minutes*:*seconds*"},
        {HudTimer::CHECKPOINT_TEXT + HudTimer::TRIGGER_NEUTRAL, texts.splits[0]},
        {HudTimer::CHECKPOINT_TEXT + HudTimer::TRIGGER_POSITIVE, texts.splits[1]},
        {HudTimer::CHECKPOINT_TEXT + HudTimer::TRIGGER_NEGATIVE, texts.splits[2]},
    };
}
