#pragma once
#include "Game/Hud/HudItem.h"

class MenuGauge;

// A bar of a HUD menu driven by a share from 0 to 1 (curling's swing and sweeping power).
class HudGauge : public HudItem {
public:
    HudGauge(MenuItem* item, const String& name, bool dynamic);

    // The gauge shows the share as a whole percentage, cut towards zero.
    void SetValue(float value);

    MenuGauge* menuGauge;
};
