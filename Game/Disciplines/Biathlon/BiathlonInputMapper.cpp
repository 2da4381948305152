/*
 * Turns the remotes' buttons and accelerometers into the biathlon's action values. Update runs
 * once a frame over every remote channel, turns each remote's tilt into a kick through StepKick
 * and stores it in kick. ReadInput answers the two kick actions from that array and reads crouch,
 * swing and all other actions from the remote at the moment of the call, so a kick lasts for the
 * reads of one frame.
 */
#include "Game/Disciplines/Biathlon/BiathlonInputMapper.h"

#include "Console/pad/KPAD.h"
#include "Game/Disciplines/Biathlon/BiathlonInputSettings.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

constexpr u32 CROSS_PAD = KPAD_BUTTON_LEFT | KPAD_BUTTON_RIGHT | KPAD_BUTTON_DOWN | KPAD_BUTTON_UP;

float Flag(bool on) { return on ? 1.0f : 0.0f; }

float Crouch(int channel) {
    const u32 held = WiiInput::Instance()->GetButtons(channel);
    // Button 2 alone gives 1, any cross-pad direction alone gives 0, and both or neither give 0.5.
    return 0.5f + ((held & KPAD_BUTTON_2) != 0 ? 0.5f : 0.0f) - ((held & CROSS_PAD) != 0 ? 0.5f : 0.0f);
}

float Shake(float acceleration) {
    using M = BiathlonInputMapper;
    // For example, an acceleration of 2.4 gives (2.4 - 1.4) * 0.5 = 0.5; from 3.4 on, the shake is
    // full.
    return std::clamp((std::fabs(acceleration) - M::SHAKE_FLOOR) * M::SHAKE_SCALE, 0.0f, 1.0f);
}

float Sprint(int channel) {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    WiiInput::Instance()->GetAcceleration(channel, x, y, z);
    return std::min(1.0f, Shake(x) + Shake(y));
}

float TakeA(int channel) {
    WiiInput* const input = WiiInput::Instance();
    if ((input->GetButtonsTriggered(channel) & KPAD_BUTTON_A) == 0) {
        return 0.0f;
    }
    input->RemoveTriggered(channel, KPAD_BUTTON_A);
    return 1.0f;
}

float SteerThreshold(const BiathlonInputSettings* settings) {
    // Without settings, a default-constructed settings object supplies the threshold.
    return settings != nullptr ? settings->steerThreshold : BiathlonInputSettings().steerThreshold;
}

}  // namespace

BiathlonInputMapper::BiathlonInputMapper(BiathlonInputSettings* settings_) : settings(settings_) {}

void BiathlonInputMapper::Reset() {
    std::fill(std::begin(lastDir), std::end(lastDir), 0);
    std::fill(std::begin(kick), std::end(kick), 0);
}

float BiathlonInputMapper::Tilt(int channel) {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    WiiInput::Instance()->GetAcceleration(channel, x, y, z);
    return WiiInput::CalcRotationX(x, y, z);
}

int BiathlonInputMapper::StepKick(float tilt, float threshold, int& last) {
    // The side is forgotten once the tilt is back at or across the middle, which arms the next
    // kick.
    if ((last >= 1 && tilt <= 0.0f) || (last < 0 && tilt > 0.0f)) {
        last = 0;
    }
    if (last != 0) {
        return 0;
    }
    if (tilt < -threshold) {
        last = -1;
    } else if (tilt > threshold) {
        last = 1;
    }
    // With threshold 0.75, the tilts 0.9, 0.9, -0.1 give 1, 0, 0: the first sets lastDir, the
    // second is held off by it, and the third clears it without passing -0.75.
    return last;
}

void BiathlonInputMapper::Update(float) {
    const float threshold = SteerThreshold(settings);
    for (int channel = 0; channel < REMOTES; ++channel) {
        // The tilt is negated, so a remote tilted below minus the threshold kicks right and one
        // tilted above it kicks left.
        kick[channel] = StepKick(-Tilt(channel), threshold, lastDir[channel]);
    }
}

float BiathlonInputMapper::ReadInput(int input, int pad) {
    const int channel = Channel(pad);
    if (!IsRemote(channel)) {
        return 0.0f;
    }
    switch (input) {
    case ACTION_KICK_LEFT:
        return Flag(kick[channel] == -1);
    case ACTION_KICK_RIGHT:
        return Flag(kick[channel] == 1);
    case ACTION_CROUCH:
        return Crouch(channel);
    case ACTION_SWING:
        // A tilt of -0.4 reads as a swing of 0.4 / 0.8 = 0.5.
        return std::clamp(-Tilt(channel) / FULL_SWING_TILT, -1.0f, 1.0f);
    default:
        return ReadRemote(input, channel);
    }
}

float BiathlonInputMapper::ReadRemote(int input, int channel) {
    if (!IsRemote(channel)) {
        return 0.0f;
    }
    const WiiInput* const remote = WiiInput::Instance();
    switch (input) {
    case ACTION_A_HELD:
        return Flag((remote->GetButtons(channel) & KPAD_BUTTON_A) != 0);
    case ACTION_LOOK_BACK:
        return Flag((remote->GetButtons(channel) & KPAD_BUTTON_Z) != 0);
    case ACTION_FIRE:
        return Flag((remote->GetButtonsTriggered(channel) & KPAD_BUTTON_B) != 0);
    case ACTION_RELOAD:
        // Unlike ACTION_A_TAKEN, this leaves the A press in place for later readers.
        return Flag(Tilt(channel) < -FULL_SWING_TILT && (remote->GetButtonsTriggered(channel) & KPAD_BUTTON_A) != 0);
    case ACTION_A_TAKEN:
        return TakeA(channel);
    case ACTION_SPRINT:
        return Sprint(channel);
    default:
        return 0.0f;
    }
}
