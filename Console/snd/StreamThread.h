#pragma once
#include "Console/os/OSTypes.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace snd {

class StreamSound;

// The library's stream thread: reads the data of the playing streams from their files and
// queues it to their sources as the mix uses it up, every SERVICE_PERIOD_MS and whenever
// asked. A stream is serviced under the thread's lock; the player takes the same lock to add,
// remove, pause or resume a stream, so the thread never touches a stream being changed.
class StreamThread {
public:
    static constexpr int SERVICE_PERIOD_MS = 5;

    StreamThread() = default;
    StreamThread(const StreamThread&) = delete;
    StreamThread& operator=(const StreamThread&) = delete;
    ~StreamThread() { Stop(); }

    void Start();
    // Joins the thread; the streams still registered stay as they are.
    void Stop();
    bool IsRunning() const { return thread.joinable(); }

    void Add(StreamSound* stream);
    void Remove(StreamSound* stream);
    // Waits for one whole service pass that began after the call: every stream has then read
    // and queued what its source had room for. Returns at once when the thread is not running.
    void Flush();
    std::mutex& GetLock() { return lock; }

private:
    void Run();

    std::thread thread;
    std::mutex lock;
    std::condition_variable wake;
    std::condition_variable passDone;
    std::vector<StreamSound*> streams;
    u64 requestedPass = 0;
    u64 completedPass = 0;
    bool quit = false;
};

}  // namespace snd
