#include "Library/Threads/Thread.h"

#include "Console/os/OSTime.h"
#include "Console/os/OSReport.h"
#include "Library/Platform/MemoryLayer.h"

#include <cmath>

namespace {

constexpr OSPriority OS_PRIORITIES[Thread::PRIORITY_COUNT] = {0, 8, 16, 24, 31};
constexpr float FLOAT_EPSILON = 1.1920929e-07f;
// How long Join waits between looks at a thread that has not ended yet.
constexpr float JOIN_POLL_MILLISECONDS = 0.1f;

}  // namespace

Thread::Thread(const Work& work) : delegate(work), stack(new u8[STACK_SIZE]) {
    OSCreateThread(&hThread, threadFunction, this, stack.get() + STACK_SIZE, STACK_SIZE,
                   OS_PRIORITIES[PRIORITY_NORMAL], 0);
}

Thread::~Thread() {
    Join();
}

void Thread::Start() {
    Resume();
}

void Thread::Suspend() {
    if (!IsSuspended()) {
        OSSuspendThread(&hThread);
    }
}

void Thread::Resume() {
    if (IsSuspended()) {
        OSResumeThread(&hThread);
    }
}

bool Thread::IsSuspended() const {
    return OSIsThreadSuspended(&hThread) != FALSE;
}

bool Thread::IsRunning() const {
    return OSIsThreadTerminated(&hThread) == FALSE;
}

bool Thread::IsTerminating() const {
    return isTerminated;
}

void Thread::Join() {
    isTerminated = true;
    while (IsRunning()) {
        Resume();
        Sleep(JOIN_POLL_MILLISECONDS);
    }
    // Reaps the ended host thread; answers false, harmlessly, when an earlier Join did.
    OSJoinThread(&hThread, nullptr);
}

void Thread::SetPriority(Priority newPriority) {
    if (newPriority < PRIORITY_HIGHEST || newPriority >= PRIORITY_COUNT) {
        OSReportProgramError("Unknown thread priority");
        newPriority = PRIORITY_NORMAL;
    }
    OSSetThreadPriority(&hThread, OS_PRIORITIES[newPriority]);
    priority = newPriority;
}

void Thread::Sleep(float milliseconds) {
    if (milliseconds < FLOAT_EPSILON) {
        OSYieldThread();
        return;
    }
    const s64 microseconds = static_cast<s64>(std::trunc(1000.0f * milliseconds));
    OSSleepTicks(OSMicrosecondsToTicks(microseconds));
}

void* Thread::threadFunction(void* param) {
    Thread* const thread = static_cast<Thread*>(param);
    // Threads of the game's own allocate from the program heaps like the main thread; the
    // memory layer only serves the threads registered with it.
    GetCurrentThreadIndex();
    thread->delegate.Call();
    UnregisterCurrentThread();
    return nullptr;
}
