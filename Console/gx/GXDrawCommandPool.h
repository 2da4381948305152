#pragma once
#include "Console/gx/GXDrawCommand.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

// Draw commands passed between the caller and the render thread again and again. A command is
// large (its matrices and texture maps); made and freed per draw, and freed on another thread
// than the one that made it, it cost more than the draw's own work. Commands come from the
// host allocator, as everything the render thread touches, in blocks of half as many again as
// there are (at least kFirstBlock): made one at a time, every new high of draws in flight (the
// render thread falling further behind on a loaded machine) cost the caller an allocation in
// the middle of a steady frame, where a block leaves room for the next highs.
class GXDrawCommandPool {
public:
    GXDrawCommandPool() = default;
    ~GXDrawCommandPool();
    GXDrawCommandPool(const GXDrawCommandPool&) = delete;
    GXDrawCommandPool& operator=(const GXDrawCommandPool&) = delete;

    // A command to fill, a recycled one when there is one; it holds no state, vertices or
    // textures of an earlier draw. Never null.
    GXDrawCommand* Take();
    // Back once drawn (or not drawn at all): the command lets go of its shared state, vertices
    // and textures at once, so that nothing it held outlives the draw.
    void Give(GXDrawCommand* command);
    // Back once drawn, from the thread that draws: let go of at once as Give does, but kept
    // aside until GiveBackDrawn hands all of them back under one lock. Given back one by one,
    // each draw took the lock the taking thread takes, and pulled its line from that thread's
    // core. One thread at a time draws (the render thread while it runs).
    void GiveDrawn(GXDrawCommand* command);
    // Hands the commands given with GiveDrawn back to be taken again; the drawing thread calls
    // it once per batch of draws (the render thread after each chunk).
    void GiveBackDrawn();

    // Commands handed out for the first time so far (the pool never shrinks): a measure of how
    // well they are reused.
    u32 MadeCount() const { return made.load(std::memory_order_acquire); }

    // Commands of the first block: more than a race's draws in flight at their highest, so that
    // a steady race never needs a second.
    static constexpr size_t kFirstBlock = 512;

private:
    static constexpr size_t kCacheLine = 64;

    // A never used command, from a new block when the last one is used up.
    GXDrawCommand* TakeUnused();
    // Lets go of what the command holds of its draw.
    static void Clear(GXDrawCommand& command);

    std::vector<std::unique_ptr<GXDrawCommand[]>> blocks;
    // Commands of the last block, those of it handed out so far, and all the blocks hold.
    size_t lastBlockSize = 0;
    size_t usedOfLast = 0;
    size_t capacity = 0;
    // Given back by the render thread, under the lock, on a cache line of their own: beside
    // the taking side's list, which the caller writes at every take, each give waited for
    // the line to come back from the caller's core.
    alignas(kCacheLine) std::mutex mutex;
    std::vector<GXDrawCommand*> free;
    // Given with GiveDrawn and not yet back: the drawing thread's only.
    std::vector<GXDrawCommand*> drawn;
    // On the taking side only, taken from free in one go.
    alignas(kCacheLine) std::vector<GXDrawCommand*> taken;
    std::atomic<u32> made{0};
};
