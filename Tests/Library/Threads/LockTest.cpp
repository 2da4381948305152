/*
 * Checks that both lock types are recursive and that ScopedLock holds its lock for its scope. In
 * each test a second thread tries to take a lock the main thread holds and sets an atomic flag
 * once it has it; after giving it time, the main thread checks that the flag is still false. It
 * then lets the lock go and joins, and only then expects the flag to be true.
 */
#include "Library/Threads/CriticalSection.h"
#include "Library/Threads/Mutex.h"
#include "Tests/Console/os/WaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Empty fixture: it exists only so that TYPED_TEST_SUITE can run the same test for each lock type.
template <typename Lock>
class RecursiveLock : public testing::Test {};

using LockTypes = testing::Types<CriticalSection, Mutex>;
TYPED_TEST_SUITE(RecursiveLock, LockTypes);

TYPED_TEST(RecursiveLock, IsFreeOnlyAfterAsManyUnlocksAsLocks) {
    TypeParam lock;
    std::atomic<bool> otherHolds{false};
    lock.Lock();
    lock.Lock();
    std::thread other([&] {
        lock.Lock();
        otherHolds = true;
        lock.Unlock();
    });

    // Time only lets the other thread reach its Lock call; the flag staying false shows that call
    // is blocked.
    GiveOtherThreadsTime();
    EXPECT_FALSE(otherHolds);
    lock.Unlock();
    GiveOtherThreadsTime();
    EXPECT_FALSE(otherHolds);
    lock.Unlock();
    // Joining first makes the flag's last value the one seen.
    other.join();
    EXPECT_TRUE(otherHolds);
}

TEST(ScopedLock, HoldsTheLockForItsScope) {
    CriticalSection lock;
    std::atomic<bool> otherHolds{false};
    std::thread other;
    {
        ScopedLock scoped(lock);
        other = std::thread([&] {
            ScopedLock inOther(lock);
            otherHolds = true;
        });
        GiveOtherThreadsTime();
        EXPECT_FALSE(otherHolds);
    }
    other.join();
    EXPECT_TRUE(otherHolds);
}

}  // namespace
