/*
 * Drives the screen of fixed tournaments. PrepareState loads its menu, EnterState shows it and
 * opens the long-screenshot archive, and LeaveState closes both again. A "Tournament" message
 * stores the chosen index in currentTournament and opens the popup, which UpdatePopupDisplay fills
 * with that tournament's name and events. "Cancel" closes the popup, and "Play" starts the
 * tournament through QuickplayEventSelectSubState::LeaveForEvent. popup stays null whenever no
 * popup is shown, and LeaveState and Play rely on that.
 */
#include "Game/GameStates/MainMenu/PredefinedTournamentSubState.h"

#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/GameStates/MainMenu/EventPictures.h"
#include "Game/GameStates/MainMenu/QuickplayEventSelectSubState.h"
#include "Game/GameStates/MainMenu/ScreenItems.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuImage.h"
#include "Library/Menu/MenuManager.h"

void PredefinedTournamentSubState::PrepareState(States) {
    MenuManager::Instance()->LoadMenu(MENU, false);
}

void PredefinedTournamentSubState::EnterState(States) {
    returnToState = MainMenuState::STATE_MULTIPLAYER_MODE_SELECT;
    menu = MenuManager::Instance()->ShowMenu(MENU, 0, false);
    ScreenItems::ClearFooter(menu);
    // The popup's event pictures come from this archive, so it stays open for as long as the
    // screen is entered.
    EventPictures::OpenArchive(EventPictures::LONG_SCREENSHOT_ARCHIVE);
    if (menu != nullptr) {
        menu->DeselectAll();
    }
}

void PredefinedTournamentSubState::LeaveState(States) {
    // The popup is closed before the menu, so no popup outlives the screen.
    if (popup != nullptr) {
        ClosePopup(0);
    }
    MenuManager::Instance()->CloseMenu(MENU, 0, false);
    menu = nullptr;
    EventPictures::CloseArchive(EventPictures::LONG_SCREENSHOT_ARCHIVE);
}

void PredefinedTournamentSubState::Update(float) {
    // The items are named "Screenshot0" to "Screenshot7". Only the selected one runs as a
    // slideshow, and every other one is set back to a still image each frame.
    for (int i = 0; i < SCREENSHOT_COUNT; ++i) {
        auto* const screenshot = ScreenItems::Find<MenuImage>(menu, ScreenItems::Name("Screenshot%d", i));
        if (screenshot != nullptr) {
            screenshot->SetImageAnimation(screenshot->IsItemSelected(true) ? MenuImage::IA_SLIDESHOW : MenuImage::IA_NONE);
        }
    }
}

void PredefinedTournamentSubState::UpdatePopupDisplay() {
    // Without an open popup there is nothing to fill. The index check keeps GetTournament within
    // its table.
    if (popup == nullptr || currentTournament >= static_cast<int>(EventLogic::TOURNAMENT_COUNT)) {
        return;
    }
    EventLogic* const events = EventLogic::Instance();
    const TournamentEventGroup& tournament = events->GetTournament(static_cast<unsigned int>(currentTournament));
    // Tournament names are consecutive text ids: tournament 3 shows text 12503.
    ScreenItems::SetTextId(ScreenItems::Find<MenuItem>(popup, "Title"), TOURNAMENT_NAME_TEXT + currentTournament);
    for (int slot = 0; slot < static_cast<int>(EventLogic::EVENTS_PER_TOURNAMENT); ++slot) {
        // A negative index marks an empty slot. Its picture is hidden and its name left as it is.
        const int index = tournament.eventIndex[slot];
        const DisciplineEvent* const event =
            index >= 0 ? events->GetEventByIndex(static_cast<unsigned int>(index)) : nullptr;
        MenuItem* const picture = ScreenItems::Find<MenuItem>(popup, ScreenItems::Name("Event%d", slot));
        ScreenItems::SetVisible(picture, event != nullptr);
        MenuItem* const name = ScreenItems::Find<MenuItem>(popup, ScreenItems::Name("EventName%d", slot));
        if (event != nullptr && name != nullptr) {
            ScreenItems::SetText(name, event->GetCompetitionAndStage(event->event - 1, true).c_str());
            EventPictures::Show(picture, EventPictures::LongScreenshot(event->competitionType, event->event), -1);
        }
    }
}

void PredefinedTournamentSubState::ClosePopup(int flags) {
    MenuManager::Instance()->CloseMenu(POPUP, flags, false);
    popup = nullptr;
}

void PredefinedTournamentSubState::Play() {
    EventLogic* const events = EventLogic::Instance();
    // Slot 0 is made current, so the tournament begins with its first event.
    events->SetCurrentTournamentEvent(static_cast<unsigned int>(currentTournament), 0);
    // Only when an event exists are both menus closed, so only then is the pointer cleared.
    // Otherwise the popup stays open and popup still points at it.
    if (QuickplayEventSelectSubState::LeaveForEvent(events->GetCurrentTournamentEvent(), MENU, POPUP)) {
        popup = nullptr;
    }
}

int PredefinedTournamentSubState::OnMessage(int message, void* data) {
    if (message == MessageId("Tournament")) {
        int tournament = 0;
        // Only when ReadIndex succeeds does the popup open. The message counts as handled either
        // way.
        if (ReadIndex(data, static_cast<int>(EventLogic::TOURNAMENT_COUNT), tournament)) {
            currentTournament = tournament;
            popup = MenuManager::Instance()->ShowMenu(POPUP, 0, false);
            UpdatePopupDisplay();
        }
        return 1;
    }
    if (message == MessageId("Cancel")) {
        ClosePopup(0);
        return 1;
    }
    if (message == MessageId("Play")) {
        Play();
        return 1;
    }
    // Messages not handled here, such as going back, are left to MainMenuSubState.
    return MainMenuSubState::OnMessage(message, data);
}
