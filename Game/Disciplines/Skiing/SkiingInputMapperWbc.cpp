/*
 * Turns balance-board weight into the slope race's steering and acceleration, and leaves every
 * other action to the remote mapping. ReadInput reads the four sensor weights. CalcShares turns
 * them into a sideways share and a forward share for the current stance. The settings' lean curve
 * and brake-to-accelerate range then shape the value returned. Update adds the board's weight
 * reading to the smoother.
 */
#include "Game/Disciplines/Skiing/SkiingInputMapperWbc.h"

#include "Game/Disciplines/Events/DisciplineEvent.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Skiing/SkiingInputMapper.h"
#include "Game/Disciplines/Skiing/SkiingSettings.h"
#include "Game/World/DisciplineHelper.h"
#include "Library/Input/wii/BalanceBoardInput.h"

namespace {

// Snowboarders stand across the board.
bool IsSidewaysStance() {
    // No current event counts as the normal stance.
    const DisciplineEvent* const event = EventLogic::Instance()->GetCurrentEvent();
    return event != nullptr && event->disciplineType == DISCIPLINE_SNOWBOARDING;
}

} // namespace

// The mapper keeps settings but does not delete it; SkiingState deletes the settings in Exit,
// after the mapper.
SkiingInputMapperWbc::SkiingInputMapperWbc(SkiingSettings* settings_) : settings(settings_) {}

void SkiingInputMapperWbc::CalcShares(const float weights[4], bool sideways, float& lean, float& forward) {
    const float total = weights[0] + weights[1] + weights[2] + weights[3];
    // The negated test also catches a NaN total, so an empty board gives the neutral 0 and 0.5
    // instead of dividing by zero.
    if (!(total > 0.0f)) {
        lean = 0.0f;
        forward = 0.5f;
        return;
    }
    // Example: weights {30, 10, 30, 10} sideways give lean (60 - 20) / 80 = 0.5 and forward 40 /
    // 80 = 0.5; in the normal stance lean is 0 and forward is 60 / 80 = 0.75.
    if (sideways) {
        lean = ((weights[0] + weights[2]) - (weights[1] + weights[3])) / total;
        forward = (weights[2] + weights[3]) / total;
    } else {
        lean = ((weights[0] + weights[1]) - (weights[2] + weights[3])) / total;
        forward = (weights[0] + weights[2]) / total;
    }
}

float SkiingInputMapperWbc::ReadInput(int input, int pad) {
    BalanceBoardInput* const board = BalanceBoardInput::Instance();
    board->ReadStatus();
    float weights[4];
    for (u8 i = 0; i < 4; ++i) {
        weights[i] = board->GetWeightValue(i);
    }
    // Any other action is read from the remote, with pad used as its channel.
    if (input != SkiingInputMapper::ACTION_STEER && input != SkiingInputMapper::ACTION_ACCELERATE) {
        return SkiingInputMapper::ReadRemote(input, SkiingInputMapper::Channel(pad), settings);
    }
    // Without settings there is no curve or range to apply, so both board actions read 0.
    if (settings == nullptr) {
        return 0.0f;
    }
    float lean = 0.0f;
    float forward = 0.0f;
    CalcShares(weights, IsSidewaysStance(), lean, forward);
    if (input == SkiingInputMapper::ACTION_STEER) {
        return settings->leanFunction.Evaluate(lean);
    }
    // The forward share goes to Stretch with the settings' brake and accelerate values and the
    // bounds 0 and 1.
    return DisciplineHelper::Stretch(forward, settings->balanceBoardBrake, settings->balanceBoardAccelerate, 0.0f,
                                     1.0f);
}

void SkiingInputMapperWbc::Update(float) {
    weightSmoother.AddValue(BalanceBoardInput::Instance()->GetWeightValue());
}
