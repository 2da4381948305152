/*
 * Writes the three audio volume percentages as plain numbers into the menu's sound, music and
 * voice text items.
 */
#include "Game/GameStates/AudioOptionsTexts.h"

#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuText.h"
#include "Library/Util/String.h"

void AudioOptionsTexts::Show(const Menu* menu, int sfxPercent, int musicPercent, int voicePercent) {
    if (menu == nullptr) {
        return;
    }
    const struct {
        const char* name;
        int percent;
    } texts[] = {{"SfxText", sfxPercent}, {"MusicText", musicPercent}, {"VoiceText", voicePercent}};
    for (const auto& entry : texts) {
        // Items that are missing or are not MenuText are skipped. A percent of 75 shows as "75".
        if (auto* const text = dynamic_cast<MenuText*>(menu->GetItem(entry.name))) {
            text->text = String::Create("%d", entry.percent);
        }
    }
}
