/*
 * Player count screen that sets the red theme. A message named MESSAGE_PREFIX followed by 1 to
 * MAX_PLAYERS sets that many human players and moves on to character select. Any other message
 * falls through to the base, where "Back" leads to the top menu.
 */
#include "Game/GameStates/MainMenu/PlayerCountSubState.h"

#include "Game/Disciplines/Player/PlayerLogic.h"
#include "Library/Menu/MenuManager.h"

void PlayerCountSubState::PrepareState(States) {
    MenuManager::Instance()->LoadMenu(MENU_NAME, false);
    mainMenuState->SwitchMenuColor(MenuHelper::MC_RED);
}

void PlayerCountSubState::EnterState(States) {
    returnToState = MainMenuState::STATE_MAIN;
    MenuManager::Instance()->ShowMenu(MENU_NAME, 0, false);
}

void PlayerCountSubState::LeaveState(States) {
    MenuManager::Instance()->CloseMenu(MENU_NAME, 0, false);
}

int PlayerCountSubState::OnMessage(int message, void* data) {
    int index = 0;
    if (!TestMsg(MESSAGE_PREFIX, message, MAX_PLAYERS, index)) {
        return MainMenuSubState::OnMessage(message, data);
    }
    PlayerLogic::Instance()->SetHumanPlayerCount(index + 1);
    mainMenuState->Switch(MainMenuState::STATE_CHARACTER_SELECT);
    return 1;
}
