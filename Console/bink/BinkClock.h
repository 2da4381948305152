#pragma once
#include "Console/os/OSTime.h"
#include "Console/os/OSTypes.h"

// When each frame of a video is due: frame n (from 1) at the start plus (n - 1) frame times,
// a frame time being the rate divisor over the rate. Pausing stops the clock; a seek restarts
// it so that the frame sought is due at once.
class BinkClock {
public:
    void Start(u32 rate, u32 divisor, u32 frame, OSTime now);
    // The frame is not yet due.
    bool IsEarly(u32 frame, OSTime now) const;
    // The frame after this one is already due too.
    bool IsLate(u32 frame, OSTime now) const;
    void Pause(bool pause, OSTime now);
    bool IsPaused() const { return pausedAt >= 0; }

private:
    OSTime DueTime(u32 frame) const;
    // The pause's elapsed time counts as not passed.
    OSTime Effective(OSTime now) const { return pausedAt >= 0 ? pausedAt : now; }

    OSTime start = 0;
    u32 firstFrame = 1;
    u32 rate = 30;
    u32 divisor = 1;
    OSTime pausedAt = -1;
};
