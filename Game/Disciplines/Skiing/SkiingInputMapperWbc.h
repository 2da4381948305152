#pragma once
#include "Library/Input/InputMapper.h"
#include "Library/Util/ValueSmoother.h"

class SkiingSettings;

// The slope races' actions on the balance board: leaning sideways steers, shifting the weight
// forwards or back accelerates or brakes (a snowboarder stands across the board, so the
// sensors that mean sideways and forwards swap); the remote in hand still jumps, boosts and
// starts.
class SkiingInputMapperWbc : public InputMapper {
public:
    static constexpr int WEIGHT_SAMPLES = 16;

    explicit SkiingInputMapperWbc(SkiingSettings* settings);
    ~SkiingInputMapperWbc() override = default;

    void Init() override {}
    bool StartInput(const char*) override { return false; }
    bool StopInput(const char*) override { return false; }
    float ReadInput(int input, int pad) override;
    // Keeps the board's total weight in its history.
    void Update(float deltaTime) override;

    // The sideways and forward shares of the weight on sensors w0..w3 for the stance, before
    // the steering curve and the brake range are applied. Without any weight (a total of 0 or
    // less) they are those of an empty board: 0 and 0.5.
    static void CalcShares(const float weights[4], bool sideways, float& lean, float& forward);

    SkiingSettings* settings;
    ValueSmoother weightSmoother{WEIGHT_SAMPLES};
};
