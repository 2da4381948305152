#pragma once
#include "Console/os/OSTypes.h"

// The slots of the threads that allocate from the program heaps. A thread takes a slot on its
// first allocation-related call and keeps it until it unregisters; its slot's index selects
// its row of the memory layer's steering stacks. With every slot taken a thread shares index 0
// without holding a slot, and looks for a free one again at its next call.
class ThreadTable {
public:
    static constexpr u32 SLOT_COUNT = 16;

    // The calling thread's index, taking a slot first when it holds none.
    [[gnu::always_inline]] static u32 CurrentIndex() {
        const int held = slot;
        return held >= 0 ? static_cast<u32>(held) : Register();
    }
    // The index to read the steering stacks with; -1 for a thread that never registered (it
    // reads the stacks' empty values and takes no slot by reading).
    static int ReadIndex();
    // The allocation operators serve the calling thread from the heaps: it has registered
    // (also when it shares index 0) and not unregistered since.
    [[gnu::always_inline]] static bool IsRouted() { return routed; }
    // Gives the calling thread's slot back; it allocates from the host again.
    static void UnregisterCurrent();

private:
    // Finds or takes a slot. Out of line: a registered thread never comes here again.
    [[gnu::noinline]] static u32 Register();

    // The slot this thread holds (-1: none), and whether it is routed to the heaps.
    static inline thread_local int slot = -1;
    static inline thread_local bool routed = false;
};
