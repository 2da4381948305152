/*
 * Turns balance board weights into the biathlon's action values, with the remote covering the
 * other actions. Update reads the four sensors and the board's total once a frame and lets Step
 * decide a kick, which holds for that frame only. Lean and crouch are computed from a fresh
 * reading at each ReadInput, and every other action goes to the remote mapper's ReadRemote.
 */
#include "Game/Disciplines/Biathlon/BiathlonInputMapperWbc.h"

#include "Game/Disciplines/Biathlon/BiathlonInputMapper.h"
#include "Game/Disciplines/Biathlon/BiathlonInputSettings.h"
#include "Game/World/DisciplineHelper.h"
#include "Library/Input/wii/BalanceBoardInput.h"

#include <algorithm>

namespace {

using Remote = BiathlonInputMapper;

float Sum(const float weights[BiathlonInputMapperWbc::SENSORS]) {
    return weights[0] + weights[1] + weights[2] + weights[3];
}

const BiathlonInputSettings& Thresholds(const BiathlonInputSettings* settings) {
    // One shared default object serves every mapper built without settings.
    static const BiathlonInputSettings defaults;
    return settings != nullptr ? *settings : defaults;
}

}  // namespace

BiathlonInputMapperWbc::BiathlonInputMapperWbc(BiathlonInputSettings* settings_) : settings(settings_) {}

void BiathlonInputMapperWbc::Reset() {
    lastDir = 0;
    kick = 0;
}

void BiathlonInputMapperWbc::ReadWeights(float weights[SENSORS]) {
    BalanceBoardInput* const board = BalanceBoardInput::Instance();
    board->ReadStatus();
    for (int i = 0; i < SENSORS; ++i) {
        weights[i] = board->GetWeightValue(static_cast<u8>(i));
    }
}

void BiathlonInputMapperWbc::Update(float) {
    float weights[SENSORS];
    ReadWeights(weights);
    Step(weights, BalanceBoardInput::Instance()->GetWeightValue());
}

void BiathlonInputMapperWbc::Step(const float weights[SENSORS], float total) {
    // Each side is a share of the total, and the total is taken as at least 1 so an empty board
    // divides by 1.
    const float t = std::max(1.0f, total);
    const float right = (weights[0] + weights[1]) / t;
    const float left = (weights[2] + weights[3]) / t;
    // Weight moved back past the middle toward the other side forgets the last step and arms the
    // next one.
    if ((lastDir > 0 && left > right) || (lastDir < 0 && left < right)) {
        lastDir = 0;
    }
    kick = 0;
    if (lastDir != 0) {
        return;
    }
    const float threshold = Thresholds(settings).stepThreshold;
    // With total 60 and sensors 25, 25, 5, 5, right is 50 / 60 = 0.83 and left is 0.17; right is
    // over twice left and over the default 0.75, so kick and lastDir become 1.
    if (left > 2.0f * right && left > threshold) {
        kick = lastDir = -1;
    } else if (right > 2.0f * left && right > threshold) {
        kick = lastDir = 1;
    }
}

// An empty board (no weight at all) leans nowhere, rather than dividing by nothing.
float BiathlonInputMapperWbc::Lean(const float weights[SENSORS]) {
    const float sum = Sum(weights);
    return sum > 0.0f ? (weights[0] + weights[1] - weights[2] - weights[3]) / sum : 0.0f;
}

float BiathlonInputMapperWbc::Crouch(const float weights[SENSORS]) const {
    const float sum = Sum(weights);
    // The front share comes from sensors 0 and 2, and an empty board counts as half; Stretch then
    // gets it with the brake and accelerate thresholds and the range 0 to 1.
    const float front = sum > 0.0f ? (weights[0] + weights[2]) / sum : 0.5f;
    const BiathlonInputSettings& thresholds = Thresholds(settings);
    return DisciplineHelper::Stretch(front, thresholds.balanceBoardBrake, thresholds.balanceBoardAccelerate, 0.0f,
                                     1.0f);
}

float BiathlonInputMapperWbc::ReadInput(int input, int pad) {
    const int channel = Remote::Channel(pad);
    // The pad is checked against the remote channels, so a pad with no remote answers 0 even for
    // board actions.
    if (!Remote::IsRemote(channel)) {
        return 0.0f;
    }
    switch (input) {
    case Remote::ACTION_KICK_LEFT:
        return kick == -1 ? 1.0f : 0.0f;
    case Remote::ACTION_KICK_RIGHT:
        return kick == 1 ? 1.0f : 0.0f;
    case Remote::ACTION_CROUCH:
    case Remote::ACTION_SWING: {
        float weights[SENSORS];
        ReadWeights(weights);
        return input == Remote::ACTION_SWING ? Lean(weights) : Crouch(weights);
    }
    default:
        return Remote::ReadRemote(input, channel);
    }
}
