#pragma once
#include "Console/os/ByteOrder.h"
#include "Console/os/OSTypes.h"
#include "Library/Memory/FreeBlockIndex.h"
#include "Library/Threads/CriticalSection.h"

// A general allocator over one contiguous block handed to it once. Free and live blocks are
// kept in two address-ordered, doubly linked lists that together tile the block; two bucket
// tables give sorted insertions a start point close to the entry, so a free or an allocation
// only walks the entries of one bucket range.
//
// Every block starts with a 16-byte header in the managed memory itself. On this 64-bit host
// the header's links are 32-bit offsets from bufferPtr instead of pointers, so the header
// keeps its size and the user data its place. The last four bytes of the header hold the
// block length in the high 27 bits and a 5-bit padding field in the low bits, stored in
// big-endian order: that puts the padding in the low 5 bits of the header's last byte. The
// byte before a user pointer then always tells the alignment gap (0 to 31) in its low 5 bits,
// which is how Free finds the header again. Hence alignments above 32 are refused.
//
// The searches give the answers of plain walks over the address-ordered free list (best fit:
// the lowest-address exact fit, else the lowest of the shortest fits; first fit; last fit)
// without the walks: an index of the free blocks by (length, address) finds the best fit, and
// the last fit is looked for a few blocks down from the top of the list, then in the index.
// A freed or taken block finds its place in the sorted lists from its neighbours in memory
// where they tell it, and from the bucket tables otherwise. All lengths are multiples of 4.
class Heap {
public:
    enum DumpType {
        DUMP_NO_CONTENT = 0,
        DUMP_HEX_DATA = 1,
        DUMP_STRING_DATA = 2,
    };

    struct MemoryEntry {
        u32 memory;      // offset of the user pointer from bufferPtr; 0 in a free block
        u32 next;        // offset of the next block of the same list; NO_ENTRY for none
        u32 prev;        // offset of the previous block of the same list; NO_ENTRY for none
        u32 lengthWord;  // big-endian (length << 5 | padding)
    };
    static_assert(sizeof(MemoryEntry) == 16, "the block header is 16 bytes");

    static constexpr u32 NO_ENTRY = 0xFFFFFFFFu;
    // A block's length, header included, fits in 27 bits.
    static constexpr u32 MAX_BLOCK_LENGTH = (1u << 27) - 1;
    static constexpr u32 MAX_ALIGNMENT = 32;

    // A heap without memory: every Alloc answers null and every Free is ignored until Init.
    Heap(u32 heapIndex, const char* name);
    Heap(u32 heapIndex, u8* buffer, u32 size, u32 alignment, const char* name, DumpType dump,
         bool findBest);
    // Forgets every block; the memory itself stays with whoever handed it over. Virtual so
    // that a derived heap is always torn down whole.
    virtual ~Heap();
    Heap(const Heap&) = delete;
    Heap& operator=(const Heap&) = delete;

    // Makes the whole arena one free block. Only for a heap without live blocks: the live
    // list is not touched. The start is moved up to a 4-byte boundary and the size cut to a
    // multiple of 4 and to the 27-bit block length, so every header stays 4-aligned.
    void Init(u8* arena, u32 arenaSize, u32 alignment);

    // A block whose user pointer p has (p + alignmentOffset) % alignment == 0 (alignment 0:
    // the default alignment) and at least allocLength usable bytes; null when none fits.
    virtual void* Alloc(u32 allocLength, u32 alignment, u32 alignmentOffset);
    // Returns a block; null, or a heap without memory, does nothing.
    virtual void Free(void* p);
    // As Alloc, from the highest-address block that fits, placed at its top end.
    virtual void* AllocFromEnd(u32 allocLength, u32 alignment, u32 alignmentOffset);
    virtual void Dump() const;

    void GetStatistics(u32& count, u32& totalFree, u32& biggestBlock) const;
    // Gives the system back the whole pages of every free block past its header, which the
    // heap never reads: a level unloaded leaves the pages it touched resident, and the next
    // level, placed elsewhere in the heap, touched others beside them, event after event. Only
    // for a heap over memory of the arenas' kind (private, anonymous): the pages come back
    // zeroed at their next touch. Answers the bytes given back.
    u32 ReturnFreePages();
    void DumpCallStacks() const;

    // Alloc, AllocFromEnd and Free of the plain heap for a caller that already holds the lock
    // the heap takes (its own, or the one given to ShareLock): the memory layer, holding the
    // global lock, and derived heaps that lock around their own work save locking again.
    void* DoAlloc(u32 allocLength, u32 alignment, u32 alignmentOffset);
    void* DoAllocFromEnd(u32 allocLength, u32 alignment, u32 alignmentOffset);
    void DoFree(void* p);

    // Makes the heap lock the given lock instead of its own; only before the heap is used.
    // The program heaps share the memory layer's global lock: the layer, holding it, calls
    // the entry points above, and a direct call from elsewhere locks it again for a count.
    void ShareLock(CriticalSection& shared) { activeLock = &shared; }

    const char* GetName() const { return name; }
    u8* GetBufferPtr() const { return bufferPtr; }
    u32 GetSize() const { return size; }
    u32 GetDefaultAlignment() const { return static_cast<u32>(defaultAlignment); }
    bool Contains(const void* p) const;
    bool HasLiveBlocks() const;
    // Checks that the lists tile the block, are sorted and consistently linked, that no two
    // free blocks touch and that every bucket holds the highest entry of its range. For tests
    // and debugging: it walks everything.
    bool CheckIntegrity() const;

protected:
    // The walk every dump shares: each live block's user bytes, skipping blocks whose user
    // pointer the filter rejects (the pool chunks of a SmartHeap).
    void DoDumpHeap(bool (*skip)(const void* user, const void* context), const void* context,
                    u32 textLimit) const;
    bool HasMemory() const { return bufferPtr != nullptr; }

