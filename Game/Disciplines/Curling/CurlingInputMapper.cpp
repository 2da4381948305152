/*
 * Turns a remote's buttons and accelerometer into curling's action values. Update pulls the
 * frame's samples of the tracked remote, oldest first, into UpdateDetection, which stores them in
 * three 16-slot ring buffers and from their averages and spreads derives the sweep speed from
 * shaking, a smoothed back-swing angle, a state machine front, swing back, back, swing forward,
 * and the force built up on the forward swing. ReadInput reads buttons straight from the input
 * layer and the swing values from the last Update; EnableThrow clears the force and restarts the
 * gesture at the front.
 */
#include "Game/Disciplines/Curling/CurlingInputMapper.h"

#include "Library/Input/wii/WiiInput.h"
#include "Library/Math/Math.h"

#include <algorithm>
#include <cmath>

namespace {

// The three axes' mean absolute steps summed above this count as shaking, giving full sweep speed.
constexpr float SHAKE_DIFFERENCE = 0.25f;
// The remote is at rest when the averaged length is within 0.1 g of 1 g and the summed variance is
// below REST_VARIANCE.
constexpr float REST_MAGNITUDE = 0.1f;
constexpr float REST_VARIANCE = 0.0015f;
// At rest, an angleFactor below this means the arm is held back.
constexpr float BACK_ANGLE = 0.15f;
constexpr float SWING_Z = 1.1f;
constexpr float FORWARD_Z = 0.9f;
constexpr float FORWARD_Y = -0.4f;
constexpr float STILL_BACK_VARIANCE = 0.01f;
// The number of rest updates in a row needed before rest decides the state.
constexpr int WAIT_FRAMES = 3;
constexpr float SWITCH_TIME = 1.0f;

float Flag(bool set, float value) {
    return set ? value : 0.0f;
}

} // namespace

// For sweeper 0 (own LEFT, other RIGHT): RIGHT alone gives 0, while LEFT alone, both or neither
// give the speed.
float CurlingInputMapper::SweepValue(float speed, unsigned int held, unsigned int own, unsigned int other) {
    // Holding the other side's direction alone leaves this sweeper out.
    return (held & other) != 0 && (held & own) == 0 ? 0.0f : speed;
}

// A negative remote reads channel 0 and one past the controller count reads 0. Button actions
// return the masked bit itself, so confirm gives 2048.0, not 1: callers should test for nonzero.
float CurlingInputMapper::ReadInput(int action, int remote) {
    WiiInput* const input = WiiInput::Instance();
    const int channel = remote < 0 ? 0 : remote;
    if (channel >= WiiInput::MAX_CONTROLLERS) {
        return 0.0f;
    }
    const unsigned int held = input->GetButtons(channel);
    const unsigned int pressed = input->GetButtonsTriggered(channel);
    switch (action) {
        case ACTION_CONFIRM: return static_cast<float>(pressed & BUTTON_A);
        case ACTION_LEFT: return static_cast<float>(held & BUTTON_LEFT);
        case ACTION_RIGHT: return static_cast<float>(held & BUTTON_RIGHT);
        case ACTION_CAMERA: return static_cast<float>(pressed & BUTTON_UP);
        // The result comes from pressed, read before the removal; later reads of A's trigger on
        // this channel no longer see it.
        case ACTION_CONFIRM_CONSUMED:
            input->RemoveTriggered(channel, BUTTON_A);
            return Flag((pressed & BUTTON_A) != 0, 1.0f);
        case ACTION_SWEEP_0: return SweepValue(sweepSpeed, held, BUTTON_LEFT, BUTTON_RIGHT);
        case ACTION_SWEEP_1: return SweepValue(sweepSpeed, held, BUTTON_RIGHT, BUTTON_LEFT);
        case ACTION_A_HELD: return static_cast<float>(held & BUTTON_A);
        default: return ReadSwingInput(action);
    }
}

float CurlingInputMapper::ReadSwingInput(int action) const {
    switch (action) {
        // At 30 updates a second each update adds 2 frames, so after five updates the rounded
        // count reaches 10 and B no longer releases.
        case ACTION_RELEASE:
            // Counted in whole console frames: the same time of the swing at any frame rate.
            return Flag(throwButtonPressed && throwEnabled && accumulatedForce > 0.0f && accumulatedFrames > 0.0f &&
                            std::lround(accumulatedFrames) < RELEASE_FRAMES,
                        1.0f);
        // The strength is the force's share of a full throw: 1.4 gives 0.5 and anything from 2.8
        // up gives 1.
        case ACTION_STRENGTH:
            return Flag(accumulatedForce != 0.0f && throwEnabled,
                        Math::Clamp(accumulatedForce / FULL_FORCE, 0.0f, 1.0f));
        case ACTION_SWING_BACK: return currentAngle;
        case ACTION_HELD_BACK: return Flag(state == STATE_BACK, 1.0f);
        default: return 0.0f;
    }
}

// The history is cleared only when the pad changes, so samples from two remotes never mix.
void CurlingInputMapper::SetPad(int pad) {
    if (pad != currentPad) {
        currentPad = pad;
        ResetHistory();
    }
}

