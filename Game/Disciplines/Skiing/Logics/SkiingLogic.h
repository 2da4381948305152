#pragma once
#include "Game/Disciplines/Skiing/Logics/BaseLogic.h"

// The logic of the skiing slalom, super-G and downhill: a skier, and the HUD as its menu
// defines it.
class SkiingLogic : public BaseLogic {
public:
    explicit SkiingLogic(DisciplineState* state) : BaseLogic(state) {}
    ~SkiingLogic() override = default;

    void InitHud() override {}
    SkiingBaseCharacter* CreateCharacter() override;
};
