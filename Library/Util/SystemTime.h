#pragma once
#include "Console/os/OSTypes.h"
#include "Library/Util/Singleton.h"

// The console's timers.
class SystemTime : public Singleton<SystemTime> {
public:
    // The 64-bit timer, in timer ticks.
    u64 GetTimeRaw() const;
    // The 32-bit timer in seconds; wraps with it (about every 70 seconds).
    float GetCurrentTick() const;

private:
    friend class Singleton<SystemTime>;
    SystemTime() = default;
};
