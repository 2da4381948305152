/*
 * Shows which connected remote each human player holds and lets the player go on to the
 * multiplayer mode select. PrepareState loads the menu, EnterState shows it and LeaveState closes
 * it and drops the pointer, so Update and OnMessage only touch a menu that is on screen. Each
 * Update asks PlayerLogic to assign remotes anew from the remotes that count as available, then
 * redraws the players' rows and turns the continue button on.
 */
#include "Game/GameStates/MainMenu/WiimoteSelectSubState.h"

#include "Game/Disciplines/Player/PlayerLogic.h"
#include "Game/GameStates/MainMenu/ScreenItems.h"
#include "Library/Input/wii/WiiInput.h"
#include "Library/Menu/MenuImage.h"
#include "Library/Menu/MenuManager.h"

void WiimoteSelectSubState::PrepareState(States) {
    MenuManager::Instance()->LoadMenu(MENU, false);
}

// Sets the state that returnToState names before the menu appears.
void WiimoteSelectSubState::EnterState(States) {
    returnToState = MainMenuState::STATE_SELECT_CONTROLS;
    menu = MenuManager::Instance()->ShowMenu(MENU, 0, false);
}

void WiimoteSelectSubState::LeaveState(States) {
    MenuManager::Instance()->CloseMenu(MENU, 0, false);
    menu = nullptr;
}

// Only a remote whose connection is done and that is a bare core or has a nunchuk counts; any
// other device type is left out of the assignment.
bool WiimoteSelectSubState::IsWiimoteAvailable(int remote) {
    const WiiInput* const input = WiiInput::Instance();
    if (!input->IsPadConnectionDone(remote)) {
        return false;
    }
    const unsigned int type = input->GetDeviceType(remote);
    return type == WiiInput::DEVICE_CORE || type == WiiInput::DEVICE_NUNCHUK;
}

// The availability is rebuilt each frame, so the assignment follows remotes that connect or drop
// out.
void WiimoteSelectSubState::Update(float) {
    bool available[PlayerLogic::CHANNEL_COUNT];
    for (int remote = 0; remote < PlayerLogic::CHANNEL_COUNT; ++remote) {
        available[remote] = IsWiimoteAvailable(remote);
    }
    PlayerLogic* const players = PlayerLogic::Instance();
    players->CalcWiimoteAssignments(available);
    const int humanPlayers = players->GetHumanPlayerCount();
    for (int player = 0; player < PlayerLogic::PLAYER_COUNT; ++player) {
        ShowPlayer(player, humanPlayers);
    }
    ScreenItems::SetTextId(ScreenItems::Find<MenuItem>(menu, "InfoText"), INFO_TEXT);
    MenuItem* const next = ContinueItem();
    if (next != nullptr) {
        ScreenItems::SetEnabled(next, true);
        ScreenItems::SetVisible(next, true);
        // SelectOnly uses the same name that found the button, so the highlight lands on it
        // whichever name the menu uses.
        ScreenItems::SelectOnly(menu, ContinueName());
    }
}

// Players at or beyond the human count are hidden. For a shown player assigned remote 2, Number2
// gets FRAME_ASSIGNED and every other number gets FRAME_OTHER. An assignment outside 0 to
// CHANNEL_COUNT − 1 leaves every number at FRAME_OTHER.
void WiimoteSelectSubState::ShowPlayer(int player, int humanPlayers) const {
    MenuItem* const item = ScreenItems::Find<MenuItem>(menu, ScreenItems::Name("Player%d", player));
    if (player >= humanPlayers) {
        ScreenItems::SetVisible(item, false);
        return;
    }
    ScreenItems::SetVisible(item, true);
    const int assigned = PlayerLogic::Instance()->GetWiiMote(player);
    for (int remote = 0; remote < PlayerLogic::CHANNEL_COUNT; ++remote) {
        ScreenItems::SetImageFrame(ScreenItems::Child<MenuImage>(item, ScreenItems::Name("Number%d", remote)),
                                   remote == assigned ? FRAME_ASSIGNED : FRAME_OTHER);
    }
}

// StartGame only moves on when the continue button exists and is enabled. Otherwise the message
// goes to the base class.
int WiimoteSelectSubState::OnMessage(int message, void* data) {
    if (message == MessageId("StartGame")) {
        const MenuItem* const next = ContinueItem();
        if (next != nullptr && next->GetBoolState(MenuItem::STATE_ENABLED)) {
            mainMenuState->Switch(MainMenuState::STATE_MULTIPLAYER_MODE_SELECT);
            return 1;
        }
    }
    return MainMenuSubState::OnMessage(message, data);
}

MenuItem* WiimoteSelectSubState::ContinueItem() const {
    return ScreenItems::Find<MenuItem>(menu, ContinueName());
}

// Falls back to CONTINUE_BUTTON without checking it. If neither name is in the menu, ContinueItem
// returns null and the callers skip the button.
const char* WiimoteSelectSubState::ContinueName() const {
    return ScreenItems::Find<MenuItem>(menu, CONTINUE) != nullptr ? CONTINUE : CONTINUE_BUTTON;
}
