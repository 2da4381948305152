#pragma once
#include "Game/GameStates/MainMenu/MainMenuSubState.h"

class Menu;

// The players put together a tournament of up to four events on the quickplay screen's menu:
// each chosen event goes into the next free slot of the custom tournament, shown in a popup
// where slots can be emptied again; "Play" starts the tournament with its first event. The
// tournament starts empty every time the screen is entered.
class CustomTournamentSubState : public MainMenuSubState {
public:
    static constexpr const char* MENU = "QuickplayEventSelectMenu";
    static constexpr const char* POPUP = "CustomTournamentPopupMenu";
    static constexpr int TITLE_TEXT = 12402;

    using MainMenuSubState::MainMenuSubState;

    void PrepareState(States previous) override;
    void EnterState(States previous) override;
    void LeaveState(States next) override;
    int OnMessage(int message, void* data) override;

    void LeftArrow();
    void RightArrow();
    void UpdateDisplay();
    void UpdatePopupDisplay();

    Menu* menu = nullptr;
    Menu* popup = nullptr;
    int competitionIndex = 0;

private:
    void AddEvent(int number);
    void ShowSlot(int slot, int eventIndex) const;
    void Play();
};
