/*
 * Turns the console's tick counter into elapsed times; startTime marks the beginning, and
 * deltaTime keeps the last Stop's reading.
 */
#include "Library/Debug/PerformanceTimer.h"

#include "Console/os/OSTime.h"

PerformanceTimer::PerformanceTimer() : startTime(OSGetTime()), frequency(OS_TIMER_CLOCK) {}

void PerformanceTimer::Start() {
    startTime = OSGetTime();
    // GetDeltaTicks reads 0 until the next Stop.
    deltaTime = 0;
}

void PerformanceTimer::Stop() {
    deltaTime = GetElapsedTicks();
}

s64 PerformanceTimer::GetElapsedTicks() const {
    return OSGetTime() - startTime;
}

float PerformanceTimer::GetElapsedSeconds() const {
    return ToSeconds(GetElapsedTicks());
}

float PerformanceTimer::GetDeltaSeconds() const {
    return ToSeconds(deltaTime);
}

float PerformanceTimer::ToSeconds(s64 ticks) const {
    // Dividing in double keeps large tick counts precise before narrowing.
    return static_cast<float>(static_cast<f64>(ticks) / static_cast<f64>(frequency));
}
