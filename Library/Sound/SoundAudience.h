#pragma once
#include "Library/Math/Vector2.h"

class Voice;

// Two crowd loops that run all the time; each fades in while the excitement value set by the
// discipline lies in its band and fades out otherwise (or when muted).
class SoundAudience {
public:
    static constexpr int LOOP_COUNT = 2;

    struct AudienceInfo {
        Voice* sound = nullptr;
        float timer = 0.0f;
    };

    // Starts both loops silent.
    SoundAudience();
    // Stops both loops and hands them back to the engine.
    virtual ~SoundAudience();
    SoundAudience(const SoundAudience&) = delete;
    SoundAudience& operator=(const SoundAudience&) = delete;

    void Update(float deltaTime);
    void Reset();
    void SetValue(float newValue) { value = newValue; }
    // The band [low, high] of loop sound (0 or 1); another index is ignored.
    void SetAudienceThreshold(int sound, float low, float high);

    bool muted = false;

private:
    Vector2 audienceThresholds[LOOP_COUNT];
    AudienceInfo audienceSounds[LOOP_COUNT];
    float audienceFadeTime = 0.5f;
    float audienceVolume = 1.0f;
    float value = 0.0f;
};
