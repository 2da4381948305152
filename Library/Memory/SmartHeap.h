#pragma once
#include "Library/Memory/Heap.h"
#include "Library/Memory/MemoryPool.h"

#include <cstdint>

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
    static u32 PoolNumberFor(u32 bytes);
    MemoryPool* PoolByNumber(u32 number);
    bool PoolServes(u32 alignment, u32 alignmentOffset) const;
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
