#pragma once
#include "Library/Input/InputMapper.h"

class BiathlonInputSettings;

// The biathlon's actions with the balance board: a kick is a step, most of the weight moved
// onto one side's sensors, and the next needs the weight back over the middle first; the lean
// and the crouch are the board's shares of the weight. The remote's buttons and motions are
// read as the remote mapper reads them.
class BiathlonInputMapperWbc : public InputMapper {
public:
    static constexpr int SENSORS = 4;

    // Not owned; null reads with the default thresholds.
    explicit BiathlonInputMapperWbc(BiathlonInputSettings* settings);

    void Init() override { Reset(); }
    void Reset();
    float ReadInput(int input, int pad) override;
    // Reads the board and takes its step.
    void Update(float deltaTime) override;

    // The step of the weights on the four sensors, of the total (never taken below 1).
    void Step(const float weights[SENSORS], float total);
    // Sensors 0 and 1 against 2 and 3, -1 to 1; 0 on an empty board.
    static float Lean(const float weights[SENSORS]);
    // The board's crouch/brake factor, 0 to 1.
    float Crouch(const float weights[SENSORS]) const;

    int lastDir = 0;
    int kick = 0;
    BiathlonInputSettings* settings;

private:
    static void ReadWeights(float weights[SENSORS]);
};
