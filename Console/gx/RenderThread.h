#pragma once
#include "Console/gx/GLFenceKeeper.h"
#include "Console/gx/RenderCommand.h"
#include "Console/os/HostAllocScope.h"
#include "Console/os/OSTypes.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// The stand-in of the console's graphics FIFO. GX calls on the game's threads (the game
// thread, or the loading screen's thread while it holds the render lock) only update the
// CPU-side state and enqueue commands carrying the state they need; one host thread, which
// owns the GL context for its whole life, runs them in order. So the context never changes
// threads and the order of the calls is the order of the drawing, as with the FIFO.
//
// The render thread never registers with the memory layer, so everything it allocates comes
// from the host allocator; it also runs under the host-allocation guard for the third-party
// libraries' sake. Commands are built under the guard on the enqueuing side too, so the
// queue lives wholly in host memory.
//
// Commands are handed over in chunks, as the console's write-gather pipe sends its FIFO in
// bursts: the callers append to the open chunk, and the render thread takes whole chunks, so
// that it is woken and its queue locked once per chunk rather than once per draw. A chunk goes
// when it is full, and at every point where someone waits for the commands (Sync, Finish,
// reading the draw sync) or a frame ends (Flush), and when the render thread, out of chunks,
// finds enough commands in it to take it itself. Chunks are recycled with their capacity.
//
// Draw-sync tokens are GL fences: a token is recorded by a command after every command
// enqueued before it, and passes once the GL work issued so far has completed. The device sets
// a token after every draw; a fence and a flush each would cost more than many a draw, so a
// chunk's tokens share one fence, made for the newest of them at the chunk's end. Tokens only
// ever count as reached in order, so the ones skipped over read as passed with it; the newest
// token set, which whoever waits for the latest work polls for, always gets its own.
//
// The device sets a token after every draw, and the next draw comes before anyone could ask for
// it: a token waits beside the open chunk, a newer one taking its place, and is recorded only
// where it can be told apart: before a command other than a draw (a copy, a finish) and at the
// chunk's hand-over. A token recorded after a few more draws than it followed passes no sooner
// than they, and tokens only ever pass in order.
class RenderThread {
public:
    using Command = std::function<void()>;

    RenderThread() = default;
    ~RenderThread() { Stop(); }
    RenderThread(const RenderThread&) = delete;
    RenderThread& operator=(const RenderThread&) = delete;

    // Runs start first on the new thread; it answers whether GL is usable. Without GL the
    // commands still run (they must then touch no GL) and tokens pass at once. release runs
    // before each command enqueued with Enqueue that follows one enqueued with EnqueueDraw:
    // the draws leave GL's state as the next draw wants it, and release hands GL back to the
    // other commands in the state they expect. chunkDone runs after each chunk's commands,
    // before they count as run (Sync returns after it): what the commands keep aside for
    // the callers (the drawn commands, their vertices' room) goes back there once per chunk,
    // under one lock, rather than once per command.
    void Start(std::function<bool()> start, Command stop, Command release = nullptr, Command chunkDone = nullptr);
    // Runs the stop command after the queued ones and joins the thread.
    void Stop();
    bool IsRunning() const { return thread.joinable(); }

    // The command holds the work in place; whatever its captures allocate while they are
    // copied comes from the host (the guard), never from the program heaps.
    template <class Work>
    void Enqueue(Work&& work) {
        HostAllocScope host;
        Push(RenderCommand(std::forward<Work>(work)), false);
    }
    // For the draws' own commands, which change no GL state but what the draws keep track of:
    // no release before them.
    template <class Work>
    void EnqueueDraw(Work&& work) {
        HostAllocScope host;
        Push(RenderCommand(std::forward<Work>(work)), true);
    }
    // Hands the open chunk to the render thread now, without waiting for it.
    void Flush();
    // Returns once every command enqueued before has run.
    void Sync();
    // Returns once every command enqueued before has run and the GPU has done their work:
    // every token set before has passed.
    void Finish();

    // The CPU time the render thread has used so far, in nanoseconds (its own clock, so waits
    // do not count); 0 while it is not running. For measuring what the GL side costs.
    u64 CpuTimeNs() const;

    void SetDrawSync(u16 token);
    // Hands the open chunk over first: whoever reads the token may be waiting for one that is
    // still in it, and would otherwise wait for ever.
    u16 ReadDrawSync();
    // Blocks until the draw sync reads other than seen and answers it, so that a waiter sleeps
    // until the render thread passes a token instead of polling and burning its CPU time. Hands
    // the open chunk over first, as ReadDrawSync. Never blocks for longer than kDrawSyncWait at
    // a time, nor at all while the thread is not running: the caller reads again and decides.
    u16 WaitDrawSyncChange(u16 seen);
    static constexpr std::chrono::milliseconds kDrawSyncWait{20};
    // GL fences made so far: a measure of how many tokens share one.
    u32 FenceCount() const { return fenceCount.load(std::memory_order_acquire); }

