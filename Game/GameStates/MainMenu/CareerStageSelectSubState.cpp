/*
 * Runs the career stage screen for the character player 0 currently has. Each stage item's
 * selectability, screenshot, medals and marker are rebuilt from that character's Career, and the
 * chosen stage's popup is filled from EventLogic's stage table. PrepareState loads the menu and
 * opens the long-screenshot archive that the popup pictures read from, and LeaveState closes both,
 * so the popup only has its pictures between those calls. currentStage is shared by the arrows,
 * the footer, the popup and StartStageEvent, which hands the chosen event to
 * QuickplayEventSelectSubState to leave for it.
 */
#include "Game/GameStates/MainMenu/CareerStageSelectSubState.h"

#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Player/Career.h"
#include "Game/Disciplines/Player/CharacterManager.h"
#include "Game/GameStates/MainMenu/EventPictures.h"
#include "Game/GameStates/MainMenu/QuickplayEventSelectSubState.h"
#include "Game/GameStates/MainMenu/ScreenItems.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuImage.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Text/TextManager.h"

#include <algorithm>

namespace {

// Frames of a finished stage's cup: gold 0, silver 1, bronze 2.
int CupFrame(EventLogic::Medal rank) {
    return static_cast<int>(rank);
}

}  // namespace

// Looked up on each call rather than kept, so the screen always follows the character that is
// current for player 0.
Career& CareerStageSelectSubState::ShownCareer() {
    CharacterManager* const characters = CharacterManager::Instance();
    return characters->GetCareer(characters->GetCurrentCharacter(0));
}

// Any value other than the three medals, including no medal, falls to frame 0.
int CareerStageSelectSubState::MedalFrame(const Career& career, unsigned int stage, unsigned int event) {
    switch (career.GetMedialInEvent(stage, event)) {
        case EventLogic::MEDAL_GOLD:
            return 3;
        case EventLogic::MEDAL_SILVER:
            return 2;
        case EventLogic::MEDAL_BRONZE:
            return 1;
        default:
            return 0;
    }
}

void CareerStageSelectSubState::PrepareState(States) {
    MenuManager::Instance()->LoadMenu(MENU, false);
    EventPictures::OpenArchive(EventPictures::LONG_SCREENSHOT_ARCHIVE);
}

void CareerStageSelectSubState::EnterState(States previous) {
    // On each entry, going back from this screen leads to the controls selection state.
    returnToState = MainMenuState::STATE_SELECT_CONTROLS;
    // Starts on the next stage to play, capped at LAST_STAGE: a next stage of 6 would show stage
    // 5.
    currentStage = std::min(ShownCareer().GetNextStage(), LAST_STAGE);
    // Coming from STATE_NO_STATE counts as a return from an event: the menu opens without its
    // opening transition, and the popup check below runs.
    const bool afterEvent = previous == MainMenuState::STATE_NO_STATE;
    menu = MenuManager::Instance()->ShowMenu(MENU, afterEvent ? MenuManager::OPEN_IMMEDIATELY : 0, false);
    ScreenItems::ClearFooter(menu);
    if (menu != nullptr) {
        menu->DeselectAll();
    }
    // The stage items are set before the menu's zero-time update, so that update already sees
    // them.
    UpdateDisplay();
    if (menu != nullptr) {
        menu->Update(0.0f);
    }
    if (!afterEvent) {
        return;
    }
    // The popup opens only when the current stage has at least one finished event. A stage with
    // none leaves the plain stage list.
    const Career::StageProgress& progress = ShownCareer().GetStageProgress(currentStage);
    for (unsigned int event = 0; event < Career::EVENTS_PER_STAGE; ++event) {
        if (progress.IsEventFinished(event)) {
            ShowPopup();
            return;
        }
    }
}

void CareerStageSelectSubState::LeaveState(States) {
    // Closed before the main menu. ClosePopup also clears the pointer.
    if (popup != nullptr) {
        ClosePopup(0);
    }
    MenuManager::Instance()->CloseMenu(MENU, 0, false);
    menu = nullptr;
    // Pairs with the archive opened in PrepareState.
    EventPictures::CloseArchive(EventPictures::LONG_SCREENSHOT_ARCHIVE);
}

