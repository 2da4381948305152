#pragma once
#include "Console/os/OSTypes.h"
#include "Library/Platform/MemoryLayer.h"
#include "Library/Threads/CriticalSection.h"

#include <vector>

class MovableMemory;

// A heap whose live blocks belong to MovableMemory owners, so it may move them. Only its
// free path exists in this game, and nothing creates one; MovableMemory's destructor is the
// caller.
class DefragHeap {
public:
    // The 32-byte header of every block. On this 64-bit host the three pointers take the
    // room the console left reserved.
    struct MemoryEntry {
        u32 length;  // bytes of the whole block, header included
        u32 reserved;
        MovableMemory* movableMemory;  // the owner of a live block; null in a free block
        MemoryEntry* next;
        MemoryEntry* prev;
    };
    static_assert(sizeof(MemoryEntry) == 32, "the block header is 32 bytes");

    DefragHeap();
    DefragHeap(const DefragHeap&) = delete;
    DefragHeap& operator=(const DefragHeap&) = delete;

    // Finds m's block, tells m it is gone and returns the block to the free list, merged
    // with free neighbours. A block it cannot find is left alone.
    void Free(MovableMemory* m);

private:
    friend class DefragHeapTestAccess;

    static void Merge(MemoryEntry* lower, MemoryEntry* upper);
    static bool Adjacent(const MemoryEntry* lower, const MemoryEntry* upper);
    void InsertFree(MemoryEntry* e);

    MemoryEntry* firstAlloc;
    MemoryEntry* firstFree;
    u32 size;
    u32 headerSize;
    u32 minSplitSize;
    u8* bufferPtr;
    HeapHint hint;
    float criticalPercent;
    CriticalSection lock;
    std::vector<u32> compositeAllocLefts;
    std::vector<u32> compositeAllocRights;
    std::vector<u32> compositeSizes;
};