void CurlingInputMapper::ResetHistory() {
    for (int i = 0; i < HISTORY; ++i) {
        accXHistory[i] = accYHistory[i] = accZHistory[i] = 0.0f;
    }
}

// Disabling clears the force but keeps the gesture state; enabling also restarts it at the front.
// doAccumulation is not touched here and stays as UpdateForce last set it.
void CurlingInputMapper::EnableThrow(bool enable) {
    throwEnabled = enable;
    throwButtonPressed = false;
    accumulatedForce = 0.0f;
    accumulatedFrames = 0.0f;
    currentAngle = 0.0f;
    angleSpeed = 0.0f;
    waitFrames = 0;
    if (enable) {
        state = STATE_FRONT;
    }
}

void CurlingInputMapper::Update(float deltaTime) {
    WiiInput* const input = WiiInput::Instance();
    // A pad out of range falls back to channel 0.
    const int channel = currentPad >= 0 && currentPad < WiiInput::MAX_CONTROLLERS ? currentPad : 0;
    // The library's buffer holds no more; a larger count would read past it.
    const int count = std::clamp(input->GetReads(channel), 0, std::min(MAX_SAMPLES, WiiInput::SAMPLES));
    Vector3 samples[MAX_SAMPLES];
    // Sample 0 is the newest: the oldest goes first.
    for (int i = 0; i < count; ++i) {
        // The library's sample 0 is the newest, so index count - 1 - i makes samples[0] the
        // oldest.
        input->GetAcceleration(channel, count - 1 - i, samples[i].x, samples[i].y, samples[i].z);
    }
    UpdateDetection(samples, count, deltaTime, input->GetButtons(channel));
}

// Values strictly inside ±3.4 pass through, as does anything before two values are stored. A
// reading at the limit is replaced by 0.85 × (2·h1 − h2), kept at least at the limit in the
// reading's sign: h1 = 4, h2 = 3 gives 4.25, while h1 = 3, h2 = 2.5 gives 2.975, raised to 3.4.
float CurlingInputMapper::Predict(float value, const float* history) const {
    if (currentFrame < 2 || (value > -SATURATION && value < SATURATION)) {
        return value;
    }
    const float h1 = history[(currentFrame - 1) % HISTORY];
    const float h2 = history[(currentFrame - 2) % HISTORY];
    const float trend = 0.85f * (2.0f * h1 - h2);
    return value > 0.0f ? std::fmax(trend, SATURATION) : std::fmin(trend, -SATURATION);
}

// Each sample, not each frame, takes the next slot of the ring, so the history spans the last 16
// samples however they fall over frames.
void CurlingInputMapper::StoreSample(const Vector3& sample) {
    const float x = Predict(sample.x, accXHistory);
    const float y = Predict(sample.y, accYHistory);
    const float z = Predict(sample.z, accZHistory);
    const int slot = currentFrame % HISTORY;
    accXHistory[slot] = x;
    accYHistory[slot] = y;
    accZHistory[slot] = z;
    ++currentFrame;
}

// 0.0625 is 1/16: the mean over all slots, slots not yet filled counting as zero.
float CurlingInputMapper::CalcAverage(const float* history) {
    float sum = 0.0f;
    for (int i = 0; i < HISTORY; ++i) {
        sum += history[i];
    }
    return sum * 0.0625f;
}

// Storage order is not time order: one of the 15 pairs joins the newest value with the oldest.
float CurlingInputMapper::CalcVariance(const float* history) {
    float sum = 0.0f;
    for (int i = 0; i < HISTORY - 1; ++i) {
        const float step = history[i] - history[i + 1];
        sum += step * step;
    }
    return sum / static_cast<float>(HISTORY - 1);
}

float CurlingInputMapper::CalcDifference(const float* history) {
    float sum = 0.0f;
    for (int i = 0; i < HISTORY - 1; ++i) {
        sum += std::fabs(history[i] - history[i + 1]);
    }
    return sum / static_cast<float>(HISTORY - 1);
}

// throwForce takes the force as it stood before this frame's samples, and switchTime counts down
// even when no samples came. The order matters: UpdateState uses the angleFactor that UpdateAngle
// has just set, and UpdateForce uses the state that UpdateState has just set.
void CurlingInputMapper::UpdateDetection(const Vector3* samples, int count, float deltaTime, unsigned int buttons) {
    switchTime -= deltaTime;
    throwForce = accumulatedForce;
    if (count <= 0) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        StoreSample(samples[i]);
    }
    const Vector3 average(CalcAverage(accXHistory), CalcAverage(accYHistory), CalcAverage(accZHistory));
    const float varianceSum = CalcVariance(accXHistory) + CalcVariance(accYHistory) + CalcVariance(accZHistory);
    const float differenceSum =
        CalcDifference(accXHistory) + CalcDifference(accYHistory) + CalcDifference(accZHistory);
    sweepSpeed = differenceSum > SHAKE_DIFFERENCE ? 1.0f : 0.0f;
    // At rest gravity alone gives a length of about 1 g, so this is how far the remote's average
    // strays from rest.
    const float magnitude = std::fabs(average.Length() - 1.0f);
    UpdateAngle(average, magnitude, deltaTime);
    UpdateState(average, magnitude, varianceSum);
    UpdateForce(average, varianceSum, deltaTime, buttons);
}

