/*
 * Hands out the 16 slots that index the memory layer's per-thread stacks. The shared table maps
 * slot to thread and is changed only with interrupts disabled. Each thread's own slot number and
 * routed flag are thread_local. Register reuses or takes a slot, ReadIndex reads without
 * registering an unrouted thread, and UnregisterCurrent releases the slot.
 */
#include "Library/Platform/ThreadTable.h"

#include "Console/os/OSInterrupt.h"
#include "Console/os/OSThread.h"

#include <atomic>

namespace {

// Which thread holds each slot; changed with interrupts disabled, as on the console.
std::atomic<OSThread*> slotThreads[ThreadTable::SLOT_COUNT];

}  // namespace

u32 ThreadTable::Register() {
    OSThread* const self = OSGetCurrentThread();
    int found = -1;
    const BOOL level = OSDisableInterrupts();
    // The first pass finds an entry this thread already holds, so it never takes a second slot.
    for (u32 i = 0; i < SLOT_COUNT && found < 0; ++i) {
        if (slotThreads[i].load(std::memory_order_relaxed) == self) {
            found = static_cast<int>(i);
        }
    }
    // The second pass, only when the first found nothing, claims the lowest free slot.
    for (u32 i = 0; i < SLOT_COUNT && found < 0; ++i) {
        if (slotThreads[i].load(std::memory_order_relaxed) == nullptr) {
            slotThreads[i].store(self, std::memory_order_relaxed);
            found = static_cast<int>(i);
        }
    }
    OSRestoreInterrupts(level);
    // Set even without a slot, so the thread is still served by the heaps, sharing index 0.
    routed = true;
    if (found < 0) {
        // slot stays -1, so the next CurrentIndex or ReadIndex call searches for a free slot
        // again.
        return 0;
    }
    slot = found;
    return static_cast<u32>(found);
}

int ThreadTable::ReadIndex() {
    if (slot >= 0) {
        return slot;
    }
    // A routed thread without a slot retries registration here; an unrouted one gets -1 and stays
    // unregistered.
    return routed ? static_cast<int>(Register()) : -1;
}

void ThreadTable::UnregisterCurrent() {
    OSThread* const self = OSGetCurrentThread();
    const BOOL level = OSDisableInterrupts();
    // Clears every entry naming this thread, not only the first.
    for (std::atomic<OSThread*>& held : slotThreads) {
        if (held.load(std::memory_order_relaxed) == self) {
            held.store(nullptr, std::memory_order_relaxed);
        }
    }
    OSRestoreInterrupts(level);
    slot = -1;
    // After this, IsRouted is false and ReadIndex returns -1 until the thread registers again.
    routed = false;
}
