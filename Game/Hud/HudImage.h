#pragma once
#include "Game/Hud/HudItem.h"

class MenuImage;

// An image of a HUD menu whose frame the discipline picks (curling's swing picture).
class HudImage : public HudItem {
public:
    HudImage(MenuItem* item, const String& name, bool dynamic);

    void SetFrame(int frame);

    MenuImage* imageItem;
};
