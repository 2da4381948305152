#pragma once
#include "Console/os/OSTypes.h"

#include <condition_variable>
#include <mutex>
#include <thread>

// Threads of the console's operating system over host threads.
//
// A thread is created suspended and runs once resumed. Suspension is cooperative: a thread
// can only suspend itself (the game never suspends another). Priorities are kept and
// reported but not applied, since host scheduling needs privileges the game must not ask
// for, and stack sizes are ignored: host threads get the host's default stack.

typedef s32 OSPriority;
typedef void* (*OSThreadStartFunction)(void*);

constexpr OSPriority OS_PRIORITY_MIN = 31;  // lowest
constexpr OSPriority OS_PRIORITY_MAX = 0;   // highest
constexpr u16 OS_THREAD_ATTR_DETACH = 0x0001;

struct OSThread {
    OSThread() = default;
    OSThread(const OSThread&) = delete;
    OSThread& operator=(const OSThread&) = delete;
    // Wakes and joins a thread that was created but never ran, so nothing outlives it.
    ~OSThread();

    std::mutex lock;
    std::condition_variable wake;
    std::thread host;
    OSThreadStartFunction entry = nullptr;
    void* param = nullptr;
    void* result = nullptr;
    OSPriority priority = 16;
    s32 suspendCount = 0;
    bool created = false;
    bool started = false;    // the entry function was entered
    bool terminated = false;  // the entry function returned
    bool cancelled = false;   // destroyed before it ever ran
};

BOOL OSCreateThread(OSThread* thread, OSThreadStartFunction func, void* param, void* stackTop,
                    u32 stackSize, OSPriority priority, u16 attribute);
// Both return the suspend count the thread had before the call.
s32 OSResumeThread(OSThread* thread);
s32 OSSuspendThread(OSThread* thread);
BOOL OSIsThreadSuspended(OSThread* thread);
BOOL OSIsThreadTerminated(OSThread* thread);
BOOL OSJoinThread(OSThread* thread, void** result);
BOOL OSSetThreadPriority(OSThread* thread, OSPriority priority);
OSPriority OSGetThreadPriority(OSThread* thread);
// Threads the stand-in did not create (the main thread among them) get a record of their own.
OSThread* OSGetCurrentThread();
void OSYieldThread();
