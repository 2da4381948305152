#pragma once
#include "Game/GameStates/MainMenu/MainMenuSubState.h"

class Menu;
class MenuItem;

// Shows which remote each player of a multiplayer game holds: the players take the connected
// remotes (alone or with the nunchuk) in turn, again every frame, so plugging a remote in or
// out shows at once. "StartGame" leads on to the multiplayer mode select.
class WiimoteSelectSubState : public MainMenuSubState {
public:
    static constexpr const char* MENU = "WiimoteMenu";
    static constexpr int INFO_TEXT = 17101;
    // The continue button; menu files name it either way.
    static constexpr const char* CONTINUE = "Continue";
    static constexpr const char* CONTINUE_BUTTON = "ContinueButton";
    // Frames of a player's remote numbers.
    static constexpr int FRAME_ASSIGNED = 1;
    static constexpr int FRAME_OTHER = 2;

    using MainMenuSubState::MainMenuSubState;

    void PrepareState(States previous) override;
    void EnterState(States previous) override;
    void LeaveState(States next) override;
    void Update(float deltaTime) override;
    int OnMessage(int message, void* data) override;

    static bool IsWiimoteAvailable(int remote);

    Menu* menu = nullptr;

private:
    // The continue button under whichever of its two names the menu has it.
    MenuItem* ContinueItem() const;
    const char* ContinueName() const;
    void ShowPlayer(int player, int humanPlayers) const;
};
