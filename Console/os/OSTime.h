#pragma once
#include "Console/os/OSTypes.h"

// The console's timers count at a quarter of the bus clock. The host has no bus clock, so
// the stand-in fixes one: 243 MHz, which makes the timer run at 60.75 MHz. Every tick
// conversion in the game goes through these constants, so only the resolution depends on it.
constexpr u32 OS_BUS_CLOCK = 243000000u;
constexpr u32 OS_TIMER_CLOCK = OS_BUS_CLOCK / 4;

typedef u32 OSTick;
typedef s64 OSTime;

// 32-bit timer: wraps about every 70 seconds at OS_TIMER_CLOCK.
OSTick OSGetTick();
// 64-bit timer: ticks since the process started.
OSTime OSGetTime();

constexpr OSTime OSSecondsToTicks(f64 seconds) { return static_cast<OSTime>(seconds * OS_TIMER_CLOCK); }
constexpr OSTime OSMillisecondsToTicks(s64 ms) { return ms * (OS_TIMER_CLOCK / 1000); }
constexpr OSTime OSMicrosecondsToTicks(s64 us) { return us * (OS_TIMER_CLOCK / 125000) / 8; }
constexpr s64 OSTicksToMicroseconds(OSTime ticks) { return ticks * 8 / (OS_TIMER_CLOCK / 125000); }
constexpr s64 OSTicksToMilliseconds(OSTime ticks) { return ticks / (OS_TIMER_CLOCK / 1000); }

void OSSleepTicks(OSTime ticks);
