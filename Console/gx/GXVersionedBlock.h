#pragma once
#include "Console/os/OSTypes.h"

#include <atomic>

// A block of the draw state as the draws share it: its values, and a version no other copy of
// a block of its kind ever had. The render thread tells by the version what it already set
// from a block (uniforms a program holds, a key it built) without holding the block itself;
// the addresses of copies are reused, their versions never.
template <class Block>
struct GXVersionedBlock {
    u64 version = 0;
    Block value;

    GXVersionedBlock(u64 newVersion, const Block& values) : version(newVersion), value(values) {}

    // Unique over the process, whichever state record made the copy; 0 is never one.
    static u64 NextVersion() { return next.fetch_add(1, std::memory_order_relaxed); }

private:
    static inline std::atomic<u64> next{1};
};
