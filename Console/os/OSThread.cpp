/*
 * Runs each OSThread on a host std::thread that first waits, created suspended, until
 * OSResumeThread brings its suspend count to zero or the destructor cancels it. The object's lock
 * guards the suspend count, the started, cancelled and terminated flags, the result and the
 * priority. Each change that a waiting thread may need is followed by a signal on wake. The
 * priority is only stored.
 */
#include "Console/os/OSThread.h"

#include "Console/os/AlternateSignalStack.h"

namespace {

thread_local OSThread* currentThread = nullptr;

void RunThread(OSThread* thread) {
    // The game's threads run its own code, which may recurse too deep as the main thread's may:
    // an overflow there is reported too.
    const AlternateSignalStack signalStack;
    currentThread = thread;
    {
        std::unique_lock<std::mutex> guard(thread->lock);
        // OSCreateThread sets the count to 1, so the entry runs only after a resume.
        thread->wake.wait(guard, [thread] { return thread->suspendCount == 0 || thread->cancelled; });
        if (thread->cancelled) {
            thread->terminated = true;
            return;
        }
        thread->started = true;
    }
    void* result = thread->entry(thread->param);
    std::lock_guard<std::mutex> guard(thread->lock);
    thread->result = result;
    thread->terminated = true;
}

}  // namespace

OSThread::~OSThread() {
    if (!host.joinable()) {
        return;
    }
    {
        std::lock_guard<std::mutex> guard(lock);
        if (!started) {
            // A thread that has already started is not cancelled, so the join below waits for its
            // entry to return.
            cancelled = true;
        }
    }
    wake.notify_all();
    host.join();
}

BOOL OSCreateThread(OSThread* thread, OSThreadStartFunction func, void* param, void* /*stackTop*/,
                    u32 /*stackSize*/, OSPriority priority, u16 attribute) {
    if (thread == nullptr || func == nullptr || thread->created || priority < OS_PRIORITY_MAX ||
        priority > OS_PRIORITY_MIN) {
        return FALSE;
    }
    thread->entry = func;
    thread->param = param;
    thread->priority = priority;
    thread->suspendCount = 1;
    thread->created = true;
    thread->host = std::thread(RunThread, thread);
    // A detached thread is no longer joinable: OSJoinThread refuses it, and its destructor returns
    // at once.
    if ((attribute & OS_THREAD_ATTR_DETACH) != 0) {
        thread->host.detach();
    }
    return TRUE;
}

s32 OSResumeThread(OSThread* thread) {
    s32 previous = 0;
    {
        std::lock_guard<std::mutex> guard(thread->lock);
        previous = thread->suspendCount;
        if (thread->suspendCount > 0) {
            --thread->suspendCount;
        }
    }
    thread->wake.notify_all();
    return previous;
}

s32 OSSuspendThread(OSThread* thread) {
    std::unique_lock<std::mutex> guard(thread->lock);
    const s32 previous = thread->suspendCount++;
    // Suspending another thread only raises its count. A running thread waits only here, on
    // itself, or before its entry starts.
    if (thread == currentThread) {
        thread->wake.wait(guard, [thread] { return thread->suspendCount == 0; });
    }
    return previous;
}

BOOL OSIsThreadSuspended(OSThread* thread) {
    std::lock_guard<std::mutex> guard(thread->lock);
    return thread->suspendCount > 0 ? TRUE : FALSE;
}

BOOL OSIsThreadTerminated(OSThread* thread) {
    std::lock_guard<std::mutex> guard(thread->lock);
    return thread->terminated ? TRUE : FALSE;
}

BOOL OSJoinThread(OSThread* thread, void** result) {
    // Refuses a second join, a detached thread and a thread joining itself.
    if (!thread->host.joinable() || thread->host.get_id() == std::this_thread::get_id()) {
        return FALSE;
    }
    thread->host.join();
    if (result != nullptr) {
        *result = thread->result;
    }
    return TRUE;
}

BOOL OSSetThreadPriority(OSThread* thread, OSPriority priority) {
    if (priority < OS_PRIORITY_MAX || priority > OS_PRIORITY_MIN) {
        return FALSE;
    }
    std::lock_guard<std::mutex> guard(thread->lock);
    thread->priority = priority;
    return TRUE;
}

OSPriority OSGetThreadPriority(OSThread* thread) {
    std::lock_guard<std::mutex> guard(thread->lock);
    return thread->priority;
}

OSThread* OSGetCurrentThread() {
    if (currentThread == nullptr) {
        // Threads not started through OSCreateThread get a per-thread object marked created and
        // started. OSCreateThread therefore refuses it, and because its host is not joinable, its
        // destructor does nothing.
        thread_local OSThread foreignThread;
        foreignThread.started = true;
        foreignThread.created = true;
        currentThread = &foreignThread;
    }
    return currentThread;
}

void OSYieldThread() {
    std::this_thread::yield();
}
