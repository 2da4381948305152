#pragma once
#include "Console/os/OSThread.h"
#include "Library/Util/Delegate.h"

#include <atomic>
#include <memory>

// Runs a piece of work on a thread of its own. The thread is created suspended: Start runs
// it. The work polls IsTerminating and returns when it is set; the owner ends the thread with
// Join, which the destructor calls.
class Thread {
public:
    enum Priority : int {
        PRIORITY_HIGHEST = 0,
        PRIORITY_HIGH = 1,
        PRIORITY_NORMAL = 2,
        PRIORITY_LOW = 3,
        PRIORITY_LOWEST = 4,
        PRIORITY_COUNT = 5,
    };

    using Work = Delegate<void>;

    static constexpr u32 STACK_SIZE = 8192;

    // Keeps its own copy of the work.
    explicit Thread(const Work& work);
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    void Start();
    // Suspension is only honoured by the thread itself: the work suspends its own thread and
    // someone else resumes it.
    void Suspend();
    void Resume();
    bool IsSuspended() const;
    bool IsRunning() const;
    bool IsTerminating() const;

    // Tells the work to end and waits until it has. A suspended work is resumed so that it
    // can see the request; a work that never started runs once, seeing it at once.
    void Join();

    void SetPriority(Priority newPriority);
    Priority GetPriority() const { return priority; }

    // Below the float epsilon (so 0 too) this only yields the processor.
    static void Sleep(float milliseconds);

private:
    static void* threadFunction(void* param);

    Work delegate;
    Priority priority = PRIORITY_NORMAL;
    std::atomic<bool> isTerminated{false};
    mutable OSThread hThread;
    std::unique_ptr<u8[]> stack;
};
