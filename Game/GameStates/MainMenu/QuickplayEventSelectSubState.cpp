/*
 * Runs the quickplay page of one competition at a time and lends its steps as static helpers to
 * other screens. OpenPage picks the starting competition, StepPage moves it, and ShowCompetition
 * draws it. LeaveForEvent closes a screen's menus and starts an event. The state keeps the shown
 * competition in competitionIndex and copies it into the host's selectedCompetitionIndex on each
 * change. The big-screenshot archive is opened in PrepareState and closed in LeaveState.
 */
#include "Game/GameStates/MainMenu/QuickplayEventSelectSubState.h"

#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Player/PlayerLogic.h"
#include "Game/GameStates/MainMenu/EventPictures.h"
#include "Game/GameStates/MainMenu/RequiredMenuItems.h"
#include "Game/GameStates/MainMenu/ScreenItems.h"
#include "Game/Disciplines/Events/DisciplineEvent.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuButton.h"
#include "Library/Menu/MenuImage.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/MenuMasterTemplate.h"

namespace {

// Both frames of a map: its button's normal and highlighted look.
void ShowMap(MenuImage* map, const String& path) {
    // A map item missing from the menu file is skipped.
    if (map == nullptr) {
        return;
    }
    const bool exists = EventPictures::Exists(path);
    // At most frames 0 and 1 are retextured, and none when the picture file is absent. In that
    // case the map is hidden instead.
    for (int frame = 0; exists && frame < map->GetFrameCount() && frame < 2; ++frame) {
        map->ChangeTexture(path, frame);
    }
    ScreenItems::SetVisible(map, exists);
}

}  // namespace

int QuickplayEventSelectSubState::FirstCompetition() {
    const DisciplineEvent* const current = EventLogic::Instance()->GetCurrentEvent();
    return current != nullptr ? current->competitionType : SKIING_DOWNHILL;
}

int QuickplayEventSelectSubState::StepCompetition(const EventLogic& events, int competition, int direction) {
    // Competitions are numbered 0 to LAST_COMPETITION, so this is how many there are.
    const int count = LAST_COMPETITION + 1;
    int next = competition;
    do {
        // Adding count keeps a step of -1 non-negative: from 0 it gives count - 1, wrapping to the
        // last competition. If the loop comes back to the start, no other competition has events
        // and the start is answered.
        next = (next + direction + count) % count;
    } while (next != competition && events.GetEventCountByCompetition(static_cast<CompetitionType>(next)) == 0);
    return next;
}

int QuickplayEventSelectSubState::ShowCompetition(Menu* menu, int competition) {
    MenuItem* const title = ScreenItems::Find<MenuItem>(menu, "CompetitionText");
    // Without the title the page is taken as not shown, and 0 is answered.
    if (title == nullptr) {
        return 0;
    }
    const auto type = static_cast<CompetitionType>(competition);
    ScreenItems::SetText(title, EventLogic::GetCompetitionFullName(competition, " ").c_str());
    const int available = EventLogic::Instance()->GetEventCountByCompetition(type);
    MenuButton* const buttons[2] = {ScreenItems::Find<MenuButton>(menu, "Event0"),
                                    ScreenItems::Find<MenuButton>(menu, "Event1")};
    // With either button missing, only the name is shown, but the real event count is still
    // answered.
    if (buttons[0] == nullptr || buttons[1] == nullptr) {
        return available;
    }
    const int total = DisciplineEvent::GetTotalCompetitionEventCount(type);
    for (int i = 0; i < 2; ++i) {
        // Example: a competition with 2 events in the game but 1 in the table shows both buttons,
        // with the second disabled.
        ScreenItems::SetEnabled(buttons[i], i < available);
        ScreenItems::SetVisible(buttons[i], i < total);
        EventPictures::Show(ScreenItems::Find<MenuItem>(menu, ScreenItems::Name("Screenshot%d", i)),
                            EventPictures::BigScreenshot(type, i + 1), -1);
        ShowMap(ScreenItems::Find<MenuImage>(menu, ScreenItems::Name("Map%d", i)), EventPictures::Map(type, i + 1));
    }
    return available;
}

void QuickplayEventSelectSubState::PlaceFirstButton(Menu* menu, float x) {
    MenuItem* const button = ScreenItems::Find<MenuItem>(menu, "Event0");
    if (button != nullptr) {
        // Only x moves; the rest of the button's rect is kept.
        button->rect.rect.x = x;
    }
}

