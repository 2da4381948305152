#pragma once
#include "Game/GameElements/GroundIndicator.h"

// The aiming arrow on the ice at the thrower: a ground indicator of curling's own, set up by
// its settings in the discipline's cast.
class CurlingArrowIndicator : public GroundIndicator {
public:
    CurlingArrowIndicator() = default;
    ~CurlingArrowIndicator() override = default;
};
