#pragma once
#include "Library/Input/InputMapper.h"

// The freestyle jump's actions from a remote: the cross pad prewinds and, with neither, button 2
// or button 1 held, picks the trick; a jerk upwards is the jump gesture. Answers 1 for an action
// that is on and 0 otherwise, also for actions it does not know.
class FreeStyleInputMapper : public InputMapper {
public:
    enum Action : int {
        ACTION_A_PRESSED = 144,
        // A pressed this frame; later readers in the frame no longer see the press.
        ACTION_A_TAKEN = 145,
        ACTION_PREWIND_UP = 146,
        ACTION_PREWIND_DOWN = 147,
        ACTION_PREWIND_RIGHT = 148,
        ACTION_PREWIND_LEFT = 149,
        // The board's prewind position, -1..1.
        ACTION_PREWIND_AXIS_1 = 150,
        ACTION_PREWIND_AXIS_2 = 151,
        ACTION_JUMP = 152,
        // Left, Right, Down, Up with neither button 1 nor 2 held.
        ACTION_TRICK_FIRST = 153,
        // The same with button 2 alone.
        ACTION_TRICK_BUTTON_2 = 157,
        // The same with button 1 alone.
        ACTION_TRICK_BUTTON_1 = 161,
        ACTION_TRICK_LAST = 164,
    };
    static constexpr float JUMP_ACCELERATION = 1.8f;

    FreeStyleInputMapper() = default;
    ~FreeStyleInputMapper() override = default;

    void Init() override {}
    bool StartInput(const char*) override { return false; }
    bool StopInput(const char*) override { return false; }
    // Pad -1 reads channel 0.
    float ReadInput(int input, int pad) override { return ReadRemote(input, Channel(pad)); }
    void Update(float) override {}

    // The actions the remote answers on either mapper; the prewind directions from the cross pad.
    static float ReadRemote(int input, int channel);
    static int Channel(int pad) { return pad < 0 ? 0 : pad; }
};
