/*
 * Drives the rhythm dials and markers each frame from lean, the marker ease, the flash timers and
 * the alpha. The constructor resolves each side's circle, transformer and marker images once,
 * zeroing each circle's angles and each marker's turn. Update flashes the highlights, sizes each
 * dial by the lean toward it, eases marker and turns both markers by it, and fades the top
 * transformer toward desiredAlpha.
 */
#include "Game/Hud/HudRythmIndicator.h"

#include "Game/GameStates/MenuTransformer.h"
#include "Game/Hud/HudFade.h"
#include "Library/Math/Math.h"
#include "Library/Menu/MenuCircleImage.h"
#include "Library/Menu/MenuImage.h"

#include <algorithm>
#include <cmath>

// ---- the ease ----

bool HudRythmIndicator::EaseFunc::Advance(float deltaTime) {
    // Dividing the step by the distance makes the value move at the same speed however far it
    // goes. With EASE_RATE 0.1, a move of 0.5 takes 5 s and a move of 1 takes 10 s.
    const float distance = std::fabs(endValue - startValue);
    if (distance == 0.0f) {
        return false;
    }
    progress = Math::Clamp(progress + deltaTime / distance, 0.0f, 1.0f);
    return true;
}

float HudRythmIndicator::EaseFunc::Calculate(float p) const {
    // Half a cosine wave: p 0 gives startValue, 0.5 the midpoint and 1 endValue, slow at both
    // ends.
    return startValue + (endValue - startValue) * 0.5f * (1.0f - std::sin(Math::PI * p + Math::HALF_PI));
}

// Uses the same equal-ends test as Advance, so an eased-out marker is left as it is.
bool HudRythmIndicator::EaseFunc::Finish() {
    if (std::fabs(endValue - startValue) == 0.0f) {
        return false;
    }
    progress = 1.0f;
    return true;
}

// ---- the indicator ----

HudRythmIndicator::HudRythmIndicator(MenuItem* item, const String& name, bool dynamic)
    : HudItem(item, name, dynamic),
      transformer(ChildAs<MenuTransformer>("Transformer")),
      left(ChildAs<MenuItem>("Left")),
      right(ChildAs<MenuItem>("Right")) {
    FindSide(SIDE_LEFT, left);
    FindSide(SIDE_RIGHT, right);
}

void HudRythmIndicator::FindSide(unsigned int side, MenuItem* sideItem) {
    MenuCircleImage* const circle = ChildAs<MenuCircleImage>(sideItem, "Circle");
    if (circle != nullptr) {
        circle->startAngle = 0.0f;
        circle->endAngle = 0.0f;
    }
    (side == SIDE_LEFT ? leftCircle : rightCircle) = circle;
    makerTranformer[side] = ChildAs<MenuTransformer>(sideItem, "Transformer");
    if (makerTranformer[side] != nullptr) {
        makerTranformer[side]->angle = 0.0f;
    }
    markerNormal[side] = ChildAs<MenuImage>(sideItem, "Marker");
    markerHighlight[side] = ChildAs<MenuImage>(sideItem, "MarkerHighlight");
}

void HudRythmIndicator::HighlightMarker(unsigned int side) {
    if (side < SIDE_COUNT) {
        // Restarting at 0 starts a new flash; a timer of 1 or more means idle, which is its
        // starting value.
        markerHighlightTimer[side] = 0.0f;
    }
}

void HudRythmIndicator::SetMarker(float value, bool immediately) {
    if (immediately) {
        marker = value;
        // An ease left from before would carry the marker back to its end in the next update:
        // it settles on the value instead.
        markerEase = EaseFunc{value, value, 1.0f};
        return;
    }
    // Starting from the marker as currently shown lets a new target taken mid-ease carry on
    // without a jump.
    markerEase.startValue = marker;
    markerEase.endValue = value;
    markerEase.progress = 0.0f;
}

void HudRythmIndicator::SetAlpha(float newAlpha, bool immediately) {
    desiredAlpha = newAlpha;
    if (immediately) {
        alpha = newAlpha;
    }
}

void HudRythmIndicator::FinishAnimations() {
    if (markerEase.Finish()) {
        marker = markerEase.endValue;
    }
    alpha = desiredAlpha;
}

void HudRythmIndicator::UpdateFlash(unsigned int side, float deltaTime) {
    float flash = 0.0f;
    float& timer = markerHighlightTimer[side];
    if (timer < 1.0f) {
        timer += deltaTime;
        // Worked example: at 0.1 s the flash is 0.5, at 0.6 s it is 1 − 0.4 / 0.8 = 0.5, and at 1
        // s it is 0. After that the timer stops advancing.
        flash = timer < FLASH_IN ? timer / FLASH_IN : 1.0f - (timer - FLASH_IN) / FLASH_OUT;
        flash = Math::Clamp(flash, 0.0f, 1.0f);
    }
    if (markerHighlight[side] != nullptr) {
        markerHighlight[side]->SetOpacity(flash);
    }
}

void HudRythmIndicator::Update(float deltaTime) {
    for (unsigned int side = 0; side < SIDE_COUNT; ++side) {
        UpdateFlash(side, deltaTime);
    }
    if (leftCircle != nullptr) {
        // Only a lean toward a side widens that dial: lean −1 adds the full 67° to the left end
        // angle and nothing to the right.
        leftCircle->endAngle = CIRCLE_ANGLE + CIRCLE_SPAN * std::max(-lean, 0.0f);
    }
    if (rightCircle != nullptr) {
        rightCircle->endAngle = CIRCLE_ANGLE + CIRCLE_SPAN * std::max(lean, 0.0f);
    }
    if (markerEase.Advance(EASE_RATE * deltaTime)) {
        marker = markerEase.Calculate(markerEase.progress);
    }
    alpha = HudFade::Towards(alpha, desiredAlpha, FADE_SPEED * deltaTime);
    for (MenuTransformer* turned : makerTranformer) {
        if (turned != nullptr) {
            // A marker value of 0 turns the markers by −62°; a value of 1 leaves them unturned.
            turned->angle = MARKER_ANGLE * (1.0f - marker);
        }
    }
    if (transformer != nullptr) {
        // One alpha on the top transformer fades the whole indicator.
        transformer->color.alpha = alpha;
    }
}
