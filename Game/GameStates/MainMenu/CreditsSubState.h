#pragma once
#include "Game/GameStates/CreditLines.h"
#include "Game/GameStates/MainMenu/MainMenuSubState.h"

// The credits inside the main menu: the credit lines of the text database scroll up the
// screen; the screen returns once fourteen empty lines have followed the last credit line up,
// or on "CloseCredits" (to the top menu) or "Back" (to the options).
class CreditsSubState : public MainMenuSubState {
public:
    static constexpr const char* MENU_NAME = "CreditsMenu";

    using MainMenuSubState::MainMenuSubState;

    void PrepareState(States) override;
    void EnterState(States) override;
    void LeaveState(States) override;
    void Update(float deltaTime) override;
    int OnMessage(int message, void* data) override;

    const CreditLines& GetLines() const { return lines; }
    int GetTrailingLines() const { return trailingLines; }

private:
    CreditLines lines;
    // Empty lines still to scroll through before the screen returns.
    int trailingLines = 0;
};
