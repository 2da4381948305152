#pragma once
#include "Game/GameStates/MainMenu/MainMenuSubState.h"

class Highscore;

// One event's highscore table, shown through the discipline framework's highscore overlay for
// the event and controller type the highscore select chose; the screen returns once the
// overlay has been closed.
class OptionsHighscoreSubState : public MainMenuSubState {
public:
    static constexpr const char* MENU_NAME = "HighscoreMenu";

    using MainMenuSubState::MainMenuSubState;
    ~OptionsHighscoreSubState() override;

    void PrepareState(States) override;
    // Makes the overlay for the chosen event with its table, win mode and display format.
    void EnterState(States) override;
    void LeaveState(States) override;
    void Update(float deltaTime) override;
    void Render() override;
    // While the table is shown, "Back" closes it through the overlay.
    int OnMessage(int message, void* data) override;

    const Highscore* GetHighscore() const { return highscore; }
    int GetCompetitionIndex() const { return competitionIndex; }

private:
    void DestroyHighscore();

    int competitionIndex = 0;
    // Owned while the screen is current.
    Highscore* highscore = nullptr;
};
