#pragma once
#include "Console/gx/GXVertex.h"
#include "Console/os/OSTypes.h"

#include <atomic>
#include <cstddef>
#include <memory>

// The decoded vertices of the draws on their way to the render thread, packed in their draw's
// layout (GXVertexLayout), in one ring made once,
// as the console's FIFO holds its commands: the caller writes a primitive's vertices at the
// ring's head and the draw command points at them; the render thread hands the room back once
// it has drawn them, in the order the draws were made. So a steady stream of draws allocates
// nothing, whatever the sizes of its primitives.
//
// Positions count bytes since the start and never wrap; a primitive that would cross the
// ring's end starts at its beginning instead. One caller at a time reserves (the GX calls are
// made under the game's render lock); the render thread, or the caller when no render thread
// runs, releases.
class GXVertexArena {
public:
    // The most vertices of one primitive: GX counts are 16-bit, and quads become triangles of
    // one and a half times as many vertices.
    static constexpr size_t kVertices = size_t(1) << 17;
    // Bytes of the ring: the most vertices of one primitive in the widest layout. Layouts'
    // strides are multiples of 4, so every primitive's room is aligned for its floats.
    static constexpr size_t kBytes = kVertices * sizeof(GXVertex);

    GXVertexArena() = default;
    GXVertexArena(const GXVertexArena&) = delete;
    GXVertexArena& operator=(const GXVertexArena&) = delete;

    // Room for bytes contiguous bytes, when the draws before have left enough; else null
    // (and always for more than the ring holds, or none). end: the position to release once
    // the vertices are drawn.
    u8* TryReserve(size_t bytes, u64& end);
    // Every vertex before end is drawn: its room may be reused.
    void Release(u64 end) { released.store(end, std::memory_order_release); }

private:
    static constexpr size_t kCacheLine = 64;

    std::unique_ptr<u8[]> ring;
    // The caller's side only.
    u64 head = 0;
    // The render thread writes it after every draw: on a cache line of its own (and the arena's
    // size a whole number of lines, so that whatever follows the arena is not on it either), or
    // each release took away the line the caller reads at every reserve.
    alignas(kCacheLine) std::atomic<u64> released{0};
};
