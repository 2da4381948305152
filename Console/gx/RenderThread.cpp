#include "Console/gx/RenderThread.h"

#include "Console/os/AlternateSignalStack.h"
#include "Console/os/HostAllocScope.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <algorithm>
#include <chrono>

#include <pthread.h>
#include <time.h>

namespace {
// How long the idle thread sleeps between polls of its unsignalled fences.
constexpr auto kFencePollInterval = std::chrono::microseconds(200);
// Chunks taken from the front of the list before it is moved up.
constexpr size_t kChunksBeforeCompaction = 64;
}  // namespace

void RenderThread::Start(std::function<bool()> start, Command stop, Command release, Command chunkDone) {
    HostAllocScope host;
    if (IsRunning()) {
        return;
    }
    stopping = false;
    PrepareChunks();
    // The start counts as the first command, so that Sync waits for it.
    {
        std::lock_guard lock(mutex);
        ++enqueued;
    }
    thread = std::thread([this, start = std::move(start), stop = std::move(stop), release = std::move(release),
                          chunkDone = std::move(chunkDone)]() mutable {
        Run(std::move(start), std::move(stop), std::move(release), std::move(chunkDone));
    });
}

void RenderThread::PrepareChunks() {
    std::scoped_lock lock(openMutex, mutex);
    if (open.capacity() < kChunkRoom) {
        open.reserve(kChunkRoom);
    }
    // The list of chunks handed over holds each prepared chunk twice over: it is moved up only
    // once half of it is taken.
    queue.reserve(2 * kPreparedChunks);
    spare.reserve(kPreparedChunks);
    while (spare.size() + 1 < kPreparedChunks) {
        spare.emplace_back().reserve(kChunkRoom);
    }
}

void RenderThread::Stop() {
    if (!IsRunning()) {
        return;
    }
    Flush();
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    HostAllocScope host;
    thread.join();
}

void RenderThread::Push(RenderCommand command, bool draw) {
    std::lock_guard lock(openMutex);
    if (!draw) {
        RecordOpenTokenLocked();
    }
    AppendLocked(std::move(command), draw);
    if (open.size() >= kChunkCommands ||
        (open.size() >= kIdleChunkCommands && idle.load(std::memory_order_relaxed))) {
        HandOverLocked();
    }
}

void RenderThread::RecordOpenTokenLocked() {
    if (!openTokenPending) {
        return;
    }
    openTokenPending = false;
    const u16 token = openToken;
    AppendLocked(RenderCommand([this, token] { RecordFence(token); }), true);
}

void RenderThread::AppendLocked(RenderCommand command, bool draw) {
    if (open.capacity() == 0) {
        open.reserve(kChunkRoom);
    }
    open.push_back({std::move(command), draw});
}

void RenderThread::HandOverLocked() {
    RecordOpenTokenLocked();
    if (open.empty()) {
        return;
    }
    {
        std::lock_guard lock(mutex);
        enqueued += open.size();
        queue.push_back(std::move(open));
        open = Chunk();
        if (!spare.empty()) {
            open = std::move(spare.back());
            spare.pop_back();
        }
    }
    wake.notify_one();
}

void RenderThread::Flush() {
    HostAllocScope host;
    std::lock_guard lock(openMutex);
    HandOverLocked();
}

void RenderThread::Sync() {
    if (!IsRunning()) {
        return;
    }
    Flush();
    std::unique_lock lock(mutex);
    const u64 target = enqueued;
    while (completed < target) {
        // Set again after every wake: the wake that reset it may have been another caller's.
        wakeAt = std::min(wakeAt, target);
        done.wait(lock);
    }
}

void RenderThread::Finish() {
    if (!IsRunning()) {
        return;
    }
    Enqueue([this] {
        FenceNewestToken();
        if (hasGL) {
            // glFinish would end the work under way by itself (see GLFenceKeeper).
            keeper.Keep();
            glFinish();
        }
        PollFences(true);
    });
    Sync();
}

u64 RenderThread::CpuTimeNs() const {
    if (!IsRunning()) {
        return 0;
    }
    clockid_t clock = 0;
    // const_cast: native_handle is not const, but it only reads the handle.
    timespec time{};
    if (pthread_getcpuclockid(const_cast<std::thread&>(thread).native_handle(), &clock) != 0 ||
        clock_gettime(clock, &time) != 0) {
        return 0;
    }
    return u64(time.tv_sec) * 1000000000u + u64(time.tv_nsec);
}

void RenderThread::SetDrawSync(u16 token) {
    HostAllocScope host;
    std::lock_guard lock(openMutex);
    openToken = token;
    openTokenPending = true;
}

u16 RenderThread::ReadDrawSync() {
    Flush();
    return lastToken.load(std::memory_order_acquire);
}

u16 RenderThread::WaitDrawSyncChange(u16 seen) {
    Flush();
    if (!IsRunning()) {
        return lastToken.load(std::memory_order_acquire);
    }
    std::unique_lock lock(passedMutex);
    tokenPassed.wait_for(lock, kDrawSyncWait, [&] { return lastToken.load(std::memory_order_acquire) != seen; });
    return lastToken.load(std::memory_order_acquire);
}

