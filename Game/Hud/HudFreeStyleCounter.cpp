/*
 * Shows the freestyle total on the item's own text. AddPoints changes the total or starts a yellow
 * fade, and Update then carries the fade along frame by frame. Reset returns the text to white at
 * the base scale and empties it.
 */
#include "Game/Hud/HudFreeStyleCounter.h"

#include "Library/Math/Math.h"
#include "Library/Menu/MenuText.h"

#include <cmath>

namespace {

constexpr unsigned int TOTAL_ROOM = 15;

// Exact comparison of all four components, used to skip a fade that would change nothing.
bool SameColor(const Color& a, const Color& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
}

}  // namespace

HudFreeStyleCounter::HudFreeStyleCounter(MenuItem* item, const String& name, bool dynamic)
    : HudItem(item, name, dynamic), textItem(ItemAs<MenuText>()) {
    // Dropping the text id lets the formatted total replace the menu's text; the room keeps the
    // per-move format from allocating.
    if (textItem != nullptr) {
        textItem->textId = -1;
        ReserveRoom(textItem->text, TOTAL_ROOM);
    }
    Reset();
}

void HudFreeStyleCounter::Reset() {
    points = 0;
    doColorFade = false;
    doTextFlash = false;
    flashTimer = 0.0f;
    fadeTimer = 0.0f;
    startColor = Color::WHITE;
    currentColor = Color::WHITE;
    targetColor = Color::WHITE;
    if (textItem != nullptr) {
        textItem->text.Clear();
        textItem->textColor = currentColor;
        textItem->fontScale = Vector2(BASE_SCALE, BASE_SCALE);
    }
}

void HudFreeStyleCounter::AddPoints(int added, int second) {
    // A call with both values zero leaves the total, the colour and the text as they are.
    if (added == 0 && second == 0) {
        return;
    }
    // Any value below one, zero or negative, adds nothing and instead fades the counter from its
    // present colour to yellow; the fade starts only when the counter is not already exactly
    // yellow. The text is rewritten either way.
    if (added >= 1) {
        points += added;
    } else {
        startColor = currentColor;
        targetColor = Color::YELLOW;
        if (!SameColor(startColor, Color::YELLOW)) {
            doColorFade = true;
            fadeTimer = 0.0f;
        }
    }
    ShowTotal();
}

void HudFreeStyleCounter::AddPoints(int) {}

void HudFreeStyleCounter::ShowTotal() {
    if (textItem != nullptr) {
        textItem->text.Format("%d", points);
    }
}

void HudFreeStyleCounter::Update(float deltaTime) {
    if (doColorFade) {
        fadeTimer += deltaTime;
        // The timer stops at fadeTime, so the last frame lands exactly on the target and clears
        // the flag; a quarter second into the one-second fade the ratio is 0.25.
        if (fadeTimer >= fadeTime) {
            fadeTimer = fadeTime;
            doColorFade = false;
        }
        // The interpolation gives its first colour at 1: the fade ends on the target.
        currentColor = Math::InterpolateColors(targetColor, startColor, fadeTimer / fadeTime);
        if (textItem != nullptr) {
            textItem->textColor = currentColor;
        }
    } else if (doTextFlash) {
        flashTimer = Math::Clamp(flashTimer + deltaTime, 0.0f, FLASH_TIME);
        const float f = flashTimer / FLASH_TIME;
        if (textItem != nullptr) {
            textItem->textColor =
                Color(static_cast<int>(255.0f * currentColor.red), static_cast<int>(255.0f * currentColor.green),
                      static_cast<int>(255.0f * currentColor.blue), static_cast<int>(255.0f * std::cos(f * Math::PI / 2.0f)));
            textItem->fontScale = Vector2(BASE_SCALE + f, BASE_SCALE + f);
        }
    }
}

void HudFreeStyleCounter::Render2d() {}
