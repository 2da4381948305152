#pragma once
#include "Game/GameStates/MainMenu/MainMenuSubState.h"

// How many play in multiplayer: the messages "PlayerCount_1" to "PlayerCount_4" make that many
// players human and go on to the character select; "Back" leads to the top menu.
class PlayerCountSubState : public MainMenuSubState {
public:
    static constexpr const char* MENU_NAME = "PlayerCountMenu";
    static constexpr const char* MESSAGE_PREFIX = "PlayerCount_";
    static constexpr int MAX_PLAYERS = 4;

    using MainMenuSubState::MainMenuSubState;

    void PrepareState(States previous) override;
    void EnterState(States previous) override;
    void LeaveState(States next) override;
    int OnMessage(int message, void* data) override;
};
