/*
 * Shows the credits menu and scrolls its text fields each frame, counting the empty lines that
 * wrap, and switches to returnToState when the count set in EnterState runs out.
 */
#include "Game/GameStates/MainMenu/CreditsSubState.h"

#include "Library/Menu/MenuManager.h"

void CreditsSubState::PrepareState(States) {
    MenuManager::Instance()->LoadMenu(MENU_NAME, false);
}

void CreditsSubState::EnterState(States) {
    returnToState = MainMenuState::STATE_OPTIONS;
    // One empty line per text field must pass before the screen returns.
    trailingLines = CreditLines::TEXT_FIELDS;
    lines.Start(MenuManager::Instance()->ShowMenu(MENU_NAME, 0, false));
}

void CreditsSubState::LeaveState(States) {
    MenuManager::Instance()->CloseMenu(MENU_NAME, 0, false);
}

// The last empty line ends the screen; the lines after it do not move in that frame.
void CreditsSubState::Update(float deltaTime) {
    for (int i = 0; i < CreditLines::TEXT_FIELDS; ++i) {
        // Every field moves by SCROLL_SPEED times the frame time; only a WRAP_EMPTY result counts
        // down.
        if (lines.ScrollLine(i, CreditLines::SCROLL_SPEED * deltaTime) != CreditLines::WRAP_EMPTY) {
            continue;
        }
        --trailingLines;
        if (trailingLines == 0) {
            mainMenuState->Switch(returnToState);
            return;
        }
    }
}

int CreditsSubState::OnMessage(int message, void* data) {
    if (message == MessageId("CloseCredits")) {
        mainMenuState->Switch(MainMenuState::STATE_MAIN);
        return 1;
    }
    return MainMenuSubState::OnMessage(message, data);
}
