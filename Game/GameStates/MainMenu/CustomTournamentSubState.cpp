/*
 * Runs the custom-tournament screen, which reuses the quickplay event page to pick events and a
 * popup to list the tournament's slots. PrepareState loads the page's menu and mounts both picture
 * archives, and LeaveState closes the menus and unmounts them again. Picking an event adds it to
 * the tournament kept by EventLogic, opens the popup and redraws every slot from that tournament.
 * The popup pointer records whether the popup is open, so each path that closes the popup also
 * clears it. "Play" starts the tournament at its first slot.
 */
#include "Game/GameStates/MainMenu/CustomTournamentSubState.h"

#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/GameStates/MainMenu/QuickplayEventSelectSubState.h"
#include "Game/GameStates/MainMenu/EventPictures.h"
#include "Game/GameStates/MainMenu/ScreenItems.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuButton.h"
#include "Library/Menu/MenuManager.h"

void CustomTournamentSubState::PrepareState(States) {
    MenuManager::Instance()->LoadMenu(MENU, false);
    EventPictures::OpenArchive(EventPictures::BIG_SCREENSHOT_ARCHIVE);
    EventPictures::OpenArchive(EventPictures::LONG_SCREENSHOT_ARCHIVE);
}

void CustomTournamentSubState::EnterState(States) {
    // A later Switch to this target counts as a step back, so the panorama slides backward instead
    // of forward.
    returnToState = MainMenuState::STATE_MULTIPLAYER_MODE_SELECT;
    menu = QuickplayEventSelectSubState::OpenPage(*mainMenuState, competitionIndex, TITLE_TEXT);
    // Emptied on each entry, so slots chosen on an earlier visit never carry over.
    EventLogic::Instance()->ClearCustomTournament();
    UpdateDisplay();
}

void CustomTournamentSubState::LeaveState(States) {
    MenuManager* const menus = MenuManager::Instance();
    // The popup is closed before the page it sits over.
    if (popup != nullptr) {
        menus->CloseMenu(POPUP, 0, false);
        popup = nullptr;
    }
    menus->CloseMenu(MENU, 0, false);
    menu = nullptr;
    // These pair with the two archives opened in PrepareState.
    EventPictures::CloseArchive(EventPictures::BIG_SCREENSHOT_ARCHIVE);
    EventPictures::CloseArchive(EventPictures::LONG_SCREENSHOT_ARCHIVE);
}

void CustomTournamentSubState::LeftArrow() {
    // Moves the shown competition back one page and redraws, and RightArrow does the same forward.
    QuickplayEventSelectSubState::StepPage(*mainMenuState, competitionIndex, -1);
    UpdateDisplay();
}

void CustomTournamentSubState::RightArrow() {
    QuickplayEventSelectSubState::StepPage(*mainMenuState, competitionIndex, 1);
    UpdateDisplay();
}

void CustomTournamentSubState::UpdateDisplay() {
    // A menu without the competition text is left as it is, and nothing below runs.
    if (ScreenItems::Find<MenuItem>(menu, "CompetitionText") == nullptr) {
        return;
    }
    // ShowCompetition returns how many events the page offers. A single event puts the first
    // button at ALONE_X, and two or more put it at PAIRED_X.
    const int available = QuickplayEventSelectSubState::ShowCompetition(menu, competitionIndex);
    QuickplayEventSelectSubState::PlaceFirstButton(menu, available == 1 ? QuickplayEventSelectSubState::ALONE_X : QuickplayEventSelectSubState::PAIRED_X);
    const MenuItem* const left = ScreenItems::Find<MenuItem>(menu, "LeftArrow");
    const MenuItem* const right = ScreenItems::Find<MenuItem>(menu, "RightArrow");
    // While an arrow holds the selection, it keeps it, so pressing an arrow again keeps paging.
    // Otherwise the first event is selected whenever the page has one.
    const bool paging = (left != nullptr && left->IsItemSelected(false)) || (right != nullptr && right->IsItemSelected(false));
    if (!paging && available > 0) {
        ScreenItems::SelectOnly(menu, "Event0");
    }
}

void CustomTournamentSubState::UpdatePopupDisplay() {
    if (popup == nullptr) {
        return;
    }
    const TournamentEventGroup& tournament = EventLogic::Instance()->GetTournament(EventLogic::CUSTOM_TOURNAMENT);
    // "Play" is enabled only when slot 0 holds an event (index 0 or above).
    ScreenItems::SetEnabled(ScreenItems::Find<MenuItem>(popup, "Play"), tournament.eventIndex[0] >= 0);
    for (int slot = 0; slot < static_cast<int>(EventLogic::EVENTS_PER_TOURNAMENT); ++slot) {
        ShowSlot(slot, tournament.eventIndex[slot]);
    }
}

