#pragma once
#include "Library/Input/InputMapper.h"
#include "Library/Input/wii/WiiInput.h"

class BiathlonInputSettings;

// The biathlon's actions from the remotes alone. A kick is a tilt of the remote past the
// settings' threshold to one side, and the next needs the tilt back through the middle first;
// the swing itself, the crouch, the look-back view, fire, reload and the sprint's shaking are
// read as they are.
class BiathlonInputMapper : public InputMapper {
public:
    enum Action : int {
        ACTION_A_HELD = 144,
        ACTION_KICK_LEFT = 145,
        ACTION_KICK_RIGHT = 146,
        // 1 crouch, 0.5 neutral, 0 brake.
        ACTION_CROUCH = 147,
        ACTION_LOOK_BACK = 148,
        ACTION_FIRE = 149,
        // -1 to 1.
        ACTION_SWING = 150,
        ACTION_RELOAD = 151,
        // A pressed; later readers of the frame no longer see the press.
        ACTION_A_TAKEN = 152,
        ACTION_SPRINT = 153,
    };
    static constexpr int REMOTES = WiiInput::MAX_CONTROLLERS;
    // The tilt (radians) of a full swing, and below which A reloads: the rifle held upright.
    static constexpr float FULL_SWING_TILT = 0.8f;
    // Shaking counts from this acceleration (g) on.
    static constexpr float SHAKE_FLOOR = 1.4f;
    static constexpr float SHAKE_SCALE = 0.5f;

    // Not owned; null reads with the default thresholds.
    explicit BiathlonInputMapper(BiathlonInputSettings* settings);

    void Init() override { Reset(); }
    void Reset();
    float ReadInput(int input, int pad) override;
    void Update(float deltaTime) override;

    // The actions both mappers read from the remote; 0 for the others and for a channel no
    // remote can be on.
    static float ReadRemote(int input, int channel);
    // The remote's tilt about its long axis.
    static float Tilt(int channel);
    // Pad -1 is remote 0; other pads are their own channel.
    static int Channel(int pad) { return pad == -1 ? 0 : pad; }
    static bool IsRemote(int channel) { return channel >= 0 && channel < REMOTES; }
    // The kick of a tilt: one per swing past the threshold, and lastDir remembers its side.
    static int StepKick(float tilt, float threshold, int& lastDir);

    int lastDir[REMOTES] = {};
    int kick[REMOTES] = {};
    BiathlonInputSettings* settings;
};
