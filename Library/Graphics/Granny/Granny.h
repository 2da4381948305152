#pragma once
#include "Library/GrannyKit/GrannyFileReader.h"
#include "Library/Graphics/Granny/GrannyScene.h"
#include "Library/Util/Singleton.h"

// The entry to the model runtime: it owns the shared scene of loaded models and animations and
// recentres the runtime's animation clocks every hour of play so that they keep their
// precision. The recentring moves the model clocks together with the control clocks, so that
// no animation jumps after an hour in one state.
class Granny : public GrannyScene, public Singleton<Granny> {
public:
    static constexpr float CLOCK_RECENTRE_INTERVAL = 3600.0f;

    ~Granny() override;

    // Once (a second call does nothing while initialised): the recentre interval and the
    // accumulated clock start over.
    void Init();
    // When initialised: unloads every file and counts as not initialised afterwards.
    void Exit();
    // Adds dt to the accumulated clock; passing the interval takes it off again and
    // recentres the animation clocks by it.
    void Update(float dt);

    // The kit's opener: the file through the file system, or null when it cannot be opened. The
    // record closes the file and deletes itself through its close callback.
    GrannyFileReader* CreateGrannyFileReader(const char* sourceFileName, int sourceLineNumber,
                                             const char* filename) const;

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
