#pragma once
#include "Library/Memory/Heap.h"
#include "Library/Memory/MemoryPool.h"

#include <cstdint>
#include <cstring>

// A Heap with six pools of fixed-size blocks (8 to 128 bytes) in front of it for small
// requests. Every block handed out by Alloc carries a 4-byte owner word in front of the user
// data: the number of the pool it came from (1 for the 8-byte pool up to 6 for the 128-byte
// pool), or 0 for a block of the heap itself, so Free knows where it goes back. Callers that
// remember the size use AllocWithKnownSize and FreeWithKnownSize, without the owner word.
//
// On this host the default alignment is 8 and pool elements give 8-aligned user data, so the
// pools serve requests of alignment up to 8 whose offset keeps them 8-aligned.
class SmartHeap : public Heap {
public:
    static constexpr u32 POOL_COUNT = 6;
    static constexpr u32 OWNER_WORD_BYTES = 4;
    static constexpr u32 MAX_POOL_ALIGNMENT = 8;
    static constexpr u32 LARGEST_POOL_BYTES = 128;

    // Without memory; Init gives it its block later. The pools take their chunks from it.
    SmartHeap(u32 heapIndex, const char* name, bool memPoolsEnabled);
    // With memory and pools enabled. With ownsBuffer the block is the heap's: it is released
    // (array delete) when the heap goes.
    SmartHeap(u32 heapIndex, u8* buffer, u32 size, u32 alignment, const char* name, DumpType dump,
              bool findBest, bool ownsBuffer);
    ~SmartHeap() override;

    void* Alloc(u32 size, u32 alignment, u32 alignmentOffset) override;
    void Free(void* p) override;
    // Never from a pool.
    void* AllocFromEnd(u32 size, u32 alignment, u32 alignmentOffset) override;
    void Dump() const override;

    // Alloc, AllocFromEnd and Free for a caller that already holds the lock the heap takes:
    // the memory layer serves H1 this way under its global lock. Inline: a pool element is
    // most of the program's allocations.
    void* AllocHeld(u32 size, u32 alignment, u32 alignmentOffset) {
        if (size <= MAX_POOLED_SIZE && PoolServes(alignment, alignmentOffset)) {
            const u32 owner = PoolNumberFor(size + OWNER_WORD_BYTES);
            if (void* const block = poolsByNumber[owner]->Alloc()) {
                return Owned(block, owner);
            }
            // Also when a pool cannot get a chunk: a heap block may still fit.
        }
        return AllocHeapBlock(size, alignment, alignmentOffset);
    }
    void FreeHeld(void* p) {
        if (p == nullptr || !HasMemory()) {
            return;
        }
        if (memAddressVAZ != 0) {
            CheckSolidBlock(p);
        }
        u8* const block = static_cast<u8*>(p) - OWNER_WORD_BYTES;
        u32 owner = 0;
        std::memcpy(&owner, block, sizeof(owner));
        if (owner - 1 < POOL_COUNT) {
            poolsByNumber[owner]->Free(block);
        } else if (owner == 0) {
            DoFree(block);
        }
        // Any other owner word is no block of this heap: leaving it alone keeps the heap whole.
    }
    // Never from a pool; the offset is the owner word's, as in AllocFromEnd.
    void* AllocFromEndHeld(u32 size, u32 alignment);

    // A pool element chosen by the size itself, or a heap block; no owner word.
    void* AllocWithKnownSize(u32 size);
    void FreeWithKnownSize(void* p, u32 size);
    // A plain heap block: no owner word, never a pool.
    void* AllocDirect(u32 size);
    void FreeDirect(void* p);

    // The owner word of a block handed out by Alloc.
    static u32 GetOwner(const void* p);
    // The pool of an owner number (1 to 6), or null.
    const MemoryPool* GetPool(u32 number) const;

private:
    // The largest request a pool holds with its owner word.
    static constexpr u32 MAX_POOLED_SIZE = LARGEST_POOL_BYTES - OWNER_WORD_BYTES;

    // Owner number of the smallest pool holding the given bytes (owner word included), or 0.
    static u32 PoolNumberFor(u32 bytes) {
        // By the size in 8-byte units rounded up (0 to 16).
        static constexpr u8 POOL_BY_EIGHTS[] = {1, 1, 2, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6};
        static_assert(sizeof(POOL_BY_EIGHTS) == LARGEST_POOL_BYTES / 8 + 1, "one entry per 8 bytes");
        return bytes <= LARGEST_POOL_BYTES ? POOL_BY_EIGHTS[(bytes + 7) / 8] : 0;
    }
    // Writes the owner word at the start of the block and gives the user pointer after it.
    static void* Owned(void* block, u32 owner) {
        std::memcpy(block, &owner, sizeof(owner));
        return static_cast<u8*>(block) + OWNER_WORD_BYTES;
    }
    // AllocHeld's request as a block of the heap itself.
    void* AllocHeapBlock(u32 size, u32 alignment, u32 alignmentOffset);
    MemoryPool* PoolByNumber(u32 number);
    bool PoolServes(u32 alignment, u32 alignmentOffset) const {
        // Pool user data is 8-aligned: it serves any alignment up to 8 whose offset it meets.
        const u32 a = alignment == 0 ? static_cast<u32>(defaultAlignment) : alignment;
        return memPoolsEnabled && a <= MAX_POOL_ALIGNMENT && a != 0 && alignmentOffset % a == 0;
    }
    void CheckSolidBlock(const void* p) const;
    bool IsPoolChunk(const void* p) const;

    bool ownsBuffer;
    u8* buffer;
    MemoryPool mem8;
    MemoryPool mem16;
    MemoryPool mem32;
    MemoryPool mem64;
    MemoryPool mem96;
    MemoryPool mem128;
    bool memPoolsEnabled;
    // The pools by owner number (0: none), so that finding one takes no branches.
    MemoryPool* poolsByNumber[POOL_COUNT + 1];
    // Blocks at or below this address belong to a solid pre-loaded block; 0 (none) in this game.
    std::uintptr_t memAddressVAZ;
};
