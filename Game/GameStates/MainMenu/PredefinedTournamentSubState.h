#pragma once
#include "Game/GameStates/MainMenu/MainMenuSubState.h"

class Menu;

// The fixed tournaments: choosing one opens a popup with its four events, whose "Play"
// starts the tournament with its first event.
class PredefinedTournamentSubState : public MainMenuSubState {
public:
    static constexpr const char* MENU = "PredefinedTournamentMenu";
    static constexpr const char* POPUP = "PredefinedTournamentPopupMenu";
    static constexpr int TOURNAMENT_NAME_TEXT = 12500;
    // Screenshots on the menu, one per tournament button.
    static constexpr int SCREENSHOT_COUNT = 8;

    using MainMenuSubState::MainMenuSubState;

    void PrepareState(States previous) override;
    void EnterState(States previous) override;
    void LeaveState(States next) override;
    void Update(float deltaTime) override;
    int OnMessage(int message, void* data) override;

    void UpdatePopupDisplay();

    Menu* menu = nullptr;
    Menu* popup = nullptr;
    int currentTournament = 0;

private:
    void ClosePopup(int flags);
    void Play();
};