bool QuickplayEventSelectSubState::LeaveForEvent(DisciplineEvent* event, const char* menu, const char* popup) {
    if (event == nullptr) {
        return false;
    }
    MenuManager* const menus = MenuManager::Instance();
    menus->CloseMenu(menu, 0, false);
    // The screen's menu closes normally, while the popup closes at once.
    menus->CloseMenu(popup, MenuManager::CLOSE_IMMEDIATELY, false);
    EventLogic::Instance()->StartEvent(event, false);
    return true;
}

void QuickplayEventSelectSubState::PrepareState(States) {
    MenuManager::Instance()->LoadMenu(MENU, false);
    EventPictures::OpenArchive(EventPictures::BIG_SCREENSHOT_ARCHIVE);
}

Menu* QuickplayEventSelectSubState::OpenPage(MainMenuState& host, int& competition, int titleId) {
    // The competition is chosen before the page is shown, so the host already knows it when the
    // menu appears.
    competition = FirstCompetition();
    host.selectedCompetitionIndex = competition;
    Menu* const page = MenuManager::Instance()->ShowMenu(MENU, 0, false);
    ScreenItems::ClearFooter(page);
    auto* const title = ScreenItems::Find<MenuMasterTemplate>(page, "MenuMasterTemplate0");
    if (title != nullptr) {
        title->titleId = titleId;
    }
    return page;
}

void QuickplayEventSelectSubState::StepPage(MainMenuState& host, int& competition, int direction) {
    competition = StepCompetition(*EventLogic::Instance(), competition, direction);
    host.selectedCompetitionIndex = competition;
}

void QuickplayEventSelectSubState::EnterState(States) {
    // Back leads to the mode select in multiplayer and to the control select otherwise.
    returnToState = PlayerLogic::Instance()->gameMode == GAMEMODE_MULTIPLAYER
                        ? MainMenuState::STATE_MULTIPLAYER_MODE_SELECT
                        : MainMenuState::STATE_SELECT_CONTROLS;
    menu = OpenPage(*mainMenuState, competitionIndex, TITLE_TEXT);
    // A menu file lacking any of these stops the game here, before UpdateDisplay would work on it.
    RequiredMenuItems::RequireItems(menu, MENU, {"CompetitionText", "Event0", "Event1"});
    UpdateDisplay();
}

void QuickplayEventSelectSubState::LeaveState(States) {
    // After StartEvent has cleared menu, this skips closing the menu a second time.
    if (menu != nullptr) {
        MenuManager::Instance()->CloseMenu(MENU, 0, false);
    }
    menu = nullptr;
    EventPictures::CloseArchive(EventPictures::BIG_SCREENSHOT_ARCHIVE);
}

void QuickplayEventSelectSubState::LeftArrow() {
    StepPage(*mainMenuState, competitionIndex, -1);
    UpdateDisplay();
}

void QuickplayEventSelectSubState::RightArrow() {
    StepPage(*mainMenuState, competitionIndex, 1);
    UpdateDisplay();
}

void QuickplayEventSelectSubState::UpdateDisplay() {
    if (ScreenItems::Find<MenuItem>(menu, "CompetitionText") == nullptr) {
        return;
    }
    // With exactly one event available, the first button is centred and the "Event" child of both
    // buttons is hidden. With 0 or 2 events, the buttons stay paired.
    const bool alone = ShowCompetition(menu, competitionIndex) == 1;
    PlaceFirstButton(menu, alone ? ALONE_X : PAIRED_X);
    for (const char* button : {"Event0", "Event1"}) {
        ScreenItems::SetVisible(ScreenItems::Child<MenuItem>(ScreenItems::Find<MenuItem>(menu, button), "Event"), !alone);
    }
}

void QuickplayEventSelectSubState::StartEvent(DisciplineEvent* event) {
    if (event == nullptr) {
        return;
    }
    // menu is cleared first, so the LeaveState that follows does not close the already closed menu
    // again.
    menu = nullptr;
    MenuManager::Instance()->CloseMenu(MENU, MenuManager::CLOSE_IMMEDIATELY, false);
    EventLogic::Instance()->StartEvent(event, false);
}

int QuickplayEventSelectSubState::OnMessage(int message, void* data) {
    if (message == MessageId("Left") || message == MessageId("Right")) {
        message == MessageId("Left") ? LeftArrow() : RightArrow();
        return 1;
    }
    if (message == MessageId("Event")) {
        int number = 0;
        // Only button index 0 or 1 is accepted. If the table has no such event, StartEvent gets
        // null and does nothing.
        if (ReadIndex(data, 2, number)) {
            StartEvent(EventLogic::Instance()->GetEventByCompetition(static_cast<CompetitionType>(competitionIndex),
                                                                     static_cast<unsigned int>(number)));
        }
        return 1;
    }
    return MainMenuSubState::OnMessage(message, data);
}
