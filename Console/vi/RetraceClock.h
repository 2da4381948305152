#pragma once
#include "Console/os/OSTypes.h"

// The video stand-in's retrace counter as arithmetic on the time since its start: retraces
// counted at one field period from a start count. A wait for the retrace is a sleep to the
// next count, worked out here from the time alone, so that the rule is plain to test and the
// waiting thread sleeps instead of asking the counter again and again.
class RetraceClock {
public:
    RetraceClock(u32 startCount, u64 periodNs) : startCount(startCount), periodNs(periodNs > 0 ? periodNs : 1) {}

    u32 CountAt(u64 elapsedNs) const { return startCount + u32(elapsedNs / periodNs); }
    // How long after elapsedNs the counter moves on from count: 0 when it shows another count
    // already (a retrace came since count was read), else the time to the next retrace.
    u64 NsUntilPast(u32 count, u64 elapsedNs) const;
    u64 PeriodNs() const { return periodNs; }

private:
    u32 startCount;
    u64 periodNs;
};
