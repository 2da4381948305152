#pragma once
#include "Game/Hud/HudItem.h"
#include "Library/Math/Math.h"

class MenuCircleImage;
class MenuImage;

// The biathlete's balance: a sector of a circle that grows from the bottom of the dial to the
// side the rider leans to, over a background, both fading together. The discipline writes
// balance directly every frame: its sign is the side, its magnitude (up to 1) the length.
class HudBalanceIndicator : public HudItem {
public:
    // The bottom of the dial and the sector of a full lean.
    static constexpr float BAR_ANGLE = 180.0f * Math::DEG_TO_RAD;
    static constexpr float BAR_SPAN = 55.0f * Math::DEG_TO_RAD;
    // Alpha units per second.
    static constexpr float FADE_SPEED = 2.0f;

    HudBalanceIndicator(MenuItem* item, const String& name, bool dynamic);

    void Update(float deltaTime) override;
    void SetAlpha(float newAlpha, bool immediately);

    float balance = 0.0f;
    float alpha = 1.0f;
    float desiredAlpha = 1.0f;
    MenuImage* background;
    MenuCircleImage* bar;
};
