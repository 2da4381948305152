#include "Console/os/OSTime.h"

#include <chrono>
#include <sys/prctl.h>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point StartTime() {
    static const Clock::time_point start = Clock::now();
    return start;
}

// Makes the timers count from the program's start, as the console's do from power-on.
const Clock::time_point startAtLoad = StartTime();

}  // namespace

OSTime OSGetTime() {
    const auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - StartTime());
    // 60.75 ticks per microsecond: multiply before dividing, in 128 bits against overflow.
    const __int128 ticks = static_cast<__int128>(elapsed.count()) * OS_TIMER_CLOCK / 1000000000;
    return static_cast<OSTime>(ticks);
}

OSTick OSGetTick() {
    return static_cast<OSTick>(OSGetTime());
}

void OSSleepTicks(OSTime ticks) {
    // The console's sleeps are exact to the tick; the host by default lets a sleep run 50
    // microseconds late, which the disc's 100-microsecond polls would pay on every wait.
    thread_local const bool preciseSleeps = prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL) == 0;
    (void)preciseSleeps;
    if (ticks <= 0) {
        std::this_thread::yield();
        return;
    }
    std::this_thread::sleep_for(std::chrono::nanoseconds(static_cast<s64>(
        static_cast<__int128>(ticks) * 1000000000 / OS_TIMER_CLOCK)));
}
