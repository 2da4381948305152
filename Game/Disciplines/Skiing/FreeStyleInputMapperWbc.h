#pragma once
#include "Library/Input/InputMapper.h"
#include "Library/Util/ValueSmoother.h"

class FreeStyleSettings;

// The freestyle jump's actions with the balance board: leaning prewinds (as four directions and
// as two axes); the remote in hand jumps, picks the tricks and answers A. A skier faces along the
// board, a snowboarder stands across it, so the sensors pair differently.
class FreeStyleInputMapperWbc : public InputMapper {
public:
    static constexpr int WEIGHT_SAMPLES = 16;
    // The share of the weight that must lean one way before it counts as a direction.
    static constexpr float LEAN_THRESHOLD = 0.05f;
    // The share of the total weight that puts an axis at 1.
    static constexpr float AXIS_RANGE = 0.6f;

    enum Weights { WEIGHT_FRONT = 0, WEIGHT_BACK = 1, WEIGHT_RIGHT = 2, WEIGHT_LEFT = 3, WEIGHT_COUNT = 4 };

    // What the board's four sensor weights mean for the rider.
    struct Lean {
        float factors[WEIGHT_COUNT];
        float axis1;
        float axis2;
    };

    explicit FreeStyleInputMapperWbc(FreeStyleSettings* settings);
    ~FreeStyleInputMapperWbc() override = default;

    void Init() override {}
    bool StartInput(const char*) override { return false; }
    bool StopInput(const char*) override { return false; }
    float ReadInput(int input, int pad) override;
    // Keeps the board's total weight in its history.
    void Update(float deltaTime) override;

    // The factors and axes of sensor weights w0..w3 for the stance. An empty board (a total of 0
    // or less) has both axes at 0.
    static Lean CalcLean(const float weights[4], bool sideways);
    // Whether the leaning action 146..149 is on for that lean.
    static bool IsLeaning(const Lean& lean, int input);
    // The index of the largest factor, the first one on ties.
    static int IsHeighestWeight(const float factors[WEIGHT_COUNT]);

    ValueSmoother weightSmoother{WEIGHT_SAMPLES};
    FreeStyleSettings* settings;
};
