#pragma once
#include "Library/Input/InputMapper.h"

class SkiingSettings;

// The slope races' actions from a remote: steering by rolling the remote, the 2 button to
// accelerate and the cross pad to brake, a jerk upwards to jump, B to boost and A for the
// power start. Registered after the game's own mapper while a race runs.
class SkiingInputMapper : public InputMapper {
public:
    enum Action : int {
        ACTION_A_PRESSED = 144,
        ACTION_STEER = 145,
        // 1 accelerate, 0.5 coast, 0 brake.
        ACTION_ACCELERATE = 146,
        ACTION_JUMP = 147,
        ACTION_BOOST = 148,
        // A pressed this frame; later readers in the frame no longer see the press.
        ACTION_A_TAKEN = 149,
        ACTION_Z_HELD = 150,
        ACTION_POWER_START = 151,
    };

    // A remote jerked upwards faster than this (in g) jumps.
    static constexpr float JUMP_ACCELERATION = 1.8f;
    // A tilt for full steering is never taken as less than this (radians).
    static constexpr float MIN_STEER_ANGLE = 0.001f;

    explicit SkiingInputMapper(SkiingSettings* settings);
    ~SkiingInputMapper() override = default;

    void Init() override {}
    bool StartInput(const char*) override { return false; }
    bool StopInput(const char*) override { return false; }
    // Pad -1 reads channel 0; 0 for any action the race does not know.
    float ReadInput(int input, int pad) override;
    void Update(float) override {}

    // The actions of the remote alone (every action but steering and acceleration on the
    // board); settings give the tilt for full steering.
    static float ReadRemote(int input, int channel, const SkiingSettings* settings);
    static int Channel(int pad) { return pad < 0 ? 0 : pad; }

    SkiingSettings* settings;
};
