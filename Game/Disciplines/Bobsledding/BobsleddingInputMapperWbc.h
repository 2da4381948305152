#pragma once
#include "Game/Disciplines/Bobsledding/BobsleddingInputMapper.h"

// The bobsled on the balance board: leaning towards one side of the board steers; the
// remote's buttons work as in remote play.
class BobsleddingInputMapperWbc : public BobsleddingInputMapper {
public:
    // The board's reading is refreshed on every question.
    float ReadInput(int input, int pad) override;

    // The lean from the weights of the two sides and the board's total: positive towards the
    // first side, 1 with all of the weight on it and beyond when the total says less than the
    // sensors do. A total that weighs nothing gives 0.
    static float Steering(float firstSide, float secondSide, float total);

protected:
    float ReadSteering(int channel) override;
};
