/*
 * Reads the freestyle actions with the balance board. The four prewind directions and the two axes
 * come from the sensor weights, which CalcLean pairs by stance. Every other action goes to
 * FreeStyleInputMapper::ReadRemote. Each leaning read polls the board anew, while Update only
 * feeds the total weight into the smoother.
 */
#include "Game/Disciplines/Skiing/FreeStyleInputMapperWbc.h"

#include "Game/Disciplines/Events/DisciplineEvent.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Skiing/FreeStyleInputMapper.h"
#include "Library/Input/wii/BalanceBoardInput.h"

#include <algorithm>

namespace {

// Snowboarders stand across the board.
bool IsSidewaysStance() {
    // Without a current event the rider counts as facing along the board.
    const DisciplineEvent* const event = EventLogic::Instance()->GetCurrentEvent();
    return event != nullptr && event->disciplineType == DISCIPLINE_SNOWBOARDING;
}

// A total of 0 or less gives 0 instead of dividing by it. Example: a total of 100 with 70 against
// 30 gives 40 / 60, about 0.67. A difference of 60 reaches 1, and larger differences go past it.
float Axis(float positive, float negative, float total) {
    return total > 0.0f ? (positive - negative) / (FreeStyleInputMapperWbc::AXIS_RANGE * total) : 0.0f;
}

}  // namespace

FreeStyleInputMapperWbc::FreeStyleInputMapperWbc(FreeStyleSettings* settings_) : settings(settings_) {}

// Each factor is the sum of two sensors, and the stance swaps which pairs form front/back and
// right/left. In both stances axis1 is back minus front and axis2 is left minus right, taken as a
// share of AXIS_RANGE times the total.
FreeStyleInputMapperWbc::Lean FreeStyleInputMapperWbc::CalcLean(const float w[4], bool sideways) {
    const float total = w[0] + w[1] + w[2] + w[3];
    Lean lean{};
    if (sideways) {
        lean.factors[WEIGHT_FRONT] = w[3] + w[1];
        lean.factors[WEIGHT_BACK] = w[2] + w[0];
        lean.factors[WEIGHT_RIGHT] = w[2] + w[3];
        lean.factors[WEIGHT_LEFT] = w[0] + w[1];
        lean.axis1 = Axis(w[2] + w[0], w[3] + w[1], total);
        lean.axis2 = Axis(w[0] + w[1], w[2] + w[3], total);
    } else {
        lean.factors[WEIGHT_FRONT] = w[2] + w[3];
        lean.factors[WEIGHT_BACK] = w[0] + w[1];
        lean.factors[WEIGHT_RIGHT] = w[0] + w[2];
        lean.factors[WEIGHT_LEFT] = w[1] + w[3];
        lean.axis1 = Axis(w[0] + w[1], w[2] + w[3], total);
        lean.axis2 = Axis(w[1] + w[3], w[0] + w[2], total);
    }
    // Only the factors are clamped at 0; the axes were already computed from the raw weights.
    for (float& factor : lean.factors) {
        factor = std::max(factor, 0.0f);
    }
    return lean;
}

// The comparison is strict, so on a tie the earlier index stays.
int FreeStyleInputMapperWbc::IsHeighestWeight(const float factors[WEIGHT_COUNT]) {
    int highest = 0;
    for (int i = 1; i < WEIGHT_COUNT; ++i) {
        if (factors[i] > factors[highest]) {
            highest = i;
        }
    }
    return highest;
}

bool FreeStyleInputMapperWbc::IsLeaning(const Lean& lean, int input) {
    const float* const f = lean.factors;
    const float sum = f[0] + f[1] + f[2] + f[3];
    // Written as a negated comparison, so a NaN sum also leans nowhere.
    if (!(sum > 0.0f)) {
        return false;
    }
    // A direction needs both a share of at least LEAN_THRESHOLD and the largest factor. Example:
    // front 60, back 40, right 50, left 50 gives a sum of 200 and frontBack 0.1, and front is the
    // highest, so up is on.
    const float frontBack = (f[WEIGHT_FRONT] - f[WEIGHT_BACK]) / sum;
    const float rightLeft = (f[WEIGHT_RIGHT] - f[WEIGHT_LEFT]) / sum;
    const int highest = IsHeighestWeight(f);
    switch (input) {
    case FreeStyleInputMapper::ACTION_PREWIND_UP:
        return frontBack >= LEAN_THRESHOLD && highest == WEIGHT_FRONT;
    case FreeStyleInputMapper::ACTION_PREWIND_DOWN:
        return frontBack <= -LEAN_THRESHOLD && highest == WEIGHT_BACK;
    case FreeStyleInputMapper::ACTION_PREWIND_RIGHT:
        return rightLeft >= LEAN_THRESHOLD && highest == WEIGHT_RIGHT;
    case FreeStyleInputMapper::ACTION_PREWIND_LEFT:
        return rightLeft <= -LEAN_THRESHOLD && highest == WEIGHT_LEFT;
    default:
        return false;
    }
}

float FreeStyleInputMapperWbc::ReadInput(int input, int pad) {
    // Only 146..151 read the board; the jump, A and the tricks stay on the remote.
    if (input < FreeStyleInputMapper::ACTION_PREWIND_UP || input > FreeStyleInputMapper::ACTION_PREWIND_AXIS_2) {
        return FreeStyleInputMapper::ReadRemote(input, FreeStyleInputMapper::Channel(pad));
    }
    BalanceBoardInput* const board = BalanceBoardInput::Instance();
    // The status is refreshed before the four sensor weights are read.
    board->ReadStatus();
    float weights[4];
    for (u8 i = 0; i < 4; ++i) {
        weights[i] = board->GetWeightValue(i);
    }
    const Lean lean = CalcLean(weights, IsSidewaysStance());
    if (input == FreeStyleInputMapper::ACTION_PREWIND_AXIS_1) {
        return lean.axis1;
    }
    if (input == FreeStyleInputMapper::ACTION_PREWIND_AXIS_2) {
        // Only axis 2 is clamped to -1..1; axis 1 is returned as computed.
        return std::clamp(lean.axis2, -1.0f, 1.0f);
    }
    return IsLeaning(lean, input) ? 1.0f : 0.0f;
}

void FreeStyleInputMapperWbc::Update(float) {
    weightSmoother.AddValue(BalanceBoardInput::Instance()->GetWeightValue());
}
