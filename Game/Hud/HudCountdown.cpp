/*
 * Runs the start countdown from Start to a deactivation two seconds past zero, with Update
 * lowering the time and playing each crossing's sound and Render2d drawing the number or start
 * word from the same time. Update must run before the frame's drawing moves on, since the sound
 * test looks ahead by the frame's delta. The menu's "Counter" text only lends its colour, and the
 * numbers are drawn as HUD text into the reserved string.
 */
#include "Game/Hud/HudCountdown.h"

#include "Game/Hud/Hud.h"
#include "Library/Menu/MenuText.h"
#include "Library/Sound/SoundEngine.h"
#include "Library/Text/TextManager.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr unsigned int SHOWN_ROOM = 63;

}  // namespace

HudCountdown::HudCountdown(MenuItem* item, const String& name, bool dynamic)
    : HudItem(item, name, dynamic), timerItem(ChildAs<MenuText>("Counter")) {
    // Emptying the text and dropping its id keeps the menu from drawing its own copy; GetColor
    // answers the colour read here.
    if (timerItem != nullptr) {
        timerItem->text.Clear();
        timerItem->textId = -1;
        color = timerItem->textColor;
    }
    ReserveRoom(shown, SHOWN_ROOM);
}

void HudCountdown::Start(float time) {
    timeValue = time;
    active = true;
    powerStart = false;
}

void HudCountdown::Stop() {
    timeValue = 0.0f;
    active = false;
}

// Time runs on past zero for the start word; once below minus START_WORD_TIME the countdown turns
// itself off and Render2d draws nothing.
void HudCountdown::Update(float deltaTime) {
    if (!active) {
        return;
    }
    PlayPassedSound(deltaTime);
    timeValue -= deltaTime;
    if (timeValue < -START_WORD_TIME) {
        active = false;
    }
}

// A beep as the time passes 3, 2 or 1, the end sound as it passes 0.
void HudCountdown::PlayPassedSound(float deltaTime) const {
    for (int k = 3; k >= 1; --k) {
        const float mark = static_cast<float>(k);
        // The test looks ahead one step: at 3.01 with a delta of 0.02 the time is at or above 3
        // now and below it after the step, so one beep plays and the loop stops.
        if (timeValue >= mark && timeValue - deltaTime < mark) {
            SoundEngine::Instance()->PlaySfx(COUNT_SOUND, 1.0f, 0.0f);
            return;
        }
    }
    if (timeValue > 0.0f && timeValue - deltaTime < 0.0f) {
        SoundEngine::Instance()->PlaySfx(END_SOUND, 1.0f, 0.0f);
    }
}

void HudCountdown::Render2d() {
    if (!active) {
        return;
    }
    if (timeValue > 0.0f) {
        RenderCount();
    } else {
        RenderStartWord();
    }
}

// Each number grows from scale 1 to 2 and fades in during its second.
void HudCountdown::RenderCount() const {
    // At 2.3 the whole part is 2 and the fraction 0.3, so "3" is drawn at scale 1.91 with alpha
    // 0.7, reaching scale 2 and full alpha as the time nears 2.
    const int whole = static_cast<int>(timeValue);
    const float fraction = timeValue - static_cast<float>(whole);
    shown.Format("%d", whole + 1);
    Hud::RenderHudText(shown, Vector2(0.0f, POSITION_Y), Align2d::ANCHOR_MIDDLE_CENTER, Hud::TC_NEUTRAL,
                       2.0f - fraction * fraction, 1.0f - fraction);
}

// Rises over the first second after zero and falls over the second.
void HudCountdown::RenderStartWord() const {
    // At minus 0.5, t is 0.5 and alpha 0.5; at minus 1 alpha peaks at 1; at minus 2 it is back to
    // 0, and the plain word grows from scale 0.8 to 2.8 while the power word grows at half that
    // rate.
    const float t = std::min(-timeValue, START_WORD_TIME);
    const float alpha = 1.0f - std::fabs(t - 1.0f);
    shown = TextManager::Instance()->GetText(powerStart ? POWER_START_TEXT : START_TEXT, 0);
    if (powerStart) {
        Hud::RenderHudText(shown, Vector2(0.0f, POSITION_Y), Align2d::ANCHOR_MIDDLE_CENTER, Hud::TC_POSITIVE,
                           0.5f * t + 0.8f, alpha);
    } else {
        Hud::RenderHudText(shown, Vector2(0.0f, POSITION_Y), Align2d::ANCHOR_MIDDLE_CENTER, Hud::TC_NEUTRAL,
                           0.8f + t, alpha);
    }
}
