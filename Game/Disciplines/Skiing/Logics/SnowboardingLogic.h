#pragma once
#include "Game/Disciplines/Skiing/Logics/BaseLogic.h"

// The logic of the snowboard slalom, super-G and downhill: a snowboarder, and the HUD as its
// menu defines it.
class SnowboardingLogic : public BaseLogic {
public:
    explicit SnowboardingLogic(DisciplineState* state) : BaseLogic(state) {}
    ~SnowboardingLogic() override = default;

    void InitHud() override {}
    SkiingBaseCharacter* CreateCharacter() override;
};
