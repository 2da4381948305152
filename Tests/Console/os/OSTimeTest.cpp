/*
 * Tests the console time base. OSGetTime never goes backwards, OSGetTick is its low 32 bits, and
 * OSSleepTicks lasts at least the ticks asked. Conversions use OS_TIMER_CLOCK, 60,750,000 ticks
 * per second.
 */
#include "Console/os/OSTime.h"

#include <gtest/gtest.h>

namespace {

TEST(OSTime, NeverRunsBackwards) {
    OSTime previous = OSGetTime();
    for (int i = 0; i < 10000; ++i) {
        const OSTime now = OSGetTime();
        ASSERT_GE(now, previous);
        previous = now;
    }
}

TEST(OSTime, TheTickIsTheLowWordOfTheTime) {
    const OSTime before = OSGetTime();
    const OSTick tick = OSGetTick();
    const OSTime after = OSGetTime();
    // Subtraction in OSTick works modulo 2^32, so a wrap of the low word between the readings does
    // not break the bound.
    EXPECT_LE(static_cast<OSTick>(tick - static_cast<OSTick>(before)),
              static_cast<OSTick>(after - before));
}

TEST(OSTime, SleepLastsAtLeastTheTicksAsked) {
    const OSTime ticks = OSMillisecondsToTicks(3);
    const OSTime start = OSGetTime();
    OSSleepTicks(ticks);
    EXPECT_GE(OSGetTime() - start, ticks);
}

TEST(OSTime, ConversionsFollowTheTimerClock) {
    EXPECT_EQ(OS_TIMER_CLOCK, 60750000u);
    EXPECT_EQ(OSSecondsToTicks(1.0), static_cast<OSTime>(OS_TIMER_CLOCK));
    // 0.02 * 60,750,000 = 1,215,000.
    EXPECT_EQ(OSSecondsToTicks(0.02), 1215000);
    EXPECT_EQ(OSMillisecondsToTicks(50), 3037500);
    EXPECT_EQ(OSTicksToMilliseconds(OS_TIMER_CLOCK), 1000);

    // The console's own microsecond formula: (timer clock / 125,000) x us / 8.
    struct Case {
        s64 microseconds;
        OSTime ticks;
    };
    // 60,750,000 / 125,000 = 486 ticks per 8 us. So 100 us is 486 * 100 / 8 = 6075, and 2500 us is
    // 151875.
    for (const Case& c : {Case{0, 0}, Case{8, 486}, Case{100, 6075}, Case{2500, 151875},
                          Case{1000000, OS_TIMER_CLOCK}}) {
        EXPECT_EQ(OSMicrosecondsToTicks(c.microseconds), c.ticks) << c.microseconds << " us";
        EXPECT_EQ(OSTicksToMicroseconds(c.ticks), c.microseconds) << c.ticks << " ticks";
    }
}

}  // namespace