void RenderThread::PassToken(u16 token) {
    lastToken.store(token, std::memory_order_release);
    // Taken and let go before the wake: a waiter that found the old token is asleep by then.
    { const std::lock_guard lock(passedMutex); }
    tokenPassed.notify_all();
}

void RenderThread::Run(std::function<bool()> start, Command stop, Command release, Command chunkDone) {
    // A stack overflow while drawing is reported as on the game's other threads.
    const AlternateSignalStack signalStack;
    HostAllocScope host;
    hasGL = start();
    if (hasGL) {
        // The frame buffers, textures and lists keep the work the renderer ends inside their
        // calls here, let go as the tokens' fences pass.
        keeper.ServeThisThread();
    }
    Completed(1);
    Chunk chunk;
    bool drawn = false;
    while (PopChunk(chunk)) {
        for (Queued& queued : chunk) {
            if (!queued.draw && drawn && release) {
                release();
            }
            drawn = queued.draw;
            queued.command();
            queued.command.Reset();
        }
        if (chunkDone) {
            chunkDone();
        }
        FenceNewestToken();
        const size_t count = chunk.size();
        RecycleChunk(chunk);
        Completed(count);
        PollFences(false);
    }
    // Whatever is still in flight completes before the context goes.
    if (hasGL) {
        glFinish();
    }
    PollFences(true);
    keeper.Clear();
    stop();
}

void RenderThread::Completed(size_t count) {
    bool wakeCallers = false;
    {
        std::lock_guard lock(mutex);
        completed += count;
        if (completed >= wakeAt) {
            wakeAt = ~u64(0);
            wakeCallers = true;
        }
    }
    if (wakeCallers) {
        syncWakes.fetch_add(1, std::memory_order_acq_rel);
        done.notify_all();
    }
}

bool RenderThread::TakeOpenChunk() {
    std::unique_lock lock(openMutex, std::try_to_lock);
    if (!lock.owns_lock() || open.size() < kTakenChunkCommands) {
        return false;
    }
    HandOverLocked();
    return true;
}

// Waits for a chunk; while fences are pending it wakes now and then to poll them.
bool RenderThread::PopChunk(Chunk& chunk) {
    std::unique_lock lock(mutex);
    if (queueHead == queue.size() && !stopping) {
        // Out of chunks: the open one, when it holds enough, before any sleep. The open
        // chunk's lock comes first wherever both are taken.
        lock.unlock();
        TakeOpenChunk();
        lock.lock();
    }
    idle.store(true, std::memory_order_relaxed);
    while (queueHead == queue.size() && !stopping) {
        if (fences.empty()) {
            wake.wait(lock);
        } else {
            wake.wait_for(lock, kFencePollInterval);
            lock.unlock();
            PollFences(false);
            lock.lock();
        }
    }
    idle.store(false, std::memory_order_relaxed);
    if (queueHead == queue.size()) {
        return false;
    }
    chunk = std::move(queue[queueHead++]);
    if (queueHead == queue.size()) {
        queue.clear();
        queueHead = 0;
    } else if (queueHead >= kChunksBeforeCompaction && 2 * queueHead >= queue.size()) {
        // Never drained while the callers keep ahead: the taken front goes, so the list
        // does not grow for ever.
        queue.erase(queue.begin(), queue.begin() + std::ptrdiff_t(queueHead));
        queueHead = 0;
    }
    return true;
}

// The commands are gone already; the storage goes back for a later chunk.
void RenderThread::RecycleChunk(Chunk& chunk) {
    chunk.clear();
    std::lock_guard lock(mutex);
    spare.push_back(std::move(chunk));
    chunk = Chunk();
}

void RenderThread::RecordFence(u16 token) {
    if (!hasGL) {
        PassToken(token);
        return;
    }
    tokenPending = true;
    pendingToken = token;
}

void RenderThread::FenceNewestToken() {
    if (!tokenPending) {
        return;
    }
    tokenPending = false;
    void* sync = keeper.Make();
    // Without a flush the fence might never reach the GPU and never signal.
    glFlush();
    fences.push_back({pendingToken, sync});
    fenceCount.fetch_add(1, std::memory_order_acq_rel);
}

// Tokens pass in order: a fence counts only once every earlier one has signalled.
void RenderThread::PollFences(bool wait) {
    size_t passed = 0;
    for (; passed < fences.size(); ++passed) {
        GLsync sync = static_cast<GLsync>(fences[passed].sync);
        const GLuint64 timeout = wait ? GLuint64(1000000000) : 0;
        const GLenum status = glClientWaitSync(sync, 0, timeout);
        if (status != GL_ALREADY_SIGNALED && status != GL_CONDITION_SATISFIED && !wait) {
            break;
        }
        keeper.Passed(sync);
    }
    if (passed > 0) {
        PassToken(fences[passed - 1].token);
    }
    fences.erase(fences.begin(), fences.begin() + std::ptrdiff_t(passed));
}
