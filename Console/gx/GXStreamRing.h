#pragma once
#include "Console/gx/GLFenceKeeper.h"
#include "Console/os/OSTypes.h"

#include <atomic>
#include <cstddef>
#include <span>

// The GL buffer every draw's vertices are streamed into, one draw after the other, each at a
// multiple of its stride. Where the context has buffer storage, the buffer stays mapped and
// the vertices are copied straight into it: no GL call per draw (on the software renderer a
// glBufferSubData of a few vertices cost about as much as the draw reading them). The mapped
// buffer is a ring of kSegments parts: once the writes leave a part, a fence follows the draws
// that read it, and the writes enter a part again only after its fence has passed, so no write
// lands on vertices a draw may still read. Without buffer storage, each draw's vertices go
// through glBufferSubData, and the buffer takes new storage when full (the old storage stays
// with the draws still reading it). Render thread only; the context must be current.
class GXStreamRing {
public:
    // Where an Append put its vertices: in which buffer, in which lap round the ring and at
    // which bytes. A draw may read them again while the ring Holds them.
    struct Place {
        u32 generation = 0;
        u64 lap = 0;
        size_t begin = 0;
        size_t end = 0;
    };

    GXStreamRing() = default;
    ~GXStreamRing() = default;
    GXStreamRing(const GXStreamRing&) = delete;
    GXStreamRing& operator=(const GXStreamRing&) = delete;

    // The buffer the next Append of that many bytes writes, made on first use. A draw larger
    // than the whole mapped ring makes a larger ring: a new buffer, and Generation() moves on
    // (GL may give the new buffer the old one's name).
    u32 Buffer(size_t bytes);
    u32 Generation() const { return generation; }
    // Appends vertices of stride bytes to Buffer(vertices.size()), which must be bound to
    // GL_ARRAY_BUFFER; answers the index of the first, counted in that stride.
    int Append(std::span<const u8> vertices, size_t stride);
    // Whether an Append of that many bytes in that stride would put them right after the last
    // Append's, in the same buffer and the same part of the ring: no fence and no new storage
    // comes between, so one draw may read both.
    bool Continues(size_t bytes, size_t stride) const;
    // The place of the last Append's vertices.
    const Place& LastPlace() const { return last; }
    // Whether the place still holds what was appended there: the buffer is the same and no
    // later Append wrote over it.
    bool Holds(const Place& place) const;
    // A draw about to read a place the ring Holds again: the parts of the mapped ring it lies in
    // are fenced anew after that draw (when the writes next move on), so no write enters them
    // before it has read them.
    void ReadAgain(const Place& place);
    // Releases the buffer and the fences.
    void Destroy();

    // Whether the buffer is written through its mapping.
    bool Mapped() const { return mapped != nullptr; }
    // GL calls that sent vertices (glBufferSubData) since the start, over every context.
    static u64 UploadCalls() { return uploadCalls.load(std::memory_order_acquire); }
    // A test seam: rings made after AllowMapping(false) write through glBufferSubData even
    // where the context could map them.
    static void AllowMapping(bool allowed) { mappingAllowed.store(allowed, std::memory_order_release); }

    static constexpr size_t kSegments = 4;
    // Bytes of the ring: 64 K vertices of a position and a colour.
    static constexpr size_t kBytes = size_t(1) << 20;

private:
    void Create(size_t bytes);
    // Lets the buffer and the fences go.
    void Release();
    int AppendUnmapped(std::span<const u8> vertices, size_t stride);
    // Moves the writes on into the next part.
    void Step();
    void WaitAndDelete(void* fence);

    u32 buffer = 0;
    size_t capacity = 0;
    size_t used = 0;
    // The part the writes are in (mapped only).
    size_t segment = 0;
    u32 generation = 0;
    u8* mapped = nullptr;
    // GLsync of each part; null when no draw reads it since it was last entered.
    void* fences[kSegments] = {};
    // Makes the parts' fences and keeps each from being freed while the renderer still signals it.
    GLFenceKeeper keeper;
    // Parts read again since the writes last moved on, one bit each: they take a new fence
    // then.
    u32 readAgain = 0;
    // Times the writes went back to the buffer's start (or, unmapped, to new storage) since
    // it was made.
    u64 lap = 0;
    Place last;
    // Whether the context has buffer storage, asked once per context (the ring is destroyed
    // with it): 0 not asked, 1 yes, 2 no.
    int storage = 0;
    static inline std::atomic<u64> uploadCalls{0};
    static inline std::atomic<bool> mappingAllowed{true};
};
