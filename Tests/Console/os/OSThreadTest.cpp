/*
 * Tests the OSThread life cycle. A created thread stays suspended until OSResumeThread and hands
 * its entry's return value to one OSJoinThread. Creation checks its entry and priority, and a
 * dropped, never-resumed thread never runs. Threads can suspend themselves, cannot join
 * themselves, and threads not started here still get a record of their own from
 * OSGetCurrentThread.
 */
#include "Console/os/OSThread.h"
#include "Tests/Console/os/WaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Returning param lets the join result be checked against the argument passed in.
void* CountRun(void* param) {
    static_cast<std::atomic<int>*>(param)->fetch_add(1);
    return param;
}

TEST(OSThread, RunsOnlyOnceResumedAndHandsItsResultToJoin) {
    std::atomic<int> runs{0};
    OSThread thread;
    ASSERT_TRUE(OSCreateThread(&thread, CountRun, &runs, nullptr, 0, 16, 0));
    EXPECT_TRUE(OSIsThreadSuspended(&thread));
    GiveOtherThreadsTime();
    EXPECT_EQ(runs, 0);

    // Resuming the freshly created, suspended thread answers 1.
    EXPECT_EQ(OSResumeThread(&thread), 1);
    void* result = nullptr;
    ASSERT_TRUE(OSJoinThread(&thread, &result));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(result, &runs);
    EXPECT_TRUE(OSIsThreadTerminated(&thread));
    // The result goes to one join only. A second join on the finished thread fails.
    EXPECT_FALSE(OSJoinThread(&thread, nullptr));
}

TEST(OSThread, CreationRefusesBadArguments) {
    std::atomic<int> runs{0};
    struct Case {
        OSThreadStartFunction entry;
        OSPriority priority;
    };
    // A null entry is refused, and so are priorities -1 and 32.
    for (const Case& c : {Case{nullptr, 16}, Case{CountRun, -1}, Case{CountRun, 32}}) {
        OSThread thread;
        EXPECT_FALSE(OSCreateThread(&thread, c.entry, &runs, nullptr, 0, c.priority, 0))
            << "priority " << c.priority;
    }
    OSThread thread;
    ASSERT_TRUE(OSCreateThread(&thread, CountRun, &runs, nullptr, 0, 16, 0));
    // Creating again on a record already in use is refused, and the original thread still runs
    // exactly once.
    EXPECT_FALSE(OSCreateThread(&thread, CountRun, &runs, nullptr, 0, 16, 0));
    OSResumeThread(&thread);
    OSJoinThread(&thread, nullptr);
    EXPECT_EQ(runs, 1);
}

TEST(OSThread, DroppingAThreadThatNeverRanDoesNotRunIt) {
    std::atomic<int> runs{0};
    {
        OSThread thread;
        ASSERT_TRUE(OSCreateThread(&thread, CountRun, &runs, nullptr, 0, 16, 0));
    }
    // The record went out of scope while suspended, and the entry never ran.
    EXPECT_EQ(runs, 0);
}

struct SelfSuspending {
    std::atomic<int> stage{0};
    std::atomic<OSThread*> self{nullptr};
};

// Stage 1 is set before suspending and stage 2 only after being resumed. Stage therefore shows
// whether the suspension held.
void* SuspendOnce(void* param) {
    auto* state = static_cast<SelfSuspending*>(param);
    state->self = OSGetCurrentThread();
    state->stage = 1;
    OSSuspendThread(OSGetCurrentThread());
    state->stage = 2;
    return nullptr;
}

TEST(OSThread, SuspendsItselfUntilResumed) {
    SelfSuspending state;
    OSThread thread;
    ASSERT_TRUE(OSCreateThread(&thread, SuspendOnce, &state, nullptr, 0, 16, 0));
    OSResumeThread(&thread);
    // Both conditions are awaited because stage 1 is set just before the suspend call takes
    // effect.
    ASSERT_TRUE(WaitUntil([&] { return state.stage == 1 && OSIsThreadSuspended(&thread); }));
    GiveOtherThreadsTime();
    EXPECT_EQ(state.stage, 1);
    EXPECT_EQ(state.self, &thread);

    EXPECT_EQ(OSResumeThread(&thread), 1);
    ASSERT_TRUE(OSJoinThread(&thread, nullptr));
    EXPECT_EQ(state.stage, 2);
    // A terminated thread answers 0 to a resume.
    EXPECT_EQ(OSResumeThread(&thread), 0);
}

// The test starts the flag at TRUE, so FALSE proves the self-join was refused.
void* JoinSelf(void* param) {
    *static_cast<BOOL*>(param) = OSJoinThread(OSGetCurrentThread(), nullptr);
    return nullptr;
}

TEST(OSThread, CannotJoinItself) {
    BOOL joined = TRUE;
    OSThread thread;
    ASSERT_TRUE(OSCreateThread(&thread, JoinSelf, &joined, nullptr, 0, 16, 0));
    OSResumeThread(&thread);
    ASSERT_TRUE(OSJoinThread(&thread, nullptr));
    EXPECT_FALSE(joined);
}

TEST(OSThread, KeepsPrioritiesWithinTheConsolesRange) {
    std::atomic<int> runs{0};
    OSThread thread;
    ASSERT_TRUE(OSCreateThread(&thread, CountRun, &runs, nullptr, 0, 20, 0));
    EXPECT_EQ(OSGetThreadPriority(&thread), 20);
    EXPECT_TRUE(OSSetThreadPriority(&thread, OS_PRIORITY_MAX));
    EXPECT_EQ(OSGetThreadPriority(&thread), OS_PRIORITY_MAX);
    EXPECT_TRUE(OSSetThreadPriority(&thread, OS_PRIORITY_MIN));
    // Both settings are refused and leave the priority at OS_PRIORITY_MIN.
    EXPECT_FALSE(OSSetThreadPriority(&thread, OS_PRIORITY_MIN + 1));
    EXPECT_FALSE(OSSetThreadPriority(&thread, OS_PRIORITY_MAX - 1));
    EXPECT_EQ(OSGetThreadPriority(&thread), OS_PRIORITY_MIN);
}

// The record is created on first use and stays the same for its thread. A plain std::thread gets a
// different one.
TEST(OSThread, ThreadsItDidNotCreateGetARecordOfTheirOwn) {
    OSThread* const mainRecord = OSGetCurrentThread();
    ASSERT_NE(mainRecord, nullptr);
    EXPECT_EQ(OSGetCurrentThread(), mainRecord);
    EXPECT_FALSE(OSIsThreadTerminated(mainRecord));

    OSThread* otherRecord = nullptr;
    std::thread other([&] { otherRecord = OSGetCurrentThread(); });
    other.join();
    EXPECT_NE(otherRecord, nullptr);
    EXPECT_NE(otherRecord, mainRecord);
}

}  // namespace
