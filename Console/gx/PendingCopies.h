#pragma once
#include "Console/os/OSTypes.h"

#include <cstdint>

// The memory texture copies wrote on the GPU alone, as the threads that make the calls know
// it: the bytes are not in main memory until the CPU invalidates them (DCInvalidateRange), and
// only an invalidation that overlaps one of these ranges has to wait for the render thread.
// A range may stay listed after its bytes were written or taken over by the CPU; that only
// costs such an invalidation its wait. Any thread.
class PendingCopies {
public:
    static void Add(const void* address, u32 bytes);
    // True when [address, address + bytes) overlaps a range added; the ranges it covers wholly
    // are forgotten.
    static bool Take(const void* address, u32 bytes);

    // More ranges than this (copies to ever new memory) merge the oldest two into the span
    // of both, which waits on a few invalidations too many but never misses a copy.
    static constexpr size_t MAX_RANGES = 32;
};
