#include "Library/Util/SystemTime.h"

#include "Console/os/OSTime.h"

u64 SystemTime::GetTimeRaw() const { return static_cast<u64>(OSGetTime()); }

float SystemTime::GetCurrentTick() const {
    // In double: a float holds the 32-bit tick only to 256 ticks.
    return static_cast<float>(static_cast<double>(OSGetTick()) / static_cast<double>(OS_TIMER_CLOCK));
}
