#pragma once
#include "Game/BaseState.h"

// Shows the balance board's state as debug text over black: connected or paired, the zero
// point, and the weight on it. The state runs the board's input itself.
class BalanceBoardTestState : public BaseState {
public:
    static constexpr const char* CLASS_NAME = "BalanceBoardTestState";
    // Sets the zero point; the game's input mapper never produces it, so only a mapper of the
    // developers' own does.
    static constexpr int ZERO_POINT_ACTION = 130;
    static constexpr float TEXT_X = 30.0f;

    bool Init() override;
    bool Exit() override;
    bool Update(float deltaTime) override;
    bool Render2d() override;
    const char* GetClassName() override { return CLASS_NAME; }
};
