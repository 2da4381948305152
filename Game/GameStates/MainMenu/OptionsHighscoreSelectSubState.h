#pragma once
#include "Game/GameStates/MainMenu/MainMenuSubState.h"

class Menu;

// The highscores' choice: the arrows page through the competitions that have events, a toggle
// picks the remote's or the balance board's table (curling has the remote's only), and an
// event button opens that event's table.
class OptionsHighscoreSelectSubState : public MainMenuSubState {
public:
    static constexpr const char* MENU_NAME = "OptionsHighscoreMenu";
    static constexpr const char* SCREENSHOT_ARCHIVE = "data/bigscreenshots.dat";
    // The controller type's line: 12201 the balance board, 12202 the remote.
    static constexpr int INPUT_DEVICE_TEXT = 12201;
    static constexpr int INPUT_REMOTE = 1;
    static constexpr int INPUT_BALANCE_BOARD = 0;
    // Where the only event's button stands when a competition has one.
    static constexpr float SINGLE_EVENT_X = 160.0f;

    using MainMenuSubState::MainMenuSubState;

    void PrepareState(States) override;
    void EnterState(States) override;
    void LeaveState(States) override;
    int OnMessage(int message, void* data) override;

    // Steps through the competitions with wrap-around, skipping those without events.
    void LeftArrow();
    void RightArrow();
    void UpdateDisplay();

    int GetCompetitionIndex() const { return competitionIndex; }
    int GetInputDevice() const { return inputDevice; }

private:
    void Step(int direction);
    void ToggleInputDevice();
    void ChooseEvent(const void* data);

    Menu* menu = nullptr;
    int competitionIndex = 0;
    int selectedEvent = 0;
    // Kept between visits.
    int inputDevice = INPUT_REMOTE;
};