void CareerStageSelectSubState::UpdateDisplay() {
    const unsigned int nextStage = ShownCareer().GetNextStage();
    for (unsigned int stage = 0; stage < Career::STAGE_COUNT; ++stage) {
        ShowStage(stage, nextStage);
    }
}

// With nextStage 2: stages 0 and 1 are selectable and show their cup with its rank frame, stage 2
// is selectable and shows Coco, and stages 3 to 5 are locked, with no screenshot and neither
// marker.
void CareerStageSelectSubState::ShowStage(unsigned int stage, unsigned int nextStage) const {
    MenuItem* const item = ScreenItems::Find<MenuItem>(menu, ScreenItems::Name("Stage%d", static_cast<int>(stage)));
    if (item == nullptr) {
        return;
    }
    const bool selectable = stage <= nextStage;
    ScreenItems::SetSelectable(item, selectable);
    ScreenItems::SetVisible(ScreenItems::Child<MenuImage>(item, "Screenshot"), selectable);
    const Career& career = ShownCareer();
    for (unsigned int event = 0; event < Career::EVENTS_PER_STAGE; ++event) {
        MenuImage* const medal = ScreenItems::Child<MenuImage>(item, ScreenItems::Name("Medial%d", static_cast<int>(event) + 1));
        ScreenItems::SetImageFrame(medal, MedalFrame(career, stage, event));
    }
    MenuImage* const coco = ScreenItems::Child<MenuImage>(item, "Coco");
    MenuImage* const cup = ScreenItems::Child<MenuImage>(item, "Cup");
    // Both markers are hidden first, so a stage whose role changed never keeps the other marker.
    ScreenItems::SetVisible(coco, false);
    ScreenItems::SetVisible(cup, false);
    if (stage == nextStage) {
        ScreenItems::SetVisible(coco, true);
    } else if (stage < nextStage) {
        ScreenItems::SetVisible(cup, true);
        ScreenItems::SetImageFrame(cup, CupFrame(career.GetStageRank(stage)));
    }
}

void CareerStageSelectSubState::Update(float) {
    // Runs every frame, so the overlay and the slideshow follow whichever stage item is selected
    // at that moment.
    const unsigned int nextStage = ShownCareer().GetNextStage();
    for (unsigned int stage = 0; stage < Career::STAGE_COUNT; ++stage) {
        MenuItem* const item = ScreenItems::Find<MenuItem>(menu, ScreenItems::Name("Stage%d", static_cast<int>(stage)));
        ScreenItems::SetSelectable(item, stage <= nextStage);
        UpdateScreenshot(item);
    }
}

void CareerStageSelectSubState::UpdateScreenshot(MenuItem* stageItem) const {
    MenuImage* const screenshot = ScreenItems::Child<MenuImage>(stageItem, "Screenshot");
    MenuImage* const overlay = ScreenItems::Child<MenuImage>(stageItem, "overlay_white");
    // A stage item without both images is left alone.
    if (screenshot == nullptr || overlay == nullptr) {
        return;
    }
    // The selected stage plays its screenshot slideshow under a clear overlay. The others stay
    // still under the veil.
    const bool selected = overlay->IsItemSelected(true);
    overlay->color = Color(1.0f, 1.0f, 1.0f, selected ? 0.0f : VEILED_ALPHA);
    screenshot->SetImageAnimation(selected ? MenuImage::IA_SLIDESHOW : MenuImage::IA_NONE);
}

void CareerStageSelectSubState::LeftArrow() {
    // Wraps around: left from stage 0 goes to LAST_STAGE. Locked stages are not skipped here.
    currentStage = currentStage == 0 ? LAST_STAGE : currentStage - 1;
    SetFooter();
    UpdateDisplay();
}

void CareerStageSelectSubState::RightArrow() {
    // The >= also brings any value past LAST_STAGE back to 0.
    currentStage = currentStage >= LAST_STAGE ? 0 : currentStage + 1;
    SetFooter();
    UpdateDisplay();
}

