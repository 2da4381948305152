#pragma once
#include "Console/os/OSTypes.h"

#include <cstring>

class Heap;
class SmartHeap;

// A pool of fixed-size elements carved out of 8 KiB chunks. Small blocks come and go in
// constant time: the last element freed is the first handed out again. A pool never returns
// a chunk before Clear, and takes no lock of its own: its owner serialises the calls.
//
// Chunk layout on this host (8192 bytes): the link to the next chunk first, up to 8 bytes to
// place the first element, then 8176 bytes of elements, so a chunk holds as many elements as
// the console's chunks of 8180 bytes did. A free element holds the link to the next free one, so elements are at least 8
// bytes and their size is kept a multiple of 8. The elements of a SmartHeap's pools lie
// 4 bytes before an 8-byte boundary: the heap puts a 4-byte owner word in front of the user
// data, which then starts 8-aligned. Other pools keep their elements 8-aligned.
class MemoryPool {
public:
    static constexpr u32 CHUNK_ELEMENT_BYTES = 8176;

    // Chunks come from the heap, or from the general allocator when there is none.
    MemoryPool(u32 esize, Heap* heap);
    MemoryPool(u32 esize, SmartHeap* heap);
    ~MemoryPool();
    MemoryPool(const MemoryPool&) = delete;
    MemoryPool& operator=(const MemoryPool&) = delete;

    // Null when no chunk can be had. Inline: these two are the whole cost of a small block.
    void* Alloc() {
        if (head == nullptr && !Grow()) {
            return nullptr;
        }
        Link* const element = head;
        head = NextFree(element);
        return element;
    }
    void Free(void* p) {
        if (p != nullptr) {
            // Elements may be only 4-aligned: the link is copied, not assigned.
            std::memcpy(p, &head, sizeof(head));
            head = static_cast<Link*>(p);
        }
    }
    // Returns every chunk: every element handed out is gone with it.
    void Clear();

    u32 GetElementSize() const { return esize; }
    u32 GetElementsPerChunk() const { return CHUNK_ELEMENT_BYTES / esize; }
    // Whether p is the start of one of the pool's chunks, as its heap handed it out.
    bool IsChunk(const void* p) const;
    // Every element handed out and not freed, as the heap dump wants them.
    void DumpElements(bool asText) const;

private:
    struct Chunk;
    struct Link;

    static Link* NextFree(const Link* element) {
        Link* next = nullptr;
        std::memcpy(&next, element, sizeof(next));
        return next;
    }
    bool Grow();
    u8* FirstElement(Chunk* chunk) const;
    void ReleaseChunks(Chunk*& list);
    // Sets the bit of every free element of the chunk whose elements start at first.
    void MarkFree(const u8* first, u8* marks) const;

    u32 esize;
    Chunk* chunks;
    Link* head;
    Heap* heap;
    SmartHeap* smartHeap;
    // A second chunk list and free list for a pre-loaded solid block; never filled in this
    // game but released and dumped with the first.
    Chunk* vazChunks;
    Link* vazHead;
};
