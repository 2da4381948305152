#pragma once
#include "Console/os/OSTypes.h"

#include <cstdint>
#include <functional>

// The data-cache calls. The stand-in has no cache between the CPU and the GPU, but a flush is
// its only sign that the CPU changed memory the GPU reads: each flush goes through the render
// thread's queue, in order with the draws, and tells the texture cache, the display lists kept
// decoded and every listener.
void DCFlushRange(void* address, u32 bytes);
void DCFlushRangeNoSync(void* address, u32 bytes);
void DCStoreRange(void* address, u32 bytes);
// The CPU is about to read memory the GPU wrote: the bytes of texture copies made there
// without the wait (GXSetTexCopyWait) are written now, the main thread waiting for them.
// Nothing the stand-in's GPU writes is held in a CPU cache, so there is nothing else to drop.
void DCInvalidateRange(void* address, u32 bytes);

class DCache {
public:
    // Called on the render thread with the changed bytes [begin, end).
    using Listener = std::function<void(std::uintptr_t begin, std::uintptr_t end)>;

    // For the GPU-side copies of other main-memory data (vertex arrays). Listeners are added
    // once at start-up, before the flushes they must see.
    static void AddListener(Listener listener);
    // Marks [begin, end) changed for the render thread, in queue order.
    static void MarkChanged(const void* address, u32 bytes);
    // A texture copy is about to write [begin, end): the listeners and the device hear of it
    // as of a flush; the texture cache learns of it from the copy itself.
    static void MarkCopied(const void* address, u32 bytes);
    // Writes the bytes of the copies over [address, address + bytes) that only the GPU holds
    // and waits until they are in memory.
    static void WriteCopies(const void* address, u32 bytes);
};
