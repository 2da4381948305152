#pragma once
#include "Game/GameStates/MainMenu/MainMenuSubState.h"

class Menu;

// The top menu: career, quickplay, multiplayer, options and credits. Entering it starts over:
// the players, the board and the modes go back to their defaults. It has no back target.
class DefaultSubState : public MainMenuSubState {
public:
    static constexpr const char* MENU_NAME = "MainMenu";

    using MainMenuSubState::MainMenuSubState;

    void PrepareState(States previous) override;
    void EnterState(States previous) override;
    void LeaveState(States next) override;
    int OnMessage(int message, void* data) override;

    // The menu shown; null until the screen is first entered.
    Menu* menu = nullptr;
};
