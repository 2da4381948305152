/*
 * Checks the thread wrapper: work runs only after Start, Suspend and Start pause and wake it, Join
 * and destruction let the work see the thread terminating, priorities map to console values, and
 * each running thread holds a memory layer slot. A Work object records what its thread saw in
 * atomic fields the main thread reads. Its Run can loop, suspending itself after each pass until
 * the thread is terminating. A Work must be told its Thread through SetThread before it starts for
 * that loop to work.
 */
#include "Library/Debug/Debug.h"
#include "Library/Platform/MemoryLayer.h"
#include "Library/Threads/Thread.h"
#include "Tests/Console/os/WaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

// A work that reports what its thread sees. It runs until told to terminate, or once.
class Work {
public:
    explicit Work(bool untilTerminating = false) : untilTerminating(untilTerminating) {}

    // The delegate keeps a pointer to this Work, so every test declares the Work before its Thread
    // so that it outlives it.
    Thread::Work AsDelegate() {
        return Thread::Work(new Thread::Work::MemberDelegate<Work>(this, &Work::Run));
    }
    void SetThread(Thread* owner) { thread = owner; }

    std::atomic<int> runs{0};
    std::atomic<int> passes{0};
    std::atomic<bool> sawTerminating{false};
    // -1 and ~0u mark "not run yet" until Run stores what it saw.
    std::atomic<OSPriority> osPriority{-1};
    std::atomic<u32> threadIndex{~0u};

private:
    void Run() {
        ++runs;
        osPriority = OSGetThreadPriority(OSGetCurrentThread());
        threadIndex = GetCurrentThreadIndex();
        // Like the loading screen's draw thread: a pass, then sleep until woken.
        while (untilTerminating && !thread->IsTerminating()) {
            ++passes;
            thread->Suspend();
        }
        // Without a SetThread call the thread is null; the loop above never reads it then, because
        // untilTerminating is false.
        sawTerminating = thread != nullptr && thread->IsTerminating();
    }

    bool untilTerminating;
    Thread* thread = nullptr;
};

TEST(Thread, RunsItsWorkOnlyOnceStarted) {
    Work work;
    Thread thread(work.AsDelegate());
    work.SetThread(&thread);
    // A thread just made is already suspended and counts as running until its work returns.
    EXPECT_TRUE(thread.IsSuspended());
    EXPECT_TRUE(thread.IsRunning());
    GiveOtherThreadsTime();
    EXPECT_EQ(work.runs, 0);

    thread.Start();
    // IsRunning turning false means Run has returned.
    ASSERT_TRUE(WaitUntil([&] { return !thread.IsRunning(); }));
    EXPECT_EQ(work.runs, 1);
    EXPECT_FALSE(work.sawTerminating);
}

TEST(Thread, SuspendingASuspendedThreadDoesNotDeepenTheSuspension) {
    Work work;
    Thread thread(work.AsDelegate());
    work.SetThread(&thread);
    // Start after a Suspend of a thread already suspended still runs the work, so suspensions are
    // not counted.
    thread.Suspend();
    thread.Start();
    EXPECT_TRUE(WaitUntil([&] { return work.runs == 1; }));
}

TEST(Thread, WorkSuspendsItselfUntilResumedAndEndsWhenJoined) {
    Work work(true);
    Thread thread(work.AsDelegate());
    work.SetThread(&thread);
    thread.Start();
    ASSERT_TRUE(WaitUntil([&] { return work.passes == 1 && thread.IsSuspended(); }));
    // Start wakes the suspended work for one more pass.
    thread.Start();
    ASSERT_TRUE(WaitUntil([&] { return work.passes == 2 && thread.IsSuspended(); }));

    // Join wakes the work as terminating, so its loop ends without a third pass.
    thread.Join();
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_TRUE(work.sawTerminating);
    EXPECT_EQ(work.passes, 2);
}

// The thread was never started, yet destroying it runs the work once, which sees the thread
// terminating at once and makes no pass.
TEST(Thread, DestroyingAThreadThatNeverStartedLetsItsWorkSeeTheEnd) {
    Work work(true);
    {
        Thread thread(work.AsDelegate());
        work.SetThread(&thread);
    }
    EXPECT_EQ(work.passes, 0);
    EXPECT_TRUE(work.sawTerminating);
}

TEST(Thread, PrioritiesMapToTheConsolesScale) {
    struct Case {
        Thread::Priority priority;
        OSPriority osPriority;
    };
    // Highest to lowest map to 0, 8, 16, 24 and 31 on the console's scale.
    const Case cases[] = {{Thread::PRIORITY_HIGHEST, 0},
                          {Thread::PRIORITY_HIGH, 8},
                          {Thread::PRIORITY_NORMAL, 16},
                          {Thread::PRIORITY_LOW, 24},
                          {Thread::PRIORITY_LOWEST, 31}};
    for (const Case& c : cases) {
        Work work;
        Thread thread(work.AsDelegate());
        work.SetThread(&thread);
        thread.SetPriority(c.priority);
        thread.Start();
        thread.Join();
        EXPECT_EQ(work.osPriority, c.osPriority) << "priority " << c.priority;
        EXPECT_EQ(thread.GetPriority(), c.priority);
    }
}

TEST(Thread, AnUnknownPriorityIsReportedAndNormalUsed) {
    Work work;
    Thread thread(work.AsDelegate());
    work.SetThread(&thread);
    // Set to lowest first, so ending at normal shows the bad value was replaced and not ignored.
    thread.SetPriority(Thread::PRIORITY_LOWEST);
    const int errors = Debug::Instance()->GetErrorCount();

    // 7 is none of the priorities above.
    thread.SetPriority(static_cast<Thread::Priority>(7));
    EXPECT_EQ(Debug::Instance()->GetErrorCount(), errors + 1);
    EXPECT_EQ(thread.GetPriority(), Thread::PRIORITY_NORMAL);
    thread.Start();
    thread.Join();
    EXPECT_EQ(work.osPriority, 16);
}

// The game's threads allocate from the program heaps: each takes a slot in the memory
// layer's thread table while it runs and gives it back when its work is done.
TEST(Thread, HoldsAMemoryLayerSlotWhileItRuns) {
    // The main thread's index, which a started thread must not share.
    const u32 mainIndex = GetCurrentThreadIndex();
    Work first;
    {
        Thread thread(first.AsDelegate());
        // The block ends right after Start, so this thread is destroyed before the second one is
        // made.
        thread.Start();
    }
    Work second;
    {
        Thread thread(second.AsDelegate());
        thread.Start();
    }
    EXPECT_NE(first.threadIndex, mainIndex);
    // The second thread gets the same index, so the first gave its slot back.
    EXPECT_EQ(second.threadIndex, first.threadIndex);
}

TEST(Thread, SleepLastsAtLeastTheTimeAsked) {
    const OSTime start = OSGetTime();
    // 2.5 is in milliseconds: the check asks for at least 2500 microseconds.
    Thread::Sleep(2.5f);
    EXPECT_GE(OSGetTime() - start, OSMicrosecondsToTicks(2500));
}

}  // namespace