void CustomTournamentSubState::ShowSlot(int slot, int eventIndex) const {
    // A slot is drawn only when its picture, its remove button and its name item all exist;
    // otherwise it is skipped silently.
    auto* const picture = ScreenItems::Find<MenuButton>(popup, ScreenItems::Name("Event%d", slot));
    auto* const remove = ScreenItems::Find<MenuButton>(popup, ScreenItems::Name("Remove%d", slot));
    MenuItem* const name = ScreenItems::Find<MenuItem>(popup, ScreenItems::Name("EventName%d", slot));
    if (picture == nullptr || remove == nullptr || name == nullptr) {
        return;
    }
    // A negative index, or one EventLogic cannot resolve, draws the slot as empty.
    const DisciplineEvent* const event =
        eventIndex >= 0 ? EventLogic::Instance()->GetEventByIndex(static_cast<unsigned int>(eventIndex)) : nullptr;
    if (event != nullptr) {
        EventPictures::Show(picture, EventPictures::LongScreenshot(event->competitionType, event->event), -1);
        ScreenItems::SetSelectable(picture, true);
        // A filled slot's remove button uses frames 0 and 1, and an empty slot's is fixed on frame
        // 2. An empty picture also cannot be selected.
        ScreenItems::SetButtonFrames(remove, 0, 1);
        // The event number is passed minus one, so event 1 is asked for stage 0.
        ScreenItems::SetText(name, event->GetCompetitionAndStage(event->event - 1, true).c_str());
    } else {
        picture->SetEmptyTexture(-1);
        ScreenItems::SetSelectable(picture, false);
        ScreenItems::SetButtonFrames(remove, 2, 2);
        ScreenItems::SetText(name, "");
    }
}

void CustomTournamentSubState::AddEvent(int number) {
    EventLogic* const events = EventLogic::Instance();
    const DisciplineEvent* const event =
        events->GetEventByCompetition(static_cast<CompetitionType>(competitionIndex), static_cast<unsigned int>(number));
    // The event is looked up by the shown competition and the button's number. If it is not found,
    // its index stays -1 and nothing is added.
    const int index = event != nullptr ? events->FindEventIndex(*event) : -1;
    if (index < 0) {
        return;
    }
    events->AddCustomTournamentEvent(index);
    // Shown again on every add, then refreshed from the tournament so the new slot appears.
    popup = MenuManager::Instance()->ShowMenu(POPUP, 0, false);
    UpdatePopupDisplay();
}

void CustomTournamentSubState::Play() {
    EventLogic* const events = EventLogic::Instance();
    // The tournament always starts from its first slot.
    events->SetCurrentTournamentEvent(EventLogic::CUSTOM_TOURNAMENT, 0);
    // The popup pointer is cleared only when LeaveForEvent reports true; otherwise the popup stays
    // recorded as open.
    if (QuickplayEventSelectSubState::LeaveForEvent(events->GetCurrentTournamentEvent(), MENU, POPUP)) {
        popup = nullptr;
    }
}

int CustomTournamentSubState::OnMessage(int message, void* data) {
    if (message == MessageId("Left") || message == MessageId("Right")) {
        message == MessageId("Left") ? LeftArrow() : RightArrow();
        return 1;
    }
    if (message == MessageId("Event")) {
        int number = 0;
        // The button number is read from the message data with a bound of 2, and only a successful
        // read adds an event.
        if (ReadIndex(data, 2, number)) {
            AddEvent(number);
        }
        return 1;
    }
    if (message == MessageId("RemoveEvent")) {
        int slot = 0;
        // The slot is read with the tournament's slot count as its bound. After a removal the
        // message still goes on to the base handler, whose result is returned.
        if (ReadIndex(data, static_cast<int>(EventLogic::EVENTS_PER_TOURNAMENT), slot)) {
            EventLogic::Instance()->RemoveCustomTournamentEvent(slot);
            UpdatePopupDisplay();
        }
        return MainMenuSubState::OnMessage(message, data);
    }
    if (message == MessageId("Cancel")) {
        // Cancel closes only the popup. The events chosen so far stay in the tournament.
        MenuManager::Instance()->CloseMenu(POPUP, 0, false);
        popup = nullptr;
        return 1;
    }
    if (message == MessageId("Play")) {
        Play();
        return 1;
    }
    // Any other message, "Back" among them, goes to the base screen.
    return MainMenuSubState::OnMessage(message, data);
}
