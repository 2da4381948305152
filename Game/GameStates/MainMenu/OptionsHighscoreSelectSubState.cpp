/*
 * Highscore selection screen. The arrows move competitionIndex through the competition types with
 * wrap-around, a toggle sets which controller's table is meant, and an event message picks one of
 * up to two events. The chosen competition, event and controller are written to the host's fields,
 * where the highscore screen reads them on entry. The screenshot archive is opened asynchronously
 * when the screen is prepared and closed when it is left.
 */
#include "Game/GameStates/MainMenu/OptionsHighscoreSelectSubState.h"

#include "Game/Disciplines/Events/DisciplineEvent.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Library/File/DataFileSystem.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/MenuText.h"

#include <cstdio>

namespace {

// Competition indices run from 0 to this value, and Step wraps past either end.
constexpr int LAST_COMPETITION = BIATHLON_COMPETITION;
// A competition has at most two events.
constexpr int EVENT_BUTTONS = 2;
constexpr int NAME_SIZE = 24;

int EventCount(int competition) {
    return EventLogic::Instance()->GetEventCountByCompetition(static_cast<CompetitionType>(competition));
}

void Show(MenuItem* item, bool shown) {
    if (item != nullptr) {
        item->SetBoolState(MenuItem::STATE_VISIBLE, shown, true);
    }
}

}  // namespace

void OptionsHighscoreSelectSubState::PrepareState(States) {
    MenuManager::Instance()->LoadMenu(MENU_NAME, false);
    DataFileSystem::Instance()->Open(SCREENSHOT_ARCHIVE, DataFileSystem::OM_ASYNC, DataFileSystem::MH_DEFAULT);
}

void OptionsHighscoreSelectSubState::EnterState(States) {
    // A negative host index means nothing was chosen yet, so the screen starts at SKIING_DOWNHILL.
    // Otherwise it reopens on the last competition shown.
    competitionIndex = mainMenuState->selectedCompetitionIndex < 0 ? SKIING_DOWNHILL
                                                                   : mainMenuState->selectedCompetitionIndex;
    mainMenuState->selectedCompetitionIndex = competitionIndex;
    returnToState = MainMenuState::STATE_OPTIONS;
    menu = MenuManager::Instance()->ShowMenu(MENU_NAME, 0, false);
    if (menu != nullptr) {
        menu->SetVariable("%FooterText%", "");
    }
    UpdateDisplay();
}

void OptionsHighscoreSelectSubState::LeaveState(States) {
    MenuManager::Instance()->CloseMenu(MENU_NAME, 0, false);
    DataFileSystem::Instance()->Close(SCREENSHOT_ARCHIVE, false);
}

void OptionsHighscoreSelectSubState::LeftArrow() {
    Step(-1);
}

void OptionsHighscoreSelectSubState::RightArrow() {
    Step(1);
}

// Curling has only the remote's table.
void OptionsHighscoreSelectSubState::Step(int direction) {
    const int start = competitionIndex;
    // The loop stops at the first competition that has events, or back at the start after a full
    // lap if none has any. Going left from 0, the first competition tried is LAST_COMPETITION.
    do {
        competitionIndex += direction;
        if (competitionIndex > LAST_COMPETITION) {
            competitionIndex = 0;
        } else if (competitionIndex < 0) {
            competitionIndex = LAST_COMPETITION;
        }
    } while (competitionIndex != start && EventCount(competitionIndex) == 0);
    // Landing on curling forces the remote, so no balance-board choice is left in place for it.
    if (competitionIndex == CURLING_COMPETITION) {
        inputDevice = INPUT_REMOTE;
    }
    mainMenuState->selectedCompetitionIndex = competitionIndex;
    UpdateDisplay();
}

void OptionsHighscoreSelectSubState::ToggleInputDevice() {
    // The toggle goes to the board only from the remote and never for curling. From the board it
    // always returns to the remote.
    const bool toBoard = inputDevice == INPUT_REMOTE && competitionIndex != CURLING_COMPETITION;
    inputDevice = toBoard ? INPUT_BALANCE_BOARD : INPUT_REMOTE;
    UpdateDisplay();
}

