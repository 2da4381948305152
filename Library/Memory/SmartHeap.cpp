/*
 * Implements the SmartHeap's entry points. The public Alloc and Free take the active lock around
 * their Held variants, which choose a pool by size and write its owner word, or fall back to a
 * heap block with owner 0. The known-size calls find the pool from the size alone, with no owner
 * word, and the Direct calls feed the pools' chunks from the heap itself. Dump lists the pools'
 * live elements, then the heap.
 */
#include "Library/Memory/SmartHeap.h"

#include "Console/os/OSReport.h"
#include "Library/Memory/MemoryUtil.h"

#include <cstring>

namespace {

// Listed in owner-number order: index i holds owner i + 1, matching poolsByNumber and the labels.
constexpr u32 SMART_POOL_SIZES[SmartHeap::POOL_COUNT] = {8, 16, 32, 64, 96, 128};
static_assert(SMART_POOL_SIZES[SmartHeap::POOL_COUNT - 1] == SmartHeap::LARGEST_POOL_BYTES, "the largest pool");
constexpr const char* SMART_POOL_LABELS[SmartHeap::POOL_COUNT] = {"8 B", "16 B", "32 B", "64 B", "96 B", "128 B"};

}  // namespace

// Each pool gets this heap as a SmartHeap, so its chunks come through AllocDirect. Entry 0 of
// poolsByNumber stays null for heap blocks.
SmartHeap::SmartHeap(u32 heapIndex, const char* name, bool memPoolsEnabled)
    : Heap(heapIndex, name),
      ownsBuffer(false),
      buffer(nullptr),
      mem8(SMART_POOL_SIZES[0], this),
      mem16(SMART_POOL_SIZES[1], this),
      mem32(SMART_POOL_SIZES[2], this),
      mem64(SMART_POOL_SIZES[3], this),
      mem96(SMART_POOL_SIZES[4], this),
      mem128(SMART_POOL_SIZES[5], this),
      memPoolsEnabled(memPoolsEnabled),
      poolsByNumber{nullptr, &mem8, &mem16, &mem32, &mem64, &mem96, &mem128},
      memAddressVAZ(0) {}

SmartHeap::SmartHeap(u32 heapIndex, u8* buffer, u32 size, u32 alignment, const char* name, DumpType dump,
                     bool findBest, bool ownsBuffer)
    : SmartHeap(heapIndex, name, true) {
    this->ownsBuffer = ownsBuffer;
    this->buffer = buffer;
    this->dump = dump;
    this->findBest = findBest;
    Init(buffer, size, alignment);
}

SmartHeap::~SmartHeap() {
    if (!ownsBuffer) {
        return;  // the pools hand their chunks back as they go
    }
    // The pools are cleared first, so their chunks are back in the heap before Dump reports what
    // is left.
    ScopedLock guard(*activeLock);
    for (u32 number = 1; number <= POOL_COUNT; ++number) {
        PoolByNumber(number)->Clear();
    }
    if (firstAlloc != nullptr) {
        Dump();
    }
    firstAlloc = nullptr;
    firstFree = nullptr;
    bufferPtr = nullptr;
    delete[] buffer;
    buffer = nullptr;
}

MemoryPool* SmartHeap::PoolByNumber(u32 number) {
    return number <= POOL_COUNT ? poolsByNumber[number] : nullptr;
}

const MemoryPool* SmartHeap::GetPool(u32 number) const {
    return const_cast<SmartHeap*>(this)->PoolByNumber(number);
}

u32 SmartHeap::GetOwner(const void* p) {
    u32 owner = 0;
    // The word sits in the 4 bytes just before the user data, and memcpy reads it whatever its
    // alignment.
    std::memcpy(&owner, static_cast<const u8*>(p) - OWNER_WORD_BYTES, sizeof(owner));
    return owner;
}

void* SmartHeap::Alloc(u32 size, u32 alignment, u32 alignmentOffset) {
    ScopedLock guard(*activeLock);
    return AllocHeld(size, alignment, alignmentOffset);
}

