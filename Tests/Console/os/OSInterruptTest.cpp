/*
 * Tests nesting of OSDisableInterrupts and OSRestoreInterrupts. Each disable returns the earlier
 * state, and restores undo in reverse order. While any level is disabled, another thread's disable
 * waits until the outermost restore.
 */
#include "Console/os/OSInterrupt.h"
#include "Tests/Console/os/WaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

TEST(OSInterrupt, OnlyTheOutermostDisableReportsThatInterruptsWereOn) {
    const BOOL outer = OSDisableInterrupts();
    const BOOL inner = OSDisableInterrupts();
    EXPECT_TRUE(outer);
    EXPECT_FALSE(inner);
    // The inner restore passes FALSE, so interrupts stay off and the call answers the level it was
    // given.
    EXPECT_EQ(OSRestoreInterrupts(inner), inner);
    OSRestoreInterrupts(outer);
}

TEST(OSInterrupt, AnotherThreadWaitsUntilTheLastRestore) {
    std::atomic<bool> otherDisabled{false};
    const BOOL outer = OSDisableInterrupts();
    const BOOL inner = OSDisableInterrupts();
    std::thread other([&] {
        const BOOL level = OSDisableInterrupts();
        otherDisabled = true;
        OSRestoreInterrupts(level);
    });

    GiveOtherThreadsTime();
    EXPECT_FALSE(otherDisabled);
    OSRestoreInterrupts(inner);
    GiveOtherThreadsTime();
    // Even after the inner restore, the outer level still holds the other thread off.
    EXPECT_FALSE(otherDisabled);
    OSRestoreInterrupts(outer);
    other.join();
    EXPECT_TRUE(otherDisabled);
}

}  // namespace
