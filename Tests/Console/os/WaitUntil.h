#pragma once
#include "Console/os/OSTime.h"

// Polls a condition that another thread makes true. The deadline only keeps a broken build
// from hanging the test run; it is far beyond any correct wait.
template <typename Condition>
bool WaitUntil(Condition condition) {
    const OSTime deadline = OSGetTime() + OSSecondsToTicks(10.0);
    while (!condition()) {
        if (OSGetTime() > deadline) {
            return false;
        }
        OSSleepTicks(OSMicrosecondsToTicks(100));
    }
    return true;
}

// Gives another thread ample chance to do what it must not do yet.
inline void GiveOtherThreadsTime() {
    OSSleepTicks(OSMillisecondsToTicks(10));
}