// angleFactor maps the rotation to 0..1: rx = 0 gives 1, rx = 1 gives 0.45, and from about 1.82 up
// it gives 0, as does anything below −2.1. currentAngle follows it like a damped spring: it moves
// by the old speed, the speed decays by a 2·dt share, then it is pushed toward the target when
// more than 0.05 off, capped at ±1.5. k shrinks as the remote moves harder.
void CurlingInputMapper::UpdateAngle(const Vector3& average, float magnitude, float deltaTime) {
    const float rx = WiiInput::CalcRotationX(Math::Clamp(average.x, -1.0f, 1.0f), Math::Clamp(average.y, -1.0f, 1.0f),
                                             Math::Clamp(average.z, -1.0f, 1.0f));
    angleFactor = rx < -2.1f ? 0.0f : Math::Clamp(1.0f - 0.55f * rx, 0.0f, 1.0f);
    const float k = 25.0f * deltaTime * (1.0f - 0.2f * magnitude);
    currentAngle = Math::Clamp(currentAngle + angleSpeed * deltaTime, 0.0f, 1.0f);
    angleSpeed *= Math::Clamp(1.0f - 2.0f * deltaTime, 0.0f, 1.0f);
    if (currentAngle + 0.05f < angleFactor) {
        angleSpeed = Math::Clamp(angleSpeed + k * (angleFactor - currentAngle), -1.5f, 1.5f);
    } else if (currentAngle - 0.05f > angleFactor) {
        angleSpeed = Math::Clamp(angleSpeed - k * (currentAngle - angleFactor), -1.5f, 1.5f);
    }
}

// After movement waitFrames is 3, so the third rest update in a row takes it to 0 and picks back
// or front by angleFactor. While moving, only the next forward step of the cycle is taken: z above
// 1.1 swings back, z below 1.1 with y ≤ 0 reaches back, and z above 0.9 with y below −0.4 swings
// forward.
void CurlingInputMapper::UpdateState(const Vector3& average, float magnitude, float varianceSum) {
    if (magnitude < REST_MAGNITUDE && varianceSum < REST_VARIANCE) {
        --waitFrames;
        if (waitFrames <= 0) {
            ChangeState(angleFactor < BACK_ANGLE ? STATE_BACK : STATE_FRONT);
        }
        return;
    }
    waitFrames = WAIT_FRAMES;
    if (state == STATE_FRONT && average.z > SWING_Z) {
        ChangeState(STATE_SWING_BACK);
    } else if (state == STATE_SWING_BACK && average.z < SWING_Z && average.y <= 0.0f) {
        ChangeState(STATE_BACK);
    } else if (state == STATE_BACK && average.z > FORWARD_Z && average.y < FORWARD_Y) {
        ChangeState(STATE_SWING_FORWARD);
    }
}

// On the forward swing a B press is latched, and frames are counted only once some force exists.
// Force grows by dt·z² while |z| stays above 0.9 (z = 1.5 over 1/60 s adds 0.0375); the first drop
// stops it until the arm is held still at the back, which resets all three.
void CurlingInputMapper::UpdateForce(const Vector3& average, float varianceSum, float deltaTime,
                                     unsigned int buttons) {
    if (state == STATE_SWING_FORWARD) {
        if ((buttons & BUTTON_B) != 0) {
            throwButtonPressed = true;
        }
        if (accumulatedForce > 0.0f) {
            accumulatedFrames += deltaTime * CONSOLE_FRAMES_PER_SECOND;
        }
        if (std::fabs(average.z) > FORWARD_Z && doAccumulation) {
            accumulatedForce += deltaTime * average.z * average.z;
        } else {
            // The force stops growing for the rest of the swing.
            doAccumulation = false;
        }
    } else if (state == STATE_BACK && varianceSum <= STILL_BACK_VARIANCE) {
        accumulatedFrames = 0.0f;
        accumulatedForce = 0.0f;
        doAccumulation = true;
    }
}

// Setting the current state again does nothing, not even resetting waitFrames. switchTime restarts
// at 1 s when the arm returns to the front from the forward swing, or reaches the back from the
// back swing.
void CurlingInputMapper::ChangeState(State newState) {
    if (newState == state) {
        return;
    }
    const State previous = state;
    waitFrames = WAIT_FRAMES;
    state = newState;
    if ((newState == STATE_FRONT && previous == STATE_SWING_FORWARD) ||
        (newState == STATE_BACK && previous == STATE_SWING_BACK)) {
        switchTime = SWITCH_TIME;
    }
    switch (newState) {
        case STATE_FRONT:
        // Clearing the latch here keeps a B press from an earlier swing from releasing a later
        // one.
        case STATE_BACK: throwButtonPressed = false; break;
        case STATE_SWING_BACK:
            throwButtonPressed = false;
            swingDirection = -1.0f;
            break;
        case STATE_SWING_FORWARD: swingDirection = 1.0f; break;
        default: break;
    }
}
