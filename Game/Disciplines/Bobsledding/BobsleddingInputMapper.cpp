/*
 * Turns the bobsled's action numbers into readings of one remote: A as triggered this frame, Z as
 * held, and the tilt about the long axis as steering. ReadSteering is virtual, so the
 * balance-board mapper keeps the buttons and replaces only the steering.
 */
#include "Game/Disciplines/Bobsledding/BobsleddingInputMapper.h"

#include "Library/Input/wii/WiiInput.h"

#include <algorithm>

int BobsleddingInputMapper::Channel(int pad) {
    if (pad == -1) {
        return 0;
    }
    return pad >= 0 && pad < WiiInput::MAX_CONTROLLERS ? pad : -1;
}

float BobsleddingInputMapper::ReadSteering(int channel) {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    WiiInput::Instance()->GetAcceleration(channel, x, y, z);
    return std::clamp(-WiiInput::CalcRotationX(x, y, z) / FULL_STEER_TILT, -1.0f, 1.0f);
}

float BobsleddingInputMapper::ReadInput(int input, int pad) {
    // Numbers outside the bobsled's range answer 0 without touching the remote.
    if (input < INPUT_A_PRESSED || input > INPUT_POWER_START) {
        return 0.0f;
    }
    const int channel = Channel(pad);
    if (channel < 0) {
        return 0.0f;
    }
    WiiInput* const remotes = WiiInput::Instance();
    const bool aPressed = (remotes->GetButtonsTriggered(channel) & BUTTON_A) != 0;
    switch (input) {
    case INPUT_A_PRESSED:
    case INPUT_POWER_START:
        return aPressed ? static_cast<float>(BUTTON_A) : 0.0f;
    case INPUT_STEER:
        return ReadSteering(channel);
    case INPUT_A_CONSUME:
        remotes->RemoveTriggered(channel, BUTTON_A);
        return aPressed ? 1.0f : 0.0f;
    default:
        // After the range check and the cases above, only INPUT_FRONT_VIEW lands here: Z held.
        return (remotes->GetButtons(channel) & BUTTON_Z) != 0 ? static_cast<float>(BUTTON_Z) : 0.0f;
    }
}
