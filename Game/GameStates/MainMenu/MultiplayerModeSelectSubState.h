#pragma once
#include "Game/Disciplines/Events/MultiplayerMode.h"
#include "Game/GameStates/MainMenu/MainMenuSubState.h"

// The kind of multiplayer game: quickplay, a custom tournament or a predefined one. It keeps
// the theme of the screens before it; "Back" leads to the control select.
class MultiplayerModeSelectSubState : public MainMenuSubState {
public:
    static constexpr const char* MENU_NAME = "MultiplayerModeSelect";

    using MainMenuSubState::MainMenuSubState;

    void PrepareState(States previous) override;
    void EnterState(States previous) override;
    void LeaveState(States next) override;
    // A mode message is acted on and then still handed to the base, whose answer is returned:
    // the mode messages count as not handled.
    int OnMessage(int message, void* data) override;

private:
    void ChooseMode(MultiplayerMode mode, States next);
};