    // Times the render thread woke the callers waiting in Sync: once per wait whose commands
    // have all run, not once per chunk run meanwhile.
    u64 SyncWakes() const { return syncWakes.load(std::memory_order_acquire); }

    // Commands a chunk holds before it is handed over on its own; a smaller one goes while
    // the render thread waits for work, so that both sides keep running.
    static constexpr size_t kChunkCommands = 256;
    static constexpr size_t kIdleChunkCommands = 32;
    // The render thread, out of chunks, takes the open one itself once it holds this many
    // commands, rather than going to sleep and being woken for it: a sleep and a wake cost
    // both threads a system call, more than a few draws do. Fewer, and it sleeps: taking a
    // chunk of one or two draws at a time would pull the open chunk's lines away from the
    // callers at every draw.
    static constexpr size_t kTakenChunkCommands = 8;
    // A chunk's room: its commands and one more, the recording of a token that a push puts
    // before its command or the hand-over after the last.
    static constexpr size_t kChunkRoom = kChunkCommands + 1;
    // Chunks made with their room at the start: more than a race's two frames in flight hand
    // over, even in the small chunks that go while the render thread waits. A new chunk in a
    // steady frame cost the caller an allocation; past these, chunks are still made as needed.
    static constexpr size_t kPreparedChunks = 96;

private:
    struct PendingFence {
        u16 token;
        void* sync;
    };

    struct Queued {
        RenderCommand command;
        // Enqueued with EnqueueDraw.
        bool draw;
    };
    using Chunk = std::vector<Queued>;

    void Push(RenderCommand command, bool draw);
    // Open chunk lock held.
    void HandOverLocked();
    // Open chunk lock held: appends the recording of the token waiting beside the chunk.
    void RecordOpenTokenLocked();
    // Open chunk lock held: appends a command to the open chunk, given its room first.
    void AppendLocked(RenderCommand command, bool draw);
    // Main thread, before the thread runs: the prepared chunks and the lists' room for them.
    void PrepareChunks();
    void Run(std::function<bool()> start, Command stop, Command release, Command chunkDone);
    bool PopChunk(Chunk& chunk);
    // Render thread, no lock held: hands the open chunk over when it holds at least
    // kTakenChunkCommands; answers whether it did.
    bool TakeOpenChunk();
    // Render thread: counts count more commands run, and wakes the callers in Sync once the
    // ones they wait for have all run.
    void Completed(size_t count);
    void RecycleChunk(Chunk& chunk);
    void RecordFence(u16 token);
    // Makes the fence of the newest token recorded since the last one, if any.
    void FenceNewestToken();
    void PollFences(bool wait);
    // Render thread: the newest passed token, for the waiters of WaitDrawSyncChange.
    void PassToken(u16 token);

    // Main thread only, like Start and Stop.
    std::thread thread;

    // The chunk being filled. Its own lock: besides the GX calls, data-cache flushes on any
    // thread enqueue, and any thread may read the draw sync. Uncontended, it costs far less
    // than waking the render thread. The callers' side, on cache lines the render thread never
    // writes: sharing one with the handed-over list's lock, each push waited for the line to
    // come back from the render thread's core.
    static constexpr size_t kCacheLine = 64;
    alignas(kCacheLine) std::mutex openMutex;
    Chunk open;
    // The newest token set since the last one recorded in the open chunk (under openMutex).
    bool openTokenPending = false;
    u16 openToken = 0;

    alignas(kCacheLine) std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable done;
    // Chunks handed over, the render thread's next at queueHead: a vector kept at its size,
    // where a double-ended queue would allocate and free a block every few chunks.
    std::vector<Chunk> queue;
    size_t queueHead = 0;
    // The render thread waits for a chunk.
    std::atomic<bool> idle{false};
    // Emptied chunks, kept with their capacity for the next ones.
    std::vector<Chunk> spare;
    u64 enqueued = 0;
    u64 completed = 0;
    // The fewest commands completed that some caller in Sync waits for (none: the largest
    // count): the render thread wakes them only once completed reaches it. Woken at every
    // chunk, a caller that waits a whole frame for the render thread was woken and put to
    // sleep again a dozen times, each a system call on both threads.
    u64 wakeAt = ~u64(0);
    std::atomic<u64> syncWakes{0};
    bool stopping = false;

    // Render thread only.
    bool hasGL = false;
    bool tokenPending = false;
    u16 pendingToken = 0;
    std::vector<PendingFence> fences;
    // Makes the fences and keeps each from being freed while the renderer still signals it.
    GLFenceKeeper keeper;

    std::atomic<u16> lastToken{0};
    // Wakes the waiters of WaitDrawSyncChange; its lock only orders the wake after their check.
    std::mutex passedMutex;
    std::condition_variable tokenPassed;
    std::atomic<u32> fenceCount{0};
};
