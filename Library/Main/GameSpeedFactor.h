#pragma once
#include "Library/Main/Fader.h"
#include "Library/Util/Singleton.h"

// Fades the game speed, CommonSettings::gameSpeedFactor, by which the program object scales
// the frame time of everything that runs in game time. It is updated with the real frame
// time, so a change of speed takes its stated time whatever the speed is. While no fade runs
// it leaves the setting alone: a speed from the settings files or set by anyone else stays.
class GameSpeedFactor : public Singleton<GameSpeedFactor>, public Fader {
public:
    GameSpeedFactor() = default;
    ~GameSpeedFactor() override;

    // Once a frame, with the real frame time, before the frame's game time is worked out.
    // Every frame of a running fade writes the speed, the last one the exact target.
    void Update(float dt) override;
    // Fades from the speed set now (not from this fader's last value) to target over time
    // seconds, dropping any running fade. A time of 0 sets the speed at once.
    void FadeTo(float target, float time) override;

    // Room for an acceleration mode that remembers the speed before it; nothing uses them
    // yet.
    bool accelerationMode = false;
    float factorBeforeAcceleration = 1.0f;
};
