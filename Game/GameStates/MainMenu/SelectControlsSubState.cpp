/*
 * Runs the controls screen. "ChooseWiimote" switches the board off and goes on with the remotes.
 * "ChooseWbc" goes to the board at once outside multiplayer, and through a confirming popup in
 * multiplayer. ChooseBalanceBoard either goes on with a board that is already active, or activates
 * it and pushes the calibration overlay. That overlay later answers with "WbcCalibrationDone" or
 * "WbcCalibrationFailed". SwitchToNextSubState then picks the next screen from PlayerLogic's game
 * mode and useBalanceBoard.
 */
#include "Game/GameStates/MainMenu/SelectControlsSubState.h"

#include "Game/Disciplines/Player/PlayerLogic.h"
#include "Library/Input/wii/BalanceBoardInput.h"
#include "Library/Input/wii/WiiInput.h"
#include "Library/Main/MainProgram.h"
#include "Library/Menu/MenuManager.h"

void SelectControlsSubState::PrepareState(States) {
    MenuManager::Instance()->LoadMenu(MENU, false);
}

void SelectControlsSubState::EnterState(States) {
    // On entry all remotes drive the menus again, after ChooseBalanceBoard may have left only
    // remote 0 active.
    WiiInput::Instance()->SetAllActive(true);
    returnToState = MainMenuState::STATE_CHARACTER_SELECT;
    MenuManager::Instance()->ShowMenu(MENU, 0, false);
}

void SelectControlsSubState::LeaveState(States) {
    if (popup != nullptr) {
        CloseBoardPopup(0);
    }
    MenuManager::Instance()->CloseMenu(MENU, 0, false);
}

int SelectControlsSubState::OnMessage(int message, void* data) {
    PlayerLogic* const players = PlayerLogic::Instance();
    if (message == MessageId("ChooseWbc")) {
        if (players->gameMode != GAMEMODE_MULTIPLAYER) {
            ChooseBalanceBoard();
        } else if (popup == nullptr) {
            popup = MenuManager::Instance()->ShowMenu(BOARD_POPUP, 0, false);
        }
        return 1;
    }
    if (message == MessageId("ConfirmBalanceBoard")) {
        // The popup closes at once, so it is gone before the calibration overlay or the next
        // screen appears.
        CloseBoardPopup(MenuManager::CLOSE_IMMEDIATELY);
        ChooseBalanceBoard();
        return 1;
    }
    if (message == MessageId("CancelBalanceBoard")) {
        CloseBoardPopup(0);
        return 1;
    }
    if (message == MessageId("WbcCalibrationDone")) {
        // A finished calibration counts as choosing the board.
        players->useBalanceBoard = true;
        SwitchToNextSubState();
        return 1;
    }
    if (message == MessageId("WbcCalibrationFailed")) {
        // A failed calibration keeps this screen and gives the menus back to every remote.
        WiiInput::Instance()->SetAllActive(true);
        return 1;
    }
    if (message == MessageId("ChooseWiimote")) {
        BalanceBoardInput* const board = BalanceBoardInput::Instance();
        // The board is deactivated only when it is active; the remotes are then all made active.
        if (board->IsActivated()) {
            board->Deactivate();
        }
        WiiInput::Instance()->SetAllActive(true);
        players->useBalanceBoard = false;
        SwitchToNextSubState();
        return 1;
    }
    return MainMenuSubState::OnMessage(message, data);
}

void SelectControlsSubState::ChooseBalanceBoard() {
    BalanceBoardInput* const board = BalanceBoardInput::Instance();
    if (board->IsActivated()) {
        PlayerLogic::Instance()->useBalanceBoard = true;
        SwitchToNextSubState();
    } else {
        // An inactive board is activated and calibrated first. The choice is made only when the
        // overlay reports that calibration is done.
        board->Activate();
        MainProgram::Instance()->PushOverlay(CALIBRATION_STATE, {});
    }
    // Only remote 0 drives the menus during the calibration and after it.
    WiiInput* const input = WiiInput::Instance();
    input->SetAllActive(false);
    input->SetActive(0, true);
}

void SelectControlsSubState::SwitchToNextSubState() {
    PlayerLogic* const players = PlayerLogic::Instance();
    switch (players->gameMode) {
        case GAMEMODE_1P_CAREER:
            mainMenuState->Switch(MainMenuState::STATE_CAREER_STAGE_SELECT);
            break;
        case GAMEMODE_1P_QUICKPLAY:
            mainMenuState->Switch(MainMenuState::STATE_QUICKPLAY_EVENT_SELECT);
            break;
        case GAMEMODE_MULTIPLAYER:
            if (players->useBalanceBoard) {
                // The board's players all share remote 0.
                const bool onlyFirst[PlayerLogic::CHANNEL_COUNT] = {true, false, false, false};
                // The assignment is computed from remote 0 alone before the mode select.
                players->CalcWiimoteAssignments(onlyFirst);
                mainMenuState->Switch(MainMenuState::STATE_MULTIPLAYER_MODE_SELECT);
            } else {
                mainMenuState->Switch(MainMenuState::STATE_WIIMOTE_SELECT);
            }
            break;
        // Other game modes do not leave this screen.
        default:
            break;
    }
}

void SelectControlsSubState::CloseBoardPopup(int flags) {
    MenuManager::Instance()->CloseMenu(BOARD_POPUP, flags, false);
    // Clearing the pointer lets "ChooseWbc" open the popup again and lets LeaveState skip closing
    // it.
    popup = nullptr;
}
