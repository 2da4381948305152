/*
 * Runs one worker thread that services every registered stream under a single mutex. The mutex is
 * released only while the worker waits between passes. Flush and Run coordinate through two
 * counters: requestedPass counts Flush requests, and completedPass records the request number a
 * finished pass started from.
 */
#include "Console/snd/StreamThread.h"

#include "Console/os/AlternateSignalStack.h"
#include "Console/snd/StreamSound.h"

#include <algorithm>
#include <chrono>

namespace snd {

void StreamThread::Start() {
    if (thread.joinable())
        return;
    {
        const std::lock_guard<std::mutex> guard(lock);
        // The flag is reset under the lock so the new thread's loop does not see a quit left from
        // an earlier Stop.
        quit = false;
    }
    thread = std::thread([this] {
        // A stack overflow here is reported as on the game's other threads.
        const AlternateSignalStack signalStack;
        Run();
    });
}

void StreamThread::Stop() {
    if (!thread.joinable())
        return;
    {
        const std::lock_guard<std::mutex> guard(lock);
        quit = true;
    }
    wake.notify_all();
    thread.join();
    // Any Flush still waiting is woken; its predicate sees quit and returns.
    passDone.notify_all();
}

void StreamThread::Add(StreamSound* stream) {
    {
        const std::lock_guard<std::mutex> guard(lock);
        streams.push_back(stream);
    }
    wake.notify_all();
}

void StreamThread::Remove(StreamSound* stream) {
    const std::lock_guard<std::mutex> guard(lock);
    streams.erase(std::remove(streams.begin(), streams.end(), stream), streams.end());
}

void StreamThread::Flush() {
    std::unique_lock<std::mutex> guard(lock);
    if (!thread.joinable() || quit)
        return;
    // Run reads requestedPass under the lock at the start of a pass. With both counters at 3, this
    // makes target 4, and only a pass that began after this increment can set completedPass to 4.
    const u64 target = ++requestedPass;
    wake.notify_all();
    passDone.wait(guard, [&] { return completedPass >= target || quit; });
}

void StreamThread::Run() {
    // The lock is held through every Service call and released only inside wait_for, so Add,
    // Remove and pause changes fall between passes.
    std::unique_lock<std::mutex> guard(lock);
    while (!quit) {
        const u64 pass = requestedPass;
        for (StreamSound* stream : streams)
            stream->Service();
        completedPass = pass;
        passDone.notify_all();
        // The worker sleeps for up to the period, but wakes early for Stop or for a Flush that no
        // pass has answered yet.
        wake.wait_for(guard, std::chrono::milliseconds(SERVICE_PERIOD_MS),
                      [&] { return quit || requestedPass > completedPass; });
    }
}

}  // namespace snd
