#pragma once
#include "Console/os/OSTypes.h"

// Measures time in the console's timer ticks. A timer runs from when it is made; Start marks a
// new beginning, Stop records the time since then; the elapsed time can also be read while the
// timer runs.
class PerformanceTimer {
public:
    PerformanceTimer();

    void Start();
    void Stop();

    s64 GetElapsedTicks() const;     // since Start, now
    float GetElapsedSeconds() const;
    s64 GetDeltaTicks() const { return deltaTime; }  // between Start and the last Stop
    float GetDeltaSeconds() const;
    s64 GetFrequency() const { return frequency; }

private:
    float ToSeconds(s64 ticks) const;

    s64 startTime;
    s64 frequency;
    s64 deltaTime = 0;
};
