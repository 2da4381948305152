/*
 * Hands out fixed-size elements from chunks taken from the pool's SmartHeap through AllocDirect,
 * else from its plain Heap, else from the global allocator. Grow puts a new chunk at the front of
 * the chunk list and threads its elements into the free list that the inline Alloc and Free pop
 * and push. ReleaseChunks returns chunks through the allocator Grow chose, so heap and smartHeap
 * must stay unchanged while chunks exist. DumpElements prints the elements that no free list
 * holds.
 */
#include "Library/Memory/MemoryPool.h"

#include "Library/Memory/Heap.h"
#include "Library/Memory/MemoryUtil.h"
#include "Library/Memory/SmartHeap.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

// Chunk and Link are never defined: chunks and links are raw memory, read and written with
// memcpy because a SmartHeap pool's elements are only 4-aligned.

namespace {

// With 8-byte pointers a chunk is 8 + 8 + 8176 = 8192 bytes.
constexpr u32 POOL_LINK_BYTES = sizeof(void*);
// The chunk's next link, room to place the first element, then the elements.
constexpr u32 POOL_CHUNK_BYTES = POOL_LINK_BYTES + 8 + MemoryPool::CHUNK_ELEMENT_BYTES;

template <typename T>
T* LoadLink(const void* at) {
    T* value = nullptr;
    std::memcpy(&value, at, sizeof(value));
    return value;
}

template <typename T>
void StoreLink(void* at, T* value) {
    std::memcpy(at, &value, sizeof(value));
}

u32 PoolElementSize(u32 esize) {
    // First makes room for a link, then rounds up to a multiple of 8: 4 becomes 8, 12 becomes 16,
    // and 96 stays 96.
    return (std::max(esize, POOL_LINK_BYTES) + 7) & ~7u;
}

}  // namespace

MemoryPool::MemoryPool(u32 esize, Heap* heap)
    : esize(PoolElementSize(esize)),
      chunks(nullptr),
      head(nullptr),
      heap(heap),
      smartHeap(nullptr),
      vazChunks(nullptr),
      vazHead(nullptr) {}

// A non-null smartHeap makes Grow and ReleaseChunks use AllocDirect and FreeDirect. These skip the
// SmartHeap's pools and owner words.
MemoryPool::MemoryPool(u32 esize, SmartHeap* heap) : MemoryPool(esize, static_cast<Heap*>(heap)) {
    smartHeap = heap;
}

MemoryPool::~MemoryPool() {
    Clear();
}

u8* MemoryPool::FirstElement(Chunk* chunk) const {
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(chunk) + POOL_LINK_BYTES;
    const std::uintptr_t lead = smartHeap != nullptr ? 4 : 0;
    // Rounds start + lead up to 8, then steps back lead bytes. Example: a chunk at 0x1000 gives
    // start 0x1008. For a SmartHeap pool, (0x1008 + 4 + 7) & ~7 = 0x1010, and minus 4 gives
    // 0x100C, so the data after the 4-byte owner word sits at 0x1010. For other pools first is
    // 0x1008.
    const std::uintptr_t first = ((start + lead + 7) & ~std::uintptr_t{7}) - lead;
    return reinterpret_cast<u8*>(chunk) + (first - reinterpret_cast<std::uintptr_t>(chunk));
}

bool MemoryPool::Grow() {
    void* memory = nullptr;
    if (smartHeap != nullptr) {
        memory = smartHeap->AllocDirect(POOL_CHUNK_BYTES);
    } else if (heap != nullptr) {
        memory = heap->Alloc(POOL_CHUNK_BYTES, 0, 0);
    } else {
        memory = ::operator new(POOL_CHUNK_BYTES, std::nothrow);
    }
    if (memory == nullptr) {
        return false;
    }
    Chunk* const chunk = static_cast<Chunk*>(memory);
    StoreLink(chunk, chunks);
    chunks = chunk;
    u8* const first = FirstElement(chunk);
    const u32 count = GetElementsPerChunk();
    // Alloc grows only when head is null, so the new elements become the whole free list, in
    // rising address order; with esize 16 that is 511 elements.
    for (u32 i = 0; i + 1 < count; ++i) {
        StoreLink(first + i * esize, reinterpret_cast<Link*>(first + (i + 1) * esize));
    }
    StoreLink(first + (count - 1) * esize, static_cast<Link*>(nullptr));
    head = reinterpret_cast<Link*>(first);
    return true;
}

void MemoryPool::ReleaseChunks(Chunk*& list) {
    while (list != nullptr) {
        Chunk* const chunk = list;
        list = LoadLink<Chunk>(chunk);
        if (smartHeap != nullptr) {
            smartHeap->FreeDirect(chunk);
        } else if (heap != nullptr) {
            heap->Free(chunk);
        } else {
            ::operator delete(chunk);
        }
    }
}

void MemoryPool::Clear() {
    ReleaseChunks(chunks);
    ReleaseChunks(vazChunks);
    head = nullptr;
    vazHead = nullptr;
}

bool MemoryPool::IsChunk(const void* p) const {
    for (Chunk* list : {chunks, vazChunks}) {
        for (Chunk* chunk = list; chunk != nullptr; chunk = LoadLink<Chunk>(chunk)) {
            if (chunk == p) {
                return true;
            }
        }
    }
    return false;
}

void MemoryPool::MarkFree(const u8* first, u8* marks) const {
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(first);
    const std::uintptr_t end = begin + GetElementsPerChunk() * esize;
    for (Link* list : {head, vazHead}) {
        for (Link* link = list; link != nullptr; link = LoadLink<Link>(link)) {
            const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(link);
            if (at >= begin && at < end) {
                // With esize 16, a free link at begin + 48 is index 3 and sets bit 3 of marks[0].
                const u32 index = static_cast<u32>((at - begin) / esize);
                marks[index / 8] |= static_cast<u8>(1u << (index % 8));
            }
        }
    }
}

void MemoryPool::DumpElements(bool asText) const {
    // One pass over the free lists per chunk marks its free elements, so a dump costs
    // chunks x free elements rather than elements x free elements.
    u8 marks[CHUNK_ELEMENT_BYTES / 8 / 8 + 1];
    // marks has 128 bytes, or 1024 bits, enough for the 1022 elements of the 8-byte size.
    for (Chunk* list : {chunks, vazChunks}) {
        for (Chunk* chunk = list; chunk != nullptr; chunk = LoadLink<Chunk>(chunk)) {
            const u8* const first = FirstElement(chunk);
            std::memset(marks, 0, sizeof(marks));
            MarkFree(first, marks);
            for (u32 i = 0; i < GetElementsPerChunk(); ++i) {
                if ((marks[i / 8] & (1u << (i % 8))) != 0) {
                    continue;
                }
                const char* const data = reinterpret_cast<const char*>(first + i * esize);
                if (asText) {
                    MemoryUtil::DumpText(data, esize);
                } else {
                    MemoryUtil::DumpBinary(data, esize);
                }
            }
        }
    }
}
