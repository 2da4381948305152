/*
 * Tests TimeInfo's frame accumulation and SystemTime's reads against the console's OSGetTime and
 * OSGetTick timers.
 */
#include "Console/os/OSTime.h"
#include "Library/Util/SystemTime.h"
#include "Library/Util/TimeInfo.h"

#include <gtest/gtest.h>

namespace {

TEST(TimeInfoTest, UpdateAccumulatesFrames) {
    TimeInfo* info = TimeInfo::Instance();
    // TimeInfo is one shared instance, so only the changes since these snapshots are compared. Two
    // updates of 0.02 add 2 frames and 0.04 seconds.
    const int frames = info->gameFrames;
    const float total = info->totalTime;
    const float game = info->gameTime;
    info->Update(0.02f);
    info->Update(0.02f);
    EXPECT_EQ(info->gameFrames, frames + 2);
    EXPECT_NEAR(info->totalTime - total, 0.04f, 1e-6f);
    EXPECT_NEAR(info->gameTime - game, 0.04f, 1e-6f);
    EXPECT_EQ(info->deltaTime, 0.02f);
}

TEST(SystemTimeTest, ReadsTheConsoleTimers) {
    const SystemTime* time = SystemTime::Instance();
    const u64 before = static_cast<u64>(OSGetTime());
    const u64 raw = time->GetTimeRaw();
    EXPECT_GE(raw, before);
    EXPECT_GE(time->GetTimeRaw(), raw);

    // The 32-bit tick in seconds lies between the ticks read around it (unless it wrapped).
    const OSTick first = OSGetTick();
    // The seconds must lie between the ticks read just before and after, allowing a relative error
    // of 1e-6 for float rounding.
    const float seconds = time->GetCurrentTick();
    const OSTick last = OSGetTick();
    if (last >= first) {
        const float clock = static_cast<float>(OS_TIMER_CLOCK);
        EXPECT_GE(seconds, static_cast<float>(first) / clock * (1.0f - 1e-6f));
        EXPECT_LE(seconds, static_cast<float>(last) / clock * (1.0f + 1e-6f));
    }
}

}  // namespace
