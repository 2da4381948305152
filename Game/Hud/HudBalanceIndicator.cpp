/*
 * Shows the balance dial. Update turns balance into the bar's sector angles and eases alpha toward
 * desiredAlpha, then applies that alpha to both images. Either image may be missing from the menu
 * and is then skipped.
 */
#include "Game/Hud/HudBalanceIndicator.h"
#include "Game/Hud/HudFade.h"

#include "Library/Menu/MenuCircleImage.h"
#include "Library/Menu/MenuImage.h"

#include <cmath>

HudBalanceIndicator::HudBalanceIndicator(MenuItem* item, const String& name, bool dynamic)
    : HudItem(item, name, dynamic),
      background(ChildAs<MenuImage>("Background")),
      bar(ChildAs<MenuCircleImage>("BalanceBar")) {}

// With immediately unset, only the target changes and Update fades toward it at FADE_SPEED.
void HudBalanceIndicator::SetAlpha(float newAlpha, bool immediately) {
    desiredAlpha = newAlpha;
    if (immediately) {
        alpha = newAlpha;
    }
}

void HudBalanceIndicator::Update(float deltaTime) {
    // E.g. balance 0.5 gives a sector of 27.5 degrees; a balance beyond 1 is not limited here.
    const float length = BAR_SPAN * std::fabs(balance);
    if (bar != nullptr) {
        // Leaning left grows the sector clockwise from the bottom, leaning right against it.
        bar->startAngle = balance < 0.0f ? BAR_ANGLE : BAR_ANGLE - length;
        bar->endAngle = balance < 0.0f ? BAR_ANGLE + length : BAR_ANGLE;
    }
    // At 2 alpha units per second, a full fade from 1 to 0 takes half a second.
    alpha = HudFade::Towards(alpha, desiredAlpha, FADE_SPEED * deltaTime);
    if (background != nullptr) {
        background->SetOpacity(alpha);
    }
    if (bar != nullptr) {
        bar->SetOpacity(alpha);
    }
}