void* SmartHeap::AllocHeapBlock(u32 size, u32 alignment, u32 alignmentOffset) {
    if (size > MAX_BLOCK_LENGTH) {
        return nullptr;
    }
    // The owner word is added both to the size and to the offset that DoAlloc aligns, so the
    // caller's alignment applies to the user data after it.
    void* const block = DoAlloc(size + OWNER_WORD_BYTES, alignment, alignmentOffset + OWNER_WORD_BYTES);
    return block != nullptr ? Owned(block, 0) : nullptr;
}

void SmartHeap::Free(void* p) {
    if (p == nullptr || !HasMemory()) {
        return;
    }
    ScopedLock guard(*activeLock);
    FreeHeld(p);
}

void* SmartHeap::AllocFromEnd(u32 size, u32 alignment, u32 /*alignmentOffset*/) {
    ScopedLock guard(*activeLock);
    return AllocFromEndHeld(size, alignment);
}

void* SmartHeap::AllocFromEndHeld(u32 size, u32 alignment) {
    if (size > MAX_BLOCK_LENGTH) {
        return nullptr;
    }
    void* const block = DoAllocFromEnd(size + OWNER_WORD_BYTES, alignment, OWNER_WORD_BYTES);
    return block != nullptr ? Owned(block, 0) : nullptr;
}

void* SmartHeap::AllocWithKnownSize(u32 size) {
    ScopedLock guard(*activeLock);
    if (memPoolsEnabled) {
        // Here the size itself picks the pool. A size of 20 gives (20 + 7) / 8 = 3, which is pool
        // 3, the 32-byte pool. A size above 128 gives 0 and a heap block.
        if (MemoryPool* const pool = PoolByNumber(PoolNumberFor(size))) {
            // No fallback to the heap: the free chooses the pool by size again.
            return pool->Alloc();
        }
    }
    return DoAlloc(size, 0, 0);
}

void SmartHeap::FreeWithKnownSize(void* p, u32 size) {
    if (p == nullptr || !HasMemory()) {
        return;
    }
    ScopedLock guard(*activeLock);
    CheckSolidBlock(p);
    // The size and memPoolsEnabled must match those used at allocation, or the element goes to
    // another pool or to DoFree.
    MemoryPool* const pool = memPoolsEnabled ? PoolByNumber(PoolNumberFor(size)) : nullptr;
    if (pool != nullptr) {
        pool->Free(p);
    } else {
        DoFree(p);
    }
}

void* SmartHeap::AllocDirect(u32 size) {
    // Calling Heap::Alloc by name skips SmartHeap::Alloc, with its pools and owner word.
    return Heap::Alloc(size, 0, 0);
}

void SmartHeap::FreeDirect(void* p) {
    CheckSolidBlock(p);
    Heap::Free(p);
}

void SmartHeap::CheckSolidBlock(const void* p) const {
    if (memAddressVAZ != 0 && reinterpret_cast<std::uintptr_t>(p) <= memAddressVAZ) {
        OSReportProgramError("Freeing memory from solid VAZ block");
    }
}

bool SmartHeap::IsPoolChunk(const void* p) const {
    for (u32 number = 1; number <= POOL_COUNT; ++number) {
        if (GetPool(number)->IsChunk(p)) {
            return true;
        }
    }
    return false;
}

void SmartHeap::Dump() const {
    ScopedLock guard(*activeLock);
    if (dump != DUMP_NO_CONTENT) {
        for (u32 number = 1; number <= POOL_COUNT; ++number) {
            const char* const label = SMART_POOL_LABELS[number - 1];
            MemoryUtil::DumpText(label, static_cast<u32>(std::strlen(label)));
            GetPool(number)->DumpElements(dump == DUMP_STRING_DATA);
        }
    }
    // The callback, given this as context, tells DoDumpHeap which heap blocks are pool chunks.
    DoDumpHeap([](const void* user, const void* context) {
                   return static_cast<const SmartHeap*>(context)->IsPoolChunk(user);
               },
               this, MemoryUtil::TEXT_LINE_LIMIT);
}
