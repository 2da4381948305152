#pragma once
#include "Game/GameStates/MainMenu/MainMenuSubState.h"

// The options: the balance-board calibration (an overlay over this screen), the credits (a
// state of their own, which returns here), the highscores and the audio options. "Back" leads
// to the top menu.
class OptionsSubState : public MainMenuSubState {
public:
    static constexpr const char* MENU_NAME = "OptionsMenu";
    static constexpr const char* CALIBRATION_STATE = "BalanceBoardCalibrationState";
    static constexpr const char* CREDITS_STATE = "CreditsState";

    using MainMenuSubState::MainMenuSubState;

    void PrepareState(States previous) override;
    void EnterState(States previous) override;
    void LeaveState(States next) override;
    int OnMessage(int message, void* data) override;
};
