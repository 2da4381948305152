/*
 * Screen that records the chosen multiplayer mode in the player logic and moves on to the screen
 * for that mode. It only loads, shows and closes its menu, and leaves the colour theme as the
 * previous screen set it.
 */
#include "Game/GameStates/MainMenu/MultiplayerModeSelectSubState.h"

#include "Game/Disciplines/Player/PlayerLogic.h"
#include "Library/Menu/MenuManager.h"

void MultiplayerModeSelectSubState::PrepareState(States) {
    MenuManager::Instance()->LoadMenu(MENU_NAME, false);
}

void MultiplayerModeSelectSubState::EnterState(States) {
    returnToState = MainMenuState::STATE_SELECT_CONTROLS;
    MenuManager::Instance()->ShowMenu(MENU_NAME, 0, false);
}

void MultiplayerModeSelectSubState::LeaveState(States) {
    MenuManager::Instance()->CloseMenu(MENU_NAME, 0, false);
}

int MultiplayerModeSelectSubState::OnMessage(int message, void* data) {
    if (message == MessageId("Quickplay")) {
        ChooseMode(MULTIPLAYERMODE_QUICKPLAY, MainMenuState::STATE_QUICKPLAY_EVENT_SELECT);
    } else if (message == MessageId("CustomTournament")) {
        ChooseMode(MULTIPLAYERMODE_CUSTOM_TOURNAMENT, MainMenuState::STATE_MULTIPLAYER_CUSTOM_TOURNAMENT);
    } else if (message == MessageId("PredefinedTournament")) {
        ChooseMode(MULTIPLAYERMODE_PREDEFINED_TOURNAMENT, MainMenuState::STATE_MULTIPLAYER_PREDEFINED_TOURNAMENT);
    }
    return MainMenuSubState::OnMessage(message, data);
}

// Both the game mode and the multiplayer mode are written before the switch is requested, so they
// are already set when the next screen starts.
void MultiplayerModeSelectSubState::ChooseMode(MultiplayerMode mode, States next) {
    PlayerLogic* const players = PlayerLogic::Instance();
    players->gameMode = GAMEMODE_MULTIPLAYER;
    players->multiplayerMode = mode;
    mainMenuState->Switch(next);
}
