#pragma once
#include "Console/os/OSTypes.h"
#include "Library/Debug/PerformanceTimer.h"
#include "Library/Util/Singleton.h"
#include "Library/Util/ValueSmoother.h"

// The times and polygon counts of the last 80 world updates, for the debug display.
class FPSHistory : public Singleton<FPSHistory> {
public:
    static constexpr u32 HISTORY_SIZE = 80;
    // The polygons drawn in the current frame; the renderer above registers it at start-up.
    using PolyCountSource = u32 (*)();

    // Records the real time since the previous call (or since the history was made) and the
    // polygons drawn in this frame. Called once per world update.
    void Update(float deltaTime);

    float GetLastFrameTime() const { return lastFrameTime; }
    u32 GetCurrentIndex() const { return currentIdx; }
    u32 GetCurrentCount() const { return currentCount; }
    void SetPolyCountLimit(u32 limit) { polyCountLimit = limit; }
    u32 GetPolyCountLimit() const { return polyCountLimit; }
    // Null: no frame reports any polygons.
    void SetPolyCountSource(PolyCountSource source) { polyCountSource = source; }
    // The polygons recorded `framesAgo` updates before the latest one (0: the latest).
    u32 GetPolyCount(u32 framesAgo) const;

private:
    friend class Singleton<FPSHistory>;
    FPSHistory();

    float ringBuffer[HISTORY_SIZE];
    u32 ringBufferPolyCount[HISTORY_SIZE];
    u32 currentIdx = 0;
    u32 currentCount = 0;
    u32 polyCountLimit = 0;
    PolyCountSource polyCountSource = nullptr;
    ValueSmoother polyCountAvg;
    float lastFrameTime = 0.0f;
    PerformanceTimer timer;
};
