/*
 * Screen that shows one event's highscore table through a Highscore object. The object is created
 * on entry and deleted on leaving, on a later entry and in the destructor. Entry reads the event
 * index and controller choice that the select screen left in the host. Updates, drawing and
 * messages go to the overlay while it is shown, and the first update after it hides switches back.
 */
#include "Game/GameStates/MainMenu/OptionsHighscoreSubState.h"

#include "Game/Disciplines/Events/DisciplineEvent.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Highscore/Highscore.h"
#include "Game/Disciplines/Profile/Profile.h"
#include "Game/GameStates/MainMenu/OptionsHighscoreSelectSubState.h"
#include "Library/Menu/MenuManager.h"

OptionsHighscoreSubState::~OptionsHighscoreSubState() {
    DestroyHighscore();
}

void OptionsHighscoreSubState::PrepareState(States) {
    MenuManager::Instance()->LoadMenu(MENU_NAME, false);
}

// Curling has only the remote's table.
void OptionsHighscoreSubState::EnterState(States) {
    returnToState = MainMenuState::STATE_OPTIONS_HIGHSCORE_SELECT;
    const int event = mainMenuState->selectedEvent;
    EventLogic* const events = EventLogic::Instance();
    // A negative host event, or an index EventLogic does not return an event for, gives
    // NO_COMPETITION for the table's win mode and format.
    const DisciplineEvent* const chosen = event >= 0 ? events->GetEventByIndex(static_cast<unsigned int>(event)) : nullptr;
    competitionIndex = chosen != nullptr ? chosen->competitionType : NO_COMPETITION;
    const bool balanceBoard = mainMenuState->inputDevice == OptionsHighscoreSelectSubState::INPUT_BALANCE_BOARD &&
                              competitionIndex != CURLING_COMPETITION;
    // Any overlay left from an earlier entry is deleted before a new one is made, so at most one
    // is owned at a time.
    DestroyHighscore();
    highscore = new Highscore(true, event, false);
    highscore->highscoreTable = Profile::Instance()->GetHighscoreTable(event, balanceBoard);
    const CompetitionType competition = static_cast<CompetitionType>(competitionIndex);
    highscore->highestWins = events->IsHighestWins(competition);
    highscore->displayFormat = events->GetDisplayFormat(competition);
    highscore->Refresh();
}

void OptionsHighscoreSubState::LeaveState(States) {
    DestroyHighscore();
}

void OptionsHighscoreSubState::DestroyHighscore() {
    delete highscore;
    highscore = nullptr;
}

// Once the overlay has been closed the screen goes back, without the negative sound.
void OptionsHighscoreSubState::Update(float deltaTime) {
    if (highscore == nullptr) {
        return;
    }
    if (highscore->IsShown()) {
        highscore->Update(deltaTime, true);
    } else {
        mainMenuState->Switch(returnToState);
    }
}

void OptionsHighscoreSubState::Render() {
    if (highscore != nullptr) {
        highscore->Render();
    }
}

int OptionsHighscoreSubState::OnMessage(int message, void* data) {
    int offered = message;
    if (highscore != nullptr && highscore->IsShown()) {
        if (message == MessageId(BACK_MESSAGE)) {
            // While the overlay shows, "Back" is passed on as "HighscoreContinue". If the overlay
            // does not take it, the base gets that message instead of "Back", so no back switch
            // happens here.
            offered = MessageId("HighscoreContinue");
        }
        if (highscore->OnMessage(offered, data)) {
            return 1;
        }
    }
    return MainMenuSubState::OnMessage(offered, data);
}
