#pragma once
#include "Library/Util/Singleton.h"

// The entry to the model runtime: it installs the game's file, log and memory callbacks, owns
// the shared scene of loaded models and animations, and recentres the runtime's animation
// clocks every hour of play so that they keep their precision. So far it keeps the clock;
// the scene and the runtime's callbacks come with the skinned models.
class Granny : public Singleton<Granny> {
public:
    static constexpr float CLOCK_RECENTRE_INTERVAL = 3600.0f;

    // Once (a second call does nothing while initialised): the recentre interval and the
    // accumulated clock start over.
    void Init();
    // When initialised: unloads every scene and counts as not initialised afterwards.
    void Exit();
    // Adds dt to the accumulated clock; passing the interval takes it off again and
    // recentres the animation clocks by it.
    void Update(float dt);

    bool IsInitialized() const { return isInitialized; }
    float GetAccumulatedClock() const { return accumulatedClock; }
    unsigned int GetRecentreCount() const { return recentreCount; }

private:
    friend class Singleton<Granny>;
    Granny() = default;

    bool isInitialized = false;
    float recentreInterval = CLOCK_RECENTRE_INTERVAL;
    float accumulatedClock = 0.0f;
    unsigned int recentreCount = 0;
};