void OptionsHighscoreSelectSubState::UpdateDisplay() {
    if (menu == nullptr || !MenuManager::Instance()->IsMenuVisible(menu)) {
        return;
    }
    if (auto* const text = dynamic_cast<MenuText*>(menu->GetItem("CompetitionText"))) {
        text->text = EventLogic::GetCompetitionFullName(competitionIndex, " ");
    }
    if (auto* const text = dynamic_cast<MenuText*>(menu->GetItem("InputDeviceText"))) {
        text->text = String();
        // The literal text is emptied and the line is picked by id. INPUT_BALANCE_BOARD (0) gives
        // INPUT_DEVICE_TEXT itself, and INPUT_REMOTE (1) gives the next id.
        text->textId = INPUT_DEVICE_TEXT + inputDevice;
    }
    MenuItem* buttons[EVENT_BUTTONS] = {};
    for (int i = 0; i < EVENT_BUTTONS; ++i) {
        char name[NAME_SIZE];
        std::snprintf(name, sizeof(name), "Event%i", i);
        buttons[i] = menu->GetItem(name);
    }
    // Unless both "Event0" and "Event1" exist, the button layout is left as it is.
    if (buttons[0] == nullptr || buttons[1] == nullptr) {
        return;
    }
    const CompetitionType competition = static_cast<CompetitionType>(competitionIndex);
    const int available = EventCount(competitionIndex);
    const int total = DisciplineEvent::GetTotalCompetitionEventCount(competition);
    for (int i = 0; i < EVENT_BUTTONS; ++i) {
        // A button is visible for each event the competition has in total, but enabled only for
        // those EventLogic reports. With a total of 2 and 1 available, the second button is
        // visible but disabled.
        buttons[i]->SetBoolState(MenuItem::STATE_ENABLED, i < available, true);
        buttons[i]->SetBoolState(MenuItem::STATE_VISIBLE, i < total, true);
    }
    const bool single = available == 1;
    // With exactly one available event, the first button moves to SINGLE_EVENT_X and every
    // button's "Event" child is hidden. Otherwise the first button returns to x 0 and the children
    // are shown.
    buttons[0]->rect.rect.x = single ? SINGLE_EVENT_X : 0.0f;
    for (MenuItem* const button : buttons) {
        Show(button->GetChild("Event"), !single);
    }
}

// An event number without an event leaves the screen where it is; the host's choice is
// taken either way.
void OptionsHighscoreSelectSubState::ChooseEvent(const void* data) {
    int number = 0;
    // The parameter must be 0 or 1, the number of the button within the competition.
    if (!ReadIndex(data, EVENT_BUTTONS, number)) {
        return;
    }
    EventLogic* const events = EventLogic::Instance();
    const DisciplineEvent* const event =
        events->GetEventByCompetition(static_cast<CompetitionType>(competitionIndex), static_cast<unsigned int>(number));
    // The host receives the event's index in the whole event list, not its number within the
    // competition, and -1 when there is no such event.
    selectedEvent = event != nullptr ? events->FindEventIndex(*event) : -1;
    mainMenuState->selectedCompetitionIndex = competitionIndex;
    mainMenuState->selectedEvent = selectedEvent;
    mainMenuState->inputDevice = inputDevice;
    if (selectedEvent >= 0) {
        mainMenuState->Switch(MainMenuState::STATE_OPTIONS_HIGHSCORE);
    }
}

int OptionsHighscoreSelectSubState::OnMessage(int message, void* data) {
    if (message == MessageId("Left")) {
        LeftArrow();
    } else if (message == MessageId("Right")) {
        RightArrow();
    } else if (message == MessageId("InputDeviceLeft") || message == MessageId("InputDeviceRight")) {
        ToggleInputDevice();
    } else if (message == MessageId("Event")) {
        ChooseEvent(data);
    } else {
        return MainMenuSubState::OnMessage(message, data);
    }
    return 1;
}
