#pragma once
#include "Library/Input/InputMapper.h"

// The bobsled's remote play: tilting the remote about its long axis steers, A pushes off for a
// power start, Z held looks ahead. Answers the bobsled's actions and 0 for every other number.
class BobsleddingInputMapper : public InputMapper {
public:
    // The bobsled's actions.
    static constexpr int INPUT_A_PRESSED = 144;
    static constexpr int INPUT_STEER = 145;
    // Reads the A press and takes it away from later readers of the same frame.
    static constexpr int INPUT_A_CONSUME = 146;
    static constexpr int INPUT_FRONT_VIEW = 147;
    static constexpr int INPUT_POWER_START = 148;

    // A tilt of this many radians steers fully.
    static constexpr float FULL_STEER_TILT = 0.8f;
    static constexpr unsigned int BUTTON_A = 0x0800;
    static constexpr unsigned int BUTTON_Z = 0x2000;

    // pad -1 reads remote 0; a pad that names no remote reads as nothing pressed and no tilt.
    float ReadInput(int input, int pad) override;
    void Update(float) override {}

protected:
    // The remote's channel for a pad, or -1.
    static int Channel(int pad);
    // The steering of the channel (a valid one), -1..1 or beyond.
    virtual float ReadSteering(int channel);
};
