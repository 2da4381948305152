/*
 * Keeps the video's schedule as a start time and a rate: a frame's due time follows from its
 * distance to the first frame. A pause freezes the effective time, and resuming moves the start on
 * by the pause's length.
 */
#include "Console/bink/BinkClock.h"

void BinkClock::Start(u32 newRate, u32 newDivisor, u32 frame, OSTime now) {
    // A rate of 0 would make every frame due at once; such files play at 30 frames a second.
    rate = newRate != 0 && newDivisor != 0 ? newRate : 30;
    divisor = newRate != 0 && newDivisor != 0 ? newDivisor : 1;
    firstFrame = frame;
    start = now;
    // A restart while paused moves the pause mark to now, so the pause counts from the restart.
    if (pausedAt >= 0) {
        pausedAt = now;
    }
}

OSTime BinkClock::DueTime(u32 frame) const {
    const s64 steps = s64(frame) - s64(firstFrame);
    // For example, at rate 30 and divisor 1, frame 31 from frame 1 is due one second of ticks
    // after start; multiplying before dividing keeps the fraction.
    return start + steps * s64(divisor) * OS_TIMER_CLOCK / s64(rate);
}

bool BinkClock::IsEarly(u32 frame, OSTime now) const {
    return Effective(now) < DueTime(frame);
}

bool BinkClock::IsLate(u32 frame, OSTime now) const {
    return Effective(now) >= DueTime(frame + 1);
}

void BinkClock::Pause(bool pause, OSTime now) {
    if (pause && pausedAt < 0) {
        pausedAt = now;
    } else if (!pause && pausedAt >= 0) {
        start += now - pausedAt;
        pausedAt = -1;
    }
}
