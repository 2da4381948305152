#include "Library/Main/MainProgram.h"

#include "Console/pad/WPAD.h"
#include "Library/Input/wii/BalanceBoardInput.h"
#include "Library/Input/wii/WiiInput.h"

// The controller problems the program watches every frame; the game turns the flags into its
// messages (MainCallbacks::OnMainFlagsChanged).

namespace {

// Longer than this off a needed board, and the player is asked to step back on.
constexpr float NOT_STANDING_LIMIT = 1.0f;
constexpr int BOARD_CHANNEL = BalanceBoardInput::CHANNEL;

}  // namespace

void MainProgram::CheckControllerConnections() {
    const WiiInput* input = WiiInput::Instance();
    for (int pad = 0; pad < WiiInput::MAX_CONTROLLERS; ++pad) {
        if (input->IsRequired(pad) && !input->IsPadConnectionDone(pad)) {
            SetMainFlag(MAINFLAG_REMOTE_DISCONNECTED, true, pad);
            return;
        }
    }
    SetMainFlag(MAINFLAG_REMOTE_DISCONNECTED, false, 0);
}

// The board takes the fourth channel: a board there is no extension, and a failed probe there
// flags nothing.
void MainProgram::CheckExtensionControllers() {
    const WiiInput* input = WiiInput::Instance();
    for (int pad = 0; pad < WiiInput::MAX_CONTROLLERS; ++pad) {
        if (!input->IsRequired(pad) || !input->IsPadConnectionDone(pad)) {
            continue;
        }
        if (pad == BOARD_CHANNEL) {
            u32 type = WPAD_DEV_NOT_FOUND;
            if (WPADProbe(pad, &type) != WPAD_ERR_NONE || type == WiiInput::BALANCE_BOARD_TYPE) {
                continue;
            }
        }
        if (input->GetDeviceType(pad) != WiiInput::DEVICE_CORE) {
            SetMainFlag(MAINFLAG_EXTENSION_CONNECTED, true, pad);
            return;
        }
    }
    SetMainFlag(MAINFLAG_EXTENSION_CONNECTED, false, 0);
}

void MainProgram::CheckBalanceBoard() {
    BalanceBoardInput* board = BalanceBoardInput::Instance();
    const bool needed = board->isRequired && board->IsActivated();
    if (needed && board->IsConnected()) {
        if (board->GetBatteryLevel() == 0) {
            showBatteryMessage = true;
        } else if (showBatteryMessage && board->ShouldCloseLowBatteryMessage()) {
            showBatteryMessage = false;
        }
    }
    SetMainFlag(MAINFLAG_BALANCEBOARD_BATTERY, showBatteryMessage, 0);
    if (!showBatteryMessage) {
        SetMainFlag(MAINFLAG_BALANCEBOARD_DISCONNECTED, needed && !board->isCalibrating && !board->IsConnected(), 0);
    }
    if (board->IsStandingOn()) {
        isNotStandingOnWbcTimer = 0.0f;
    }
    SetMainFlag(MAINFLAG_NOT_ON_BALANCEBOARD,
                needed && !board->isCalibrating && !board->IsStandingOn() &&
                    isNotStandingOnWbcTimer > NOT_STANDING_LIMIT,
                0);
}
