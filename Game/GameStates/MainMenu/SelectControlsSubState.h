#pragma once
#include "Game/GameStates/MainMenu/MainMenuSubState.h"

class Menu;

// The choice between the remote and the balance board. The board is calibrated by an overlay
// state first unless it is already active; in multiplayer a popup asks before. Then the game
// mode leads on: to the career stages, the quickplay events, or in multiplayer to the mode
// select (with the board, everyone on remote 0) or the remote assignment.
class SelectControlsSubState : public MainMenuSubState {
public:
    static constexpr const char* MENU = "ControlSelectMenu";
    static constexpr const char* BOARD_POPUP = "BalanceBoardPopupMenu";
    static constexpr const char* CALIBRATION_STATE = "BalanceBoardCalibrationState";

    using MainMenuSubState::MainMenuSubState;

    void PrepareState(States previous) override;
    void EnterState(States previous) override;
    void LeaveState(States next) override;
    int OnMessage(int message, void* data) override;

    void ChooseBalanceBoard();
    void SwitchToNextSubState();

    Menu* popup = nullptr;

private:
    void CloseBoardPopup(int flags);
};
