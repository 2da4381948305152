/*
 * Runs the top menu of the main-menu state. Preparing the screen fades the backdrop to grey.
 * Entering it resets the players to their defaults, and each button records the game mode before
 * moving to the next screen.
 */
#include "Game/GameStates/MainMenu/DefaultSubState.h"

#include "Game/Disciplines/Player/PlayerLogic.h"
#include "Game/GameStates/MainMenu/RequiredMenuItems.h"
#include "Library/Menu/MenuManager.h"

void DefaultSubState::PrepareState(States) {
    MenuManager::Instance()->LoadMenu(MENU_NAME, false);
    // The theme change only starts a cross-fade when the previous colour differs.
    mainMenuState->SwitchMenuColor(MenuHelper::MC_GREY);
}

void DefaultSubState::EnterState(States) {
    // The players are reset before the menu appears, so each visit starts from defaults.
    PlayerLogic::Instance()->SetToDefault();
    menu = MenuManager::Instance()->ShowMenu(MENU_NAME, 0, false);
    // Only these four messages are listed as required, and "Credits" is handled below without
    // being listed.
    RequiredMenuItems::RequireMessages(menu, MENU_NAME, {"Career", "QuickPlay", "Multiplayer", "Options"});
}

void DefaultSubState::LeaveState(States) {
    MenuManager::Instance()->CloseMenu(MENU_NAME, 0, false);
}

int DefaultSubState::OnMessage(int message, void* data) {
    PlayerLogic* const players = PlayerLogic::Instance();
    if (message == MessageId("Career")) {
        // The mode is stored before switching, because the main-menu state reads it to choose the
        // first screen when it is entered again after an event.
        players->gameMode = GAMEMODE_1P_CAREER;
        mainMenuState->Switch(MainMenuState::STATE_CHARACTER_SELECT);
    } else if (message == MessageId("QuickPlay")) {
        players->gameMode = GAMEMODE_1P_QUICKPLAY;
        mainMenuState->Switch(MainMenuState::STATE_CHARACTER_SELECT);
    } else if (message == MessageId("Multiplayer")) {
        players->gameMode = GAMEMODE_MULTIPLAYER;
        mainMenuState->Switch(MainMenuState::STATE_PLAYERCOUNT);
    } else if (message == MessageId("Options")) {
        // Options and credits switch screens without touching the game mode.
        mainMenuState->Switch(MainMenuState::STATE_OPTIONS);
    } else if (message == MessageId("Credits")) {
        mainMenuState->Switch(MainMenuState::STATE_CREDITS);
    } else {
        // Unknown messages go to the base screen and return its result; every branch above returns
        // 1.
        return MainMenuSubState::OnMessage(message, data);
    }
    return 1;
}
