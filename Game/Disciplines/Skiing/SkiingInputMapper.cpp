/*
 * Turns the remote's buttons, tilt and acceleration into the slope races' action values. ReadInput
 * maps the pad to a channel and passes to the static ReadRemote, which dispatches by action to
 * small readers, each querying WiiInput for that channel. Reading ACTION_A_TAKEN removes the A
 * press from the frame's triggered buttons, so it changes what later reads of A see.
 */
#include "Game/Disciplines/Skiing/SkiingInputMapper.h"

#include "Console/pad/KPAD.h"
#include "Game/Disciplines/Skiing/SkiingSettings.h"
#include "Library/Input/wii/WiiInput.h"

#include <algorithm>

namespace {

constexpr u32 CROSS_PAD = KPAD_BUTTON_LEFT | KPAD_BUTTON_RIGHT | KPAD_BUTTON_DOWN | KPAD_BUTTON_UP;

// Returns the bit's own value as a float when set, else 0, so callers can only test for nonzero.
float BitIf(u32 word, u32 bit) {
    return (word & bit) != 0 ? static_cast<float>(bit) : 0.0f;
}

float Steer(int channel, const SkiingSettings* settings) {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    WiiInput::Instance()->GetAcceleration(channel, x, y, z);
    const float fullTilt = std::max(settings->wiimoteMaxAngle, SkiingInputMapper::MIN_STEER_ANGLE);
    // The roll is divided by the full-steer angle and clamped; for example, a full-steer angle of
    // 0.5 and a roll of -0.25 give 0.5. The floor on the angle keeps the division from dividing by
    // zero.
    return std::clamp(-WiiInput::CalcRotationX(x, y, z) / fullTilt, -1.0f, 1.0f);
}

float Accelerate(int channel) {
    const u32 held = WiiInput::Instance()->GetButtons(channel);
    // Starts at coasting: holding 2 gives 1, the cross pad gives 0, and holding both gives 0.5
    // again.
    float demand = 0.5f;
    if ((held & KPAD_BUTTON_2) != 0) {
        demand += 0.5f;
    }
    if ((held & CROSS_PAD) != 0) {
        demand -= 0.5f;
    }
    return demand;
}

float Jump(int channel) {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    WiiInput::Instance()->GetAcceleration(channel, x, y, z);
    return y > SkiingInputMapper::JUMP_ACCELERATION ? 1.0f : 0.0f;
}

float TakeA(int channel) {
    WiiInput* const input = WiiInput::Instance();
    if ((input->GetButtonsTriggered(channel) & KPAD_BUTTON_A) == 0) {
        return 0.0f;
    }
    // Consumes the press so that later readers in the same frame see A as not triggered.
    input->RemoveTriggered(channel, KPAD_BUTTON_A);
    return 1.0f;
}

} // namespace

SkiingInputMapper::SkiingInputMapper(SkiingSettings* settings_) : settings(settings_) {}

float SkiingInputMapper::ReadInput(int input, int pad) {
    return ReadRemote(input, Channel(pad), settings);
}

float SkiingInputMapper::ReadRemote(int input, int channel, const SkiingSettings* settings) {
    const WiiInput* const remote = WiiInput::Instance();
    switch (input) {
    case ACTION_A_PRESSED:
    case ACTION_POWER_START:
        return BitIf(remote->GetButtonsTriggered(channel), KPAD_BUTTON_A);
    case ACTION_STEER:
        return settings != nullptr ? Steer(channel, settings) : 0.0f;
    case ACTION_ACCELERATE:
        return Accelerate(channel);
    case ACTION_JUMP:
        return Jump(channel);
    case ACTION_BOOST:
        return BitIf(remote->GetButtons(channel), KPAD_BUTTON_B);
    case ACTION_A_TAKEN:
        return TakeA(channel);
    case ACTION_Z_HELD:
        return BitIf(remote->GetButtons(channel), KPAD_BUTTON_Z);
    default:
        return 0.0f;
    }
}
