#include "Console/gx/GXVertexArena.h"

#include "Console/os/HostAllocScope.h"

GXVertex* GXVertexArena::TryReserve(size_t count, u64& end) {
    if (count == 0 || count > kVertices) {
        return nullptr;
    }
    if (!ring) {
        // Made at the first draw, from the host like everything the render thread reads.
        HostAllocScope host;
        ring = std::make_unique<GXVertex[]>(kVertices);
    }
    u64 start = head;
    const u64 offset = start % kVertices;
    if (offset + count > kVertices) {
        start += kVertices - offset;
    }
    const u64 last = start + count;
    if (last - released.load(std::memory_order_acquire) > kVertices) {
        return nullptr;
    }
    head = last;
    end = last;
    return ring.get() + start % kVertices;
}
