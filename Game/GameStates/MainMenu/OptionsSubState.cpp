/*
 * Options screen that routes its four button messages. Calibration is pushed as an overlay after
 * the balance board input is activated, and the credits replace the whole program state. The
 * highscore and audio buttons switch to other screens of the main menu. The screen sets the green
 * theme when prepared.
 */
#include "Game/GameStates/MainMenu/OptionsSubState.h"

#include "Game/Disciplines/Player/PlayerLogic.h"
#include "Library/Input/wii/BalanceBoardInput.h"
#include "Library/Main/MainProgram.h"
#include "Library/Menu/MenuManager.h"

void OptionsSubState::PrepareState(States) {
    MenuManager::Instance()->LoadMenu(MENU_NAME, false);
    mainMenuState->SwitchMenuColor(MenuHelper::MC_GREEN);
}

void OptionsSubState::EnterState(States) {
    returnToState = MainMenuState::STATE_MAIN;
    MenuManager::Instance()->ShowMenu(MENU_NAME, 0, false);
}

void OptionsSubState::LeaveState(States) {
    MenuManager::Instance()->CloseMenu(MENU_NAME, 0, false);
}

int OptionsSubState::OnMessage(int message, void* data) {
    if (message == MessageId("ShowBalanceBoard")) {
        // The board input is activated before the calibration overlay is pushed, so it is already
        // active when the overlay begins.
        BalanceBoardInput::Instance()->Activate();
        MainProgram::Instance()->PushOverlay(CALIBRATION_STATE, {});
    } else if (message == MessageId("ShowCredits")) {
        // The credits return to the main menu, whose entry then opens this screen again.
        PlayerLogic::Instance()->gameMode = GAMEMODE_CREDITS;
        MainProgram::Instance()->Switch(CREDITS_STATE, {});
    } else if (message == MessageId("ShowHighscores")) {
        mainMenuState->Switch(MainMenuState::STATE_OPTIONS_HIGHSCORE_SELECT);
    } else if (message == MessageId("ShowAudio")) {
        mainMenuState->Switch(MainMenuState::STATE_OPTIONS_AUDIO);
    } else {
        return MainMenuSubState::OnMessage(message, data);
    }
    return 1;
}
