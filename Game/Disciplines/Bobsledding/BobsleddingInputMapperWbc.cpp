#include "Game/Disciplines/Bobsledding/BobsleddingInputMapperWbc.h"

#include "Library/Input/wii/BalanceBoardInput.h"

float BobsleddingInputMapperWbc::Steering(float firstSide, float secondSide, float total) {
    // The board answers a total of 0 or less when its weighing failed: no lean, not a division
    // by nothing.
    if (!(total > 0.0f)) {
        return 0.0f;
    }
    return (firstSide - secondSide) / (total * 0.5f);
}

float BobsleddingInputMapperWbc::ReadInput(int input, int pad) {
    BalanceBoardInput::Instance()->ReadStatus();
    return BobsleddingInputMapper::ReadInput(input, pad);
}

float BobsleddingInputMapperWbc::ReadSteering(int) {
    BalanceBoardInput* const board = BalanceBoardInput::Instance();
    board->ReadStatus();
    return Steering(board->GetWeightValue(0) + board->GetWeightValue(1),
                    board->GetWeightValue(2) + board->GetWeightValue(3), board->GetWeightValue());
}