void CareerStageSelectSubState::SetFooter() {
    if (menu != nullptr) {
        // Stage names are consecutive text ids, so stage 3 uses STAGE_NAME_TEXT + 3.
        menu->SetVariable("%FooterText%",
                          TextManager::Instance()->GetText(STAGE_NAME_TEXT + static_cast<int>(currentStage), 0));
    }
}

void CareerStageSelectSubState::UpdatePopupDisplay() {
    if (popup == nullptr) {
        return;
    }
    ScreenItems::SetTextId(ScreenItems::Find<MenuItem>(popup, "Title"), STAGE_NAME_TEXT + static_cast<int>(currentStage));
    EventLogic* const events = EventLogic::Instance();
    // A stage group holds the global event indices of its events, and each index gives the event
    // whose name, medal and picture fill that row.
    const CareerEventGroup& stage = events->GetStage(currentStage);
    const Career& career = ShownCareer();
    for (unsigned int i = 0; i < Career::EVENTS_PER_STAGE; ++i) {
        const int index = static_cast<int>(i);
        MenuItem* const name = ScreenItems::Find<MenuItem>(popup, ScreenItems::Name("EventName%d", index));
        const DisciplineEvent* const event = events->GetEventByIndex(static_cast<unsigned int>(stage.eventIndex[i]));
        // A row with a missing item or event is skipped and keeps its previous content.
        if (name == nullptr || event == nullptr) {
            continue;
        }
        ScreenItems::SetText(name, event->GetCompetitionName().c_str());
        ScreenItems::SetImageFrame(ScreenItems::Find<MenuItem>(popup, ScreenItems::Name("Mask%d", index)),
                                   MedalFrame(career, currentStage, i));
        MenuItem* const picture = ScreenItems::Find<MenuItem>(popup, ScreenItems::Name("Event%d", index));
        // The picture item is visible only when EventPictures::Show returns true for that event's
        // long screenshot.
        ScreenItems::SetVisible(picture, EventPictures::Show(picture, EventPictures::LongScreenshot(event->competitionType, event->event), -1));
    }
}

void CareerStageSelectSubState::ShowPopup() {
    popup = MenuManager::Instance()->ShowMenu(POPUP, 0, false);
    UpdatePopupDisplay();
}

void CareerStageSelectSubState::StartStageEvent(unsigned int event) {
    EventLogic* const events = EventLogic::Instance();
    events->SetCurrentStageEvent(currentStage, event);
    // The menu and popup pointers are cleared only when LeaveForEvent returns true. Otherwise the
    // screen stays as it was.
    if (QuickplayEventSelectSubState::LeaveForEvent(events->GetCurrentStageEvent(), MENU, POPUP)) {
        menu = nullptr;
        popup = nullptr;
    }
}

void CareerStageSelectSubState::ClosePopup(int flags) {
    MenuManager::Instance()->CloseMenu(POPUP, flags, false);
    popup = nullptr;
}

int CareerStageSelectSubState::OnMessage(int message, void* data) {
    if (message == MessageId("Left") || message == MessageId("Right")) {
        message == MessageId("Left") ? LeftArrow() : RightArrow();
        return 1;
    }
    if (message == MessageId("ConfirmStage")) {
        int stage = 0;
        // The stage is taken only when ReadIndex accepts the data below STAGE_COUNT. A stage past
        // the next one to play opens no popup, though currentStage still moves to it.
        if (ReadIndex(data, static_cast<int>(Career::STAGE_COUNT), stage)) {
            currentStage = static_cast<unsigned int>(stage);
            if (currentStage <= ShownCareer().GetNextStage()) {
                ShowPopup();
            }
        }
        return 1;
    }
    if (message == MessageId("Cancel")) {
        // Cancel closes the popup, then the base class handles the message as well.
        ClosePopup(0);
        return MainMenuSubState::OnMessage(message, data);
    }
    if (message == MessageId("Event")) {
        int event = 0;
        // The event index is bounded by EVENTS_PER_STAGE before it is used to set the current
        // stage event.
        if (ReadIndex(data, static_cast<int>(Career::EVENTS_PER_STAGE), event)) {
            StartStageEvent(static_cast<unsigned int>(event));
        }
        return 1;
    }
    return MainMenuSubState::OnMessage(message, data);
}
