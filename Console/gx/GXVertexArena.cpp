#include "Console/gx/GXVertexArena.h"

#include "Console/os/HostAllocScope.h"

u8* GXVertexArena::TryReserve(size_t bytes, u64& end) {
    if (bytes == 0 || bytes > kBytes) {
        return nullptr;
    }
    if (!ring) {
        // Made at the first draw, from the host like everything the render thread reads.
        HostAllocScope host;
        // Left unwritten: its pages are touched only as draws reach them.
        ring = std::make_unique_for_overwrite<u8[]>(kBytes);
    }
    u64 start = head;
    if (start % kBytes != 0 && released.load(std::memory_order_acquire) == start) {
        // Everything reserved is drawn (and nothing is left to release): start again at the
        // ring's beginning, so that the pages in use are those of the most vertices ever in
        // flight at once, not the whole ring's, which the widest layout sizes.
        start += kBytes - start % kBytes;
        released.store(start, std::memory_order_release);
    }
    const u64 offset = start % kBytes;
    if (offset + bytes > kBytes) {
        start += kBytes - offset;
    }
    const u64 last = start + bytes;
    if (last - released.load(std::memory_order_acquire) > kBytes) {
        return nullptr;
    }
    head = last;
    end = last;
    return ring.get() + start % kBytes;
}
