#pragma once
#include "Game/Hud/HudItem.h"

class MenuImage;

// The rifle's five rounds: the loaded ones are the last images, the next to fire the one
// before them, the spent ones the first.
class HudBullets : public HudItem {
public:
    static constexpr unsigned int BULLET_COUNT = 5;
    // The frames of each bullet image.
    static constexpr int FRAME_LOADED = 0;
    static constexpr int FRAME_NEXT = 1;
    static constexpr int FRAME_SPENT = 2;

    HudBullets(MenuItem* item, const String& name, bool dynamic);

    // 0 to 5 rounds left; more count as 5.
    void SetValue(unsigned int count);

    MenuImage* images[BULLET_COUNT];
    unsigned int bullets = 0;
};