    const char* name;
    MemoryEntry* firstAlloc;
    MemoryEntry* firstFree;
    u32 size;
    u32 headerSize;
    u32 minSplitSize;
    u8* bufferPtr;
    DumpType dump;
    i32 currentAlignment;
    i32 defaultAlignment;
    i32 alignmentOffset;
    bool findBest;
    mutable CriticalSection lock;
    // The lock every operation takes: lock, or the one given to ShareLock.
    CriticalSection* activeLock;

private:
    void TakeLookupTables(u32 heapIndex);
    void ReleaseLookupTables();

    // Header access: offsets and the big-endian length word.
    MemoryEntry* EntryAt(u32 offset) const;
    u32 OffsetOf(const MemoryEntry* e) const;
    MemoryEntry* Next(const MemoryEntry* e) const { return EntryAt(e->next); }
    MemoryEntry* Prev(const MemoryEntry* e) const { return EntryAt(e->prev); }
    void SetNext(MemoryEntry* e, const MemoryEntry* n) const { e->next = OffsetOf(n); }
    void SetPrev(MemoryEntry* e, const MemoryEntry* p) const { e->prev = OffsetOf(p); }
    static u32 Length(const MemoryEntry* e) { return FixEndian(e->lengthWord) >> 5; }
    // Writing the length also clears the padding bits.
    static void SetLength(MemoryEntry* e, u32 length) { e->lengthWord = FixEndian(length << 5); }
    static bool IsLive(const MemoryEntry* e) { return e->memory != 0; }
    static u8* Address(const MemoryEntry* e);
    // A hint to the cache that the header at the given address of the heap is read next.
    void PrefetchHeader(const u8* at) const;
    u8* UserPointer(const MemoryEntry* e) const { return bufferPtr + e->memory; }

    // Searches and splits of the allocation in progress (currentAlignment, alignmentOffset).
    u32 GapFor(const MemoryEntry* e) const;
    bool Fits(const MemoryEntry* e, u32 allocLength) const { return Fits(Length(e), GapFor(e), allocLength); }
    bool Fits(u32 length, u32 gap, u32 allocLength) const;
    bool CannotFit(u32 allocLength) const;
    MemoryEntry* FindFirst(u32 allocLength) const;
    MemoryEntry* FindBestFit(u32 allocLength) const;
    MemoryEntry* FindBestFitByWalk(u32 allocLength) const;
    MemoryEntry* FindLast(u32 allocLength) const;
    bool CanSplitEntry(const MemoryEntry* e, u32 allocLength) const;
    MemoryEntry* SplitEntry(MemoryEntry* e, u32 allocLength, bool fromStart);
    bool BeginAlloc(u32& allocLength, u32 alignment, u32 offset);
    void* FinishAlloc(MemoryEntry* e);

    // Sorted lists and their bucket tables.
    u32 BucketOf(const MemoryEntry* e) const;
    MemoryEntry* GetPrevious(MemoryEntry* head, MemoryEntry* const* table, const MemoryEntry* e) const;
    // tail follows the highest-address entry of the list.
    void InsertIntoList(MemoryEntry*& head, MemoryEntry* const* table, MemoryEntry* e, MemoryEntry*& tail);
    void LinkBetween(MemoryEntry*& head, MemoryEntry*& tail, MemoryEntry* e, MemoryEntry* before, MemoryEntry* after);
    void Unlink(MemoryEntry*& head, MemoryEntry* e, MemoryEntry*& tail);
    // The block right above e in memory, or null at the top of the heap.
    MemoryEntry* BlockAbove(const MemoryEntry* e) const;
    void InsertLive(MemoryEntry* e);
    void InsertFree(MemoryEntry* e, const MemoryEntry* livePrev);
    // The index knows a block by its length too: it leaves with the length it entered with.
    void IndexFree(const MemoryEntry* e, u32 length) { freeIndex.Insert(length, OffsetOf(e)); }
    void UnindexFree(const MemoryEntry* e, u32 length) { freeIndex.Remove(length, OffsetOf(e)); }
    void AddToTable(MemoryEntry** table, MemoryEntry* e) const;
    void RemoveFromTable(MemoryEntry** table, const MemoryEntry* e) const;
    void Merge(MemoryEntry* lower, MemoryEntry* upper);
    void FreeEntry(MemoryEntry* e);

    bool CheckList(const MemoryEntry* head, MemoryEntry* const* table, bool live) const;

    u32 lookupTableSize;
    MemoryEntry** freeLookupTable;
    MemoryEntry** allocLookupTable;
    u32 sizePerLookup;
    // 2^64 / sizePerLookup rounded up (0 when it is 0 or 1): the bucket of an offset by a
    // multiplication, exact for every 32-bit offset, instead of a division on every list step.
    u64 bucketReciprocal;
    // Which of the shared static regions the tables came from; -1 when they were taken from
    // the host allocator (a heap whose region is already in use, as in tests).
    i32 lookupRegion;
    // The highest-address block of each list: the last-fit search starts at the free one, and
    // a block taken above every live one joins the live list there.
    MemoryEntry* lastFree;
    MemoryEntry* lastAlloc;
    FreeBlockIndex freeIndex;
};
