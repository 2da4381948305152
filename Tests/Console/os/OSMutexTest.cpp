/*
 * Tests that an OSMutex is recursive for its owner. A try-lock from another thread fails until the
 * owner has unlocked as many times as it locked.
 */
#include "Console/os/OSMutex.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Joining before returning makes the answer final. On success it unlocks, leaving the mutex as it
// was.
BOOL TryLockFromAnotherThread(OSMutex& mutex) {
    BOOL locked = FALSE;
    std::thread other([&] {
        locked = OSTryLockMutex(&mutex);
        if (locked) {
            OSUnlockMutex(&mutex);
        }
    });
    other.join();
    return locked;
}

TEST(OSMutex, OwnerLocksAgainAndMustUnlockAsOften) {
    OSMutex mutex;
    OSInitMutex(&mutex);
    OSLockMutex(&mutex);
    OSLockMutex(&mutex);
    // A try-lock by the owner succeeds and counts as a third hold, hence three unlocks below.
    EXPECT_TRUE(OSTryLockMutex(&mutex));
    EXPECT_FALSE(TryLockFromAnotherThread(mutex));

    OSUnlockMutex(&mutex);
    OSUnlockMutex(&mutex);
    EXPECT_FALSE(TryLockFromAnotherThread(mutex));

    OSUnlockMutex(&mutex);
    EXPECT_TRUE(TryLockFromAnotherThread(mutex));
}

}  // namespace
