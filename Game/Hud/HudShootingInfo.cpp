/*
 * Holds one shooting message at a time and fades it out. Each Show call restarts the timer and
 * fetches its type's text into message; ShowMiss first builds penaltyLine from text 50024. Update
 * runs the timer up to SHOW_TIME, and Render2d draws the message, plus the penalty line for a
 * miss, until then.
 */
#include "Game/Hud/HudShootingInfo.h"

#include "Library/Text/TextManager.h"

#include <cstdio>

namespace {

// Room for the longest message of any language.
constexpr unsigned int TEXT_ROOM = 128;

const char* Text(int id) {
    const char* const text = TextManager::Instance()->GetText(id, 0);
    // A missing text becomes an empty message rather than a null pointer.
    return text != nullptr ? text : "";
}

}  // namespace

HudShootingInfo::HudShootingInfo(MenuItem* item, const String& name, bool dynamic) : HudItem(item, name, dynamic) {
    ReserveRoom(message, TEXT_ROOM);
    ReserveRoom(penaltyLine, TEXT_ROOM);
}

void HudShootingInfo::Show(MessageType shown) {
    timer = 0.0f;
    type = shown;
    message = MessageText();
}

void HudShootingInfo::ShowHit() {
    Show(MT_HIT);
}

void HudShootingInfo::ShowMiss(int penalty) {
    timePenalty = penalty;
    char seconds[16];
    std::snprintf(seconds, sizeof(seconds), "%d", penalty);
    penaltyLine = Text(TEXT_PENALTY);
    // The penalty's digits replace the token whatever its case; for example, 5 puts "5" in place
    // of "%time%".
    penaltyLine.ReplaceNoCase("%time%", seconds, 0, false);
    Show(MT_MISS);
}

void HudShootingInfo::ShowReload() {
    Show(MT_RELOAD);
}

const char* HudShootingInfo::MessageText() const {
    switch (type) {
        case MT_HIT:
            return Text(TEXT_HIT);
        case MT_MISS:
            return Text(TEXT_MISS);
        case MT_RELOAD:
            return Text(TEXT_RELOAD);
        default:
            return "";
    }
}

Hud::TextColor HudShootingInfo::MessageColor() const {
    switch (type) {
        case MT_HIT:
            return Hud::TC_POSITIVE;
        case MT_MISS:
            return Hud::TC_NEGATIVE;
        default:
            return Hud::TC_NEUTRAL;
    }
}

float HudShootingInfo::MessageAlpha() const {
    // Worked example: 0.1 s gives 0.5, 0.6 s gives 0.5 and 1 s gives 0.
    return timer < FADE_IN ? timer / FADE_IN : 1.0f - (timer - FADE_IN) / FADE_OUT;
}

void HudShootingInfo::Update(float deltaTime) {
    // The timer starts at 100, past SHOW_TIME, so nothing shows before the first message. Stopping
    // at the limit keeps it from growing without end.
    if (timer < SHOW_TIME) {
        timer += deltaTime;
    }
}

void HudShootingInfo::Render2d() {
    if (!IsVisible() || !IsEnabled() || timer >= SHOW_TIME) {
        return;
    }
    const float alpha = MessageAlpha();
    if (type == MT_MISS) {
        // The penalty line is drawn at −130 at three quarters size in neutral colour, and the
        // message at −200.
        Hud::RenderHudText(penaltyLine, Vector2(0.0f, -130.0f), Align2d::ANCHOR_MIDDLE_CENTER, Hud::TC_NEUTRAL, 0.75f,
                           alpha);
    }
    Hud::RenderHudText(message, Vector2(0.0f, -200.0f), Align2d::ANCHOR_MIDDLE_CENTER, MessageColor(), 1.0f, alpha);
}
