/*
 * Any nonzero reading of the action on pad 0 counts as pressed.
 */
#include "Game/GameStates/TestStateInput.h"

#include "Library/Input/InputController.h"

bool TestStateInput::Pressed(int action) {
    return InputController::Instance()->ReadInput(action, PAD) != 0.0f;
}
