#include "Library/Memory/Heap.h"

#include "Console/os/OSArena.h"
#include "Library/Memory/MemoryUtil.h"
#include "Library/Platform/MemoryTracker.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr u32 HEAP_HEADER_SIZE = 16;
constexpr u32 HEAP_MIN_SPLIT_SIZE = 8;
constexpr i32 HEAP_INITIAL_ALIGNMENT = 4;
// Free blocks a last-fit search looks at from the top before it asks the index.
constexpr u32 LAST_FIT_WALK = 8;

// The bucket tables of the program heaps come out of one static array, so the heaps never
// ask anyone for memory of their own: heap index 0 (H1) takes 4096 buckets per table, the
// other three program heaps 512 each. A heap takes the region of its index; a heap whose
// region is already taken (a second heap of the same index, as the tests make) or whose
// index lies beyond the program heaps gets its tables from the host allocator instead.
constexpr u32 HEAP_MAIN_BUCKETS = 4096;
constexpr u32 HEAP_OTHER_BUCKETS = 512;
constexpr u32 HEAP_REGION_COUNT = 4;
constexpr u32 HEAP_TABLE_POINTERS = 2 * HEAP_MAIN_BUCKETS + 2 * HEAP_OTHER_BUCKETS * (HEAP_REGION_COUNT - 1);
static_assert(HEAP_TABLE_POINTERS == 11264, "one heap of 4096 buckets and three of 512");

Heap::MemoryEntry* heapLookupTables[HEAP_TABLE_POINTERS];
std::atomic<bool> heapRegionInUse[HEAP_REGION_COUNT];

u32 HeapRegionStart(u32 index) {
    return index == 0 ? 0 : 2 * HEAP_MAIN_BUCKETS + (index - 1) * 2 * HEAP_OTHER_BUCKETS;
}

std::uintptr_t AddressOf(const void* p) {
    return reinterpret_cast<std::uintptr_t>(p);
}

std::uintptr_t RoundUp(std::uintptr_t value, std::uintptr_t alignment) {
    return (value + alignment - 1) & ~(alignment - 1);
}

std::uintptr_t RoundDown(std::uintptr_t value, std::uintptr_t alignment) {
    return value & ~(alignment - 1);
}

bool IsPowerOfTwo(u32 value) {
    return value != 0 && (value & (value - 1)) == 0;
}

}  // namespace

Heap::Heap(u32 heapIndex, const char* name)
    : name(name),
      firstAlloc(nullptr),
      firstFree(nullptr),
      size(0),
      headerSize(HEAP_HEADER_SIZE),
      minSplitSize(HEAP_MIN_SPLIT_SIZE),
      bufferPtr(nullptr),
      dump(DUMP_NO_CONTENT),
      currentAlignment(HEAP_INITIAL_ALIGNMENT),
      defaultAlignment(HEAP_INITIAL_ALIGNMENT),
      alignmentOffset(0),
      findBest(true),
      activeLock(&lock),
      lookupTableSize(heapIndex == 0 ? HEAP_MAIN_BUCKETS : HEAP_OTHER_BUCKETS),
      freeLookupTable(nullptr),
      allocLookupTable(nullptr),
      sizePerLookup(0),
      bucketReciprocal(0),
      lookupRegion(-1),
      lastFree(nullptr),
      lastAlloc(nullptr) {
    TakeLookupTables(heapIndex);
}

Heap::Heap(u32 heapIndex, u8* buffer, u32 size, u32 alignment, const char* name, DumpType dump,
           bool findBest)
    : Heap(heapIndex, name) {
    this->dump = dump;
    this->findBest = findBest;
    Init(buffer, size, alignment);
}

Heap::~Heap() {
    activeLock->Lock();
    firstAlloc = nullptr;
    firstFree = nullptr;
    lastFree = nullptr;
    lastAlloc = nullptr;
    bufferPtr = nullptr;
    size = 0;
    freeIndex.Clear();
    activeLock->Unlock();
    ReleaseLookupTables();
}

void Heap::TakeLookupTables(u32 heapIndex) {
    const u32 pointers = 2 * lookupTableSize;
    bool expected = false;
    if (heapIndex < HEAP_REGION_COUNT && heapRegionInUse[heapIndex].compare_exchange_strong(expected, true)) {
        lookupRegion = static_cast<i32>(heapIndex);
        freeLookupTable = heapLookupTables + HeapRegionStart(heapIndex);
    } else {
        // The host allocator, not operator new: a heap must not allocate from the heaps.
        freeLookupTable = static_cast<MemoryEntry**>(std::calloc(pointers, sizeof(MemoryEntry*)));
        if (freeLookupTable == nullptr) {
            lookupTableSize = 0;
            return;
        }
    }
    allocLookupTable = freeLookupTable + lookupTableSize;
    std::fill_n(freeLookupTable, pointers, nullptr);
}

void Heap::ReleaseLookupTables() {
    if (lookupRegion >= 0) {
        heapRegionInUse[lookupRegion].store(false);
    } else {
        std::free(freeLookupTable);
    }
    freeLookupTable = nullptr;
    allocLookupTable = nullptr;
    lookupTableSize = 0;
}

void Heap::Init(u8* arena, u32 arenaSize, u32 alignment) {
    ScopedLock guard(*activeLock);
    defaultAlignment = alignment != 0 ? static_cast<i32>(alignment) : HEAP_INITIAL_ALIGNMENT;
    firstFree = nullptr;
    lastFree = nullptr;
    bufferPtr = nullptr;
    size = 0;
    if (arena != nullptr && lookupTableSize != 0) {
        const std::uintptr_t start = RoundUp(AddressOf(arena), 4);
        const u32 skipped = static_cast<u32>(start - AddressOf(arena));
        const u32 usable = arenaSize > skipped ? arenaSize - skipped : 0;
        bufferPtr = arena + skipped;
        size = std::min(usable, MAX_BLOCK_LENGTH) & ~3u;
    }
    std::fill_n(freeLookupTable, 2 * lookupTableSize, nullptr);
    sizePerLookup = lookupTableSize != 0 ? size / lookupTableSize : 0;
    bucketReciprocal = sizePerLookup > 1 ? ~u64{0} / sizePerLookup + 1 : 0;
    freeIndex.Clear();
    if (size < headerSize) {
        return;  // too small for a single block: nothing will ever fit
    }
    MemoryEntry* const whole = reinterpret_cast<MemoryEntry*>(bufferPtr);
    whole->memory = 0;
    whole->next = NO_ENTRY;
    whole->prev = NO_ENTRY;
    SetLength(whole, size);
    firstFree = whole;
    lastFree = whole;
    AddToTable(freeLookupTable, whole);
    IndexFree(whole, size);
}

// ---- header access

void Heap::PrefetchHeader(const u8* at) const {
    if (at < bufferPtr + size) {
        __builtin_prefetch(at);
    }
}

Heap::MemoryEntry* Heap::EntryAt(u32 offset) const {
    return offset == NO_ENTRY ? nullptr : reinterpret_cast<MemoryEntry*>(bufferPtr + offset);
}

u32 Heap::OffsetOf(const MemoryEntry* e) const {
    return e == nullptr ? NO_ENTRY : static_cast<u32>(Address(e) - bufferPtr);
}

u8* Heap::Address(const MemoryEntry* e) {
    return reinterpret_cast<u8*>(const_cast<MemoryEntry*>(e));
}

bool Heap::Contains(const void* p) const {
    return bufferPtr != nullptr && AddressOf(p) >= AddressOf(bufferPtr) &&
           AddressOf(p) < AddressOf(bufferPtr) + size;
}

bool Heap::HasLiveBlocks() const {
    ScopedLock guard(*activeLock);
    return firstAlloc != nullptr;
}

// ---- searches

u32 Heap::GapFor(const MemoryEntry* e) const {
    const std::uintptr_t q = AddressOf(e) + headerSize;
    const std::uintptr_t offset = static_cast<std::uintptr_t>(alignmentOffset);
    const std::uintptr_t user = RoundUp(q + offset, static_cast<std::uintptr_t>(currentAlignment)) - offset;
    return static_cast<u32>(user - q);
}

bool Heap::Fits(u32 length, u32 gap, u32 allocLength) const {
    return static_cast<i64>(length) - gap >= static_cast<i64>(allocLength) + headerSize;
}

bool Heap::CannotFit(u32 allocLength) const {
    // 0 when the index has nothing to tell (no free block, or no usable index): walk then.
    const u32 longest = freeIndex.LongestLength();
    return longest != 0 && static_cast<i64>(longest) < static_cast<i64>(allocLength) + headerSize;
}

Heap::MemoryEntry* Heap::FindFirst(u32 allocLength) const {
    if (CannotFit(allocLength)) {
        return nullptr;
    }
    for (MemoryEntry* e = firstFree; e != nullptr; e = Next(e)) {
        if (Fits(e, allocLength)) {
            return e;
        }
    }
    return nullptr;
}

// The walk the best fit is defined by: an entry whose length less its gap is the request
// exactly is taken at once; otherwise the fitting entry of the smallest length wins, the lowest
// address among equals.
Heap::MemoryEntry* Heap::FindBestFitByWalk(u32 allocLength) const {
    MemoryEntry* best = nullptr;
    for (MemoryEntry* e = firstFree; e != nullptr; e = Next(e)) {
        if (!Fits(e, allocLength)) {
            continue;
        }
        if (Length(e) - GapFor(e) == allocLength + headerSize) {
            return e;
        }
        if (best == nullptr || Length(e) < Length(best)) {
            best = e;
        }
    }
    return best;
}

// The walk's answer from the index, which never touches the blocks themselves. Whether a block
// fits, and fits exactly, depends on its gap only while its length is below need + alignment:
// the blocks of that window are looked at in (length, address) order for the lowest-address
// exact fit and the first fit; above the window every block fits and the first is the shortest.
Heap::MemoryEntry* Heap::FindBestFit(u32 allocLength) const {
    if (!freeIndex.IsUsable()) {
        return FindBestFitByWalk(allocLength);
    }
    const u32 need = allocLength + headerSize;
    const u32 windowEnd = need + static_cast<u32>(currentAlignment) - 1;
    MemoryEntry* exact = nullptr;
    MemoryEntry* firstFit = nullptr;
    u64 key = freeIndex.LowerBound(FreeBlockIndex::KeyOf(need, 0));
    while (key != FreeBlockIndex::NONE) {
        const u32 length = FreeBlockIndex::LengthOf(key);
        MemoryEntry* const e = EntryAt(FreeBlockIndex::OffsetOf(key));
        if (length > windowEnd) {
            return exact != nullptr ? exact : firstFit != nullptr ? firstFit : e;
        }
        // Past an exact fit, nothing more of this length can be lower.
        bool nextLength = exact != nullptr && e > exact;
        if (!nextLength) {
            const u32 gap = GapFor(e);
            if (Fits(length, gap, allocLength)) {
                if (length - gap == need) {
                    exact = e;
                    nextLength = true;
                } else if (firstFit == nullptr) {
                    firstFit = e;
                }
            }
        }
        key = freeIndex.LowerBound(nextLength ? FreeBlockIndex::KeyOf(length + 1, 0) : key + 1);
    }
    return exact != nullptr ? exact : firstFit;
}

// The top block usually fits, so the search walks down the free list first; but when it has
// walked past as many blocks as the index holds lengths that could fit, the index answers, with
// one look per length instead of one per block.
Heap::MemoryEntry* Heap::FindLast(u32 allocLength) const {
    if (CannotFit(allocLength)) {
        return nullptr;
    }
    const u32 walk = freeIndex.IsUsable() ? std::max(LAST_FIT_WALK, freeIndex.LengthsFrom(allocLength + headerSize))
                                          : UINT32_MAX;
    u32 steps = 0;
    MemoryEntry* e = lastFree;
    for (; e != nullptr && steps < walk; e = Prev(e), ++steps) {
        if (Fits(e, allocLength)) {
            return e;
        }
    }
    if (e == nullptr) {
        return nullptr;
    }
    const u32 found = freeIndex.HighestFitting(allocLength + headerSize, [this, allocLength](u32 length, u32 offset) {
        return Fits(length, GapFor(EntryAt(offset)), allocLength);
    });
    return found == FreeBlockIndex::NO_OFFSET ? nullptr : EntryAt(found);
}

bool Heap::CanSplitEntry(const MemoryEntry* e, u32 allocLength) const {
    return static_cast<i64>(Length(e)) - 2 * static_cast<i64>(headerSize) - allocLength - currentAlignment >=
           static_cast<i64>(minSplitSize);
}

Heap::MemoryEntry* Heap::SplitEntry(MemoryEntry* e, u32 allocLength, bool fromStart) {
    u8* const base = Address(e);
    u8* split = nullptr;
    if (fromStart) {
        split = base + headerSize + GapFor(e) + allocLength;
    } else {
        const std::uintptr_t offset = static_cast<std::uintptr_t>(alignmentOffset);
        const std::uintptr_t top = AddressOf(base) + Length(e) - allocLength + offset;
        split = base + (RoundDown(top, static_cast<std::uintptr_t>(currentAlignment)) - offset - headerSize -
                        AddressOf(base));
    }
    MemoryEntry* const n = reinterpret_cast<MemoryEntry*>(split);
    const u32 lowerLength = static_cast<u32>(split - base);
    if (lastFree == e) {
        lastFree = n;  // only free entries are split
    }
    SetLength(n, Length(e) - lowerLength);
    n->memory = 0;
    n->next = e->next;
    SetPrev(n, e);
    if (MemoryEntry* const after = Next(e)) {
        SetPrev(after, n);
    }
    SetNext(e, n);
    SetLength(e, lowerLength);
    return n;
}

// ---- allocation

bool Heap::BeginAlloc(u32& allocLength, u32 alignment, u32 offset) {
    const u32 a = alignment == 0 ? static_cast<u32>(defaultAlignment) : alignment;
    // Block headers are read and written as 32-bit words on the 4-byte grid. An offset off that
    // grid would place the header after the block (from the start) or the block's own header
    // (from the end) off it, a misaligned access on the console. The memory layer's offsets are
    // 0 and 4 and the smart heap adds 4 to them, so no caller asks for others; such a request
    // gets null rather than a misaligned header.
    if (!HasMemory() || !IsPowerOfTwo(a) || a > MAX_ALIGNMENT || (offset & 3) != 0 ||
        allocLength > MAX_BLOCK_LENGTH || offset > MAX_BLOCK_LENGTH) {
        return false;
    }
    // Lengths are kept multiples of 4 so that every header stays 4-aligned.
    allocLength = (allocLength + 3) & ~3u;
    currentAlignment = static_cast<i32>(a);
    alignmentOffset = static_cast<i32>(offset);
    return true;
}

void* Heap::FinishAlloc(MemoryEntry* e) {
    InsertLive(e);
    AddToTable(allocLookupTable, e);
    const u32 gap = GapFor(e);
    u8* const user = Address(e) + headerSize + gap;
    e->memory = static_cast<u32>(user - bufferPtr);
    SetLength(e, Length(e));
    if (gap > 0) {
        user[-1] = static_cast<u8>(gap);
    }
    alignmentOffset = 0;
    currentAlignment = defaultAlignment;
    return user;
}

void* Heap::Alloc(u32 allocLength, u32 alignment, u32 alignmentOffset) {
    ScopedLock guard(*activeLock);
    return DoAlloc(allocLength, alignment, alignmentOffset);
}

void* Heap::DoAlloc(u32 allocLength, u32 alignment, u32 alignmentOffset) {
    if (!BeginAlloc(allocLength, alignment, alignmentOffset)) {
        return nullptr;
    }
    MemoryEntry* const e = findBest ? FindBestFit(allocLength) : FindFirst(allocLength);
    if (e == nullptr) {
        this->alignmentOffset = 0;
        currentAlignment = defaultAlignment;
        return nullptr;
    }
    // The block above e, cold in the cache, is read when e joins the live list: fetching it
    // now overlaps that wait with the table and index work.
    const u32 length = Length(e);
    PrefetchHeader(Address(e) + length);
    RemoveFromTable(freeLookupTable, e);
    // The index takes the remainder before it lets go of the whole, so that it never empties
    // in between when the whole was its only long block.
    if (CanSplitEntry(e, allocLength)) {
        MemoryEntry* const rest = SplitEntry(e, allocLength, true);
        AddToTable(freeLookupTable, rest);
        IndexFree(rest, length - static_cast<u32>(Address(rest) - Address(e)));
    }
    UnindexFree(e, length);
    Unlink(firstFree, e, lastFree);
    return FinishAlloc(e);
}

void* Heap::AllocFromEnd(u32 allocLength, u32 alignment, u32 alignmentOffset) {
    ScopedLock guard(*activeLock);
    return DoAllocFromEnd(allocLength, alignment, alignmentOffset);
}

void* Heap::DoAllocFromEnd(u32 allocLength, u32 alignment, u32 alignmentOffset) {
    if (!BeginAlloc(allocLength, alignment, alignmentOffset)) {
        return nullptr;
    }
    MemoryEntry* const e = FindLast(allocLength);
    if (e == nullptr) {
        this->alignmentOffset = 0;
        currentAlignment = defaultAlignment;
        Dump();
        return nullptr;
    }
    MemoryEntry* block = e;
    const u32 length = Length(e);
    if (CanSplitEntry(e, allocLength)) {
        // The lower part keeps its place in the free list and the free table.
        block = SplitEntry(e, allocLength, false);
        IndexFree(e, static_cast<u32>(Address(block) - Address(e)));
    } else {
        RemoveFromTable(freeLookupTable, e);
    }
    UnindexFree(e, length);
    Unlink(firstFree, block, lastFree);
    return FinishAlloc(block);
}

void Heap::Free(void* p) {
    if (p == nullptr || bufferPtr == nullptr) {
        return;
    }
    ScopedLock guard(*activeLock);
    DoFree(p);
}

void Heap::DoFree(void* p) {
    if (p == nullptr || bufferPtr == nullptr) {
        return;
    }
    u8* const user = static_cast<u8*>(p);
    // A block of no usable bytes at the top of the heap has its user pointer at the very end.
    if (AddressOf(user) < AddressOf(bufferPtr) + headerSize || AddressOf(user) > AddressOf(bufferPtr) + size) {
        return;
    }
    const u32 gap = user[-1] & 31u;
    MemoryEntry* const e = reinterpret_cast<MemoryEntry*>(user - gap - headerSize);
    // Anything but the user pointer of a live block (a second free, a stray pointer) is
    // ignored rather than allowed to tear the lists apart.
    if (AddressOf(e) < AddressOf(bufferPtr) || e->memory != static_cast<u32>(user - bufferPtr)) {
        return;
    }
    // The neighbours in memory and in the live list decide where e goes and what it merges
    // with; their headers are fetched together rather than one miss after another.
    PrefetchHeader(Address(e) + Length(e));
    if (e->prev != NO_ENTRY) {
        PrefetchHeader(bufferPtr + e->prev);
    }
    FreeEntry(e);
}

void Heap::FreeEntry(MemoryEntry* e) {
    e->memory = 0;
    RemoveFromTable(allocLookupTable, e);
    MemoryEntry* const livePrev = Prev(e);
    Unlink(firstAlloc, e, lastAlloc);
    InsertFree(e, livePrev);
    AddToTable(freeLookupTable, e);
    // Only the block that results from the merges enters the index, before the blocks it
    // swallowed leave it.
    u32 nextLength = 0;
    MemoryEntry* const next = Next(e);
    if (next != nullptr && Address(e) + Length(e) == Address(next)) {
        RemoveFromTable(freeLookupTable, next);
        nextLength = Length(next);
        Merge(e, next);
    }
    u32 prevLength = 0;
    MemoryEntry* const prev = Prev(e);
    if (prev != nullptr && Address(prev) + Length(prev) == Address(e)) {
        RemoveFromTable(freeLookupTable, e);
        prevLength = Length(prev);
        Merge(prev, e);
    }
    MemoryEntry* const merged = prevLength != 0 ? prev : e;
    IndexFree(merged, Length(merged));
    if (nextLength != 0) {
        UnindexFree(next, nextLength);
    }
    if (prevLength != 0) {
        UnindexFree(prev, prevLength);
    }
}

void Heap::Merge(MemoryEntry* lower, MemoryEntry* upper) {
    SetLength(lower, Length(lower) + Length(upper));
    lower->next = upper->next;
    if (lastFree == upper) {
        lastFree = lower;  // only free entries are merged
    }
    if (MemoryEntry* const after = Next(upper)) {
        SetPrev(after, lower);
    }
}

// ---- sorted lists and bucket tables

u32 Heap::BucketOf(const MemoryEntry* e) const {
    if (sizePerLookup == 0) {
        return 0;
    }
    const u32 offset = static_cast<u32>(Address(e) - bufferPtr);
    const u32 bucket = bucketReciprocal == 0
                           ? offset
                           : static_cast<u32>((static_cast<unsigned __int128>(bucketReciprocal) * offset) >> 64);
    return std::min(bucket, lookupTableSize - 1);
}

Heap::MemoryEntry* Heap::GetPrevious(MemoryEntry* head, MemoryEntry* const* table, const MemoryEntry* e) const {
    if (e < head) {
        return head;
    }
    for (u32 bucket = BucketOf(e); bucket > 0; --bucket) {
        if (table[bucket - 1] != nullptr) {
            return table[bucket - 1];
        }
    }
    return head;
}

Heap::MemoryEntry* Heap::BlockAbove(const MemoryEntry* e) const {
    u8* const above = Address(e) + Length(e);
    return above < bufferPtr + size ? reinterpret_cast<MemoryEntry*>(above) : nullptr;
}

// The place of a block in the sorted lists is also known from its neighbours in memory, which
// saves the walk from a bucket's start point whenever they tell it. Free blocks never touch,
// so the live block above a newly taken one is at most two blocks up.
void Heap::InsertLive(MemoryEntry* e) {
    MemoryEntry* above = BlockAbove(e);
    if (above != nullptr && !IsLive(above)) {
        above = BlockAbove(above);
    }
    if (above == nullptr) {
        LinkBetween(firstAlloc, lastAlloc, e, lastAlloc, nullptr);
    } else if (IsLive(above)) {
        LinkBetween(firstAlloc, lastAlloc, e, Prev(above), above);
    } else {
        InsertIntoList(firstAlloc, allocLookupTable, e, lastAlloc);
    }
}

// A free block right below e lies between e's live predecessor and e; a free block right above
// starts where e ends. Either one is e's neighbour in the free list.
void Heap::InsertFree(MemoryEntry* e, const MemoryEntry* livePrev) {
    u8* const below = livePrev != nullptr ? Address(livePrev) + Length(livePrev) : bufferPtr;
    if (below != Address(e)) {
        MemoryEntry* const before = reinterpret_cast<MemoryEntry*>(below);
        LinkBetween(firstFree, lastFree, e, before, Next(before));
        return;
    }
    MemoryEntry* const above = BlockAbove(e);
    if (above != nullptr && !IsLive(above)) {
        LinkBetween(firstFree, lastFree, e, Prev(above), above);
        return;
    }
    InsertIntoList(firstFree, freeLookupTable, e, lastFree);
}

void Heap::LinkBetween(MemoryEntry*& head, MemoryEntry*& tail, MemoryEntry* e, MemoryEntry* before,
                       MemoryEntry* after) {
    SetPrev(e, before);
    SetNext(e, after);
    if (before != nullptr) {
        SetNext(before, e);
    } else {
        head = e;
    }
    if (after != nullptr) {
        SetPrev(after, e);
    } else {
        tail = e;
    }
}

void Heap::InsertIntoList(MemoryEntry*& head, MemoryEntry* const* table, MemoryEntry* e, MemoryEntry*& tail) {
    if (head == nullptr) {
        LinkBetween(head, tail, e, nullptr, nullptr);
        return;
    }
    // The highest entry of e's own bucket, when there is one, is as good a start: below e it is
    // the predecessor itself, above e only the entries of the bucket above e lie between.
    if (MemoryEntry* const top = table[BucketOf(e)]) {
        MemoryEntry* after = top;
        if (top < e) {
            LinkBetween(head, tail, e, top, Next(top));
            return;
        }
        for (MemoryEntry* lower = Prev(after); lower != nullptr && lower > e; lower = Prev(lower)) {
            after = lower;
        }
        LinkBetween(head, tail, e, Prev(after), after);
        return;
    }
    MemoryEntry* after = GetPrevious(head, table, e);
    MemoryEntry* before = Prev(after);
    while (after != nullptr && after < e) {
        before = after;
        after = Next(after);
    }
    LinkBetween(head, tail, e, before, after);
}

void Heap::Unlink(MemoryEntry*& head, MemoryEntry* e, MemoryEntry*& tail) {
    MemoryEntry* const prev = Prev(e);
    MemoryEntry* const next = Next(e);
    if (tail == e) {
        tail = prev;
    }
    if (prev != nullptr) {
        prev->next = e->next;
    } else if (head == e) {
        head = next;
    }
    if (next != nullptr) {
        next->prev = e->prev;
    }
    e->next = NO_ENTRY;
    e->prev = NO_ENTRY;
}

void Heap::AddToTable(MemoryEntry** table, MemoryEntry* e) const {
    MemoryEntry*& slot = table[BucketOf(e)];
    if (slot == nullptr || slot < e) {
        slot = e;
    }
}

void Heap::RemoveFromTable(MemoryEntry** table, const MemoryEntry* e) const {
    const u32 bucket = BucketOf(e);
    if (table[bucket] != e) {
        return;
    }
    MemoryEntry* const prev = Prev(e);
    table[bucket] = prev != nullptr && BucketOf(prev) == bucket ? prev : nullptr;
}

// ---- statistics and diagnostics

void Heap::GetStatistics(u32& count, u32& totalFree, u32& biggestBlock) const {
    ScopedLock guard(*activeLock);
    count = 0;
    totalFree = 0;
    biggestBlock = 0;
    for (const MemoryEntry* e = firstAlloc; e != nullptr; e = Next(e)) {
        ++count;
    }
    for (const MemoryEntry* e = firstFree; e != nullptr; e = Next(e)) {
        totalFree += Length(e);
        biggestBlock = std::max(biggestBlock, Length(e));
    }
}

u32 Heap::ReturnFreePages() {
    ScopedLock guard(*activeLock);
    u32 returned = 0;
    for (MemoryEntry* e = firstFree; e != nullptr; e = Next(e)) {
        returned += OSReturnArenaPages(Address(e) + headerSize, Address(e) + Length(e));
    }
    return returned;
}

void Heap::Dump() const {
    ScopedLock guard(*activeLock);
    DoDumpHeap(nullptr, nullptr, MemoryUtil::TEXT_LINE_LIMIT);
}

void Heap::DoDumpHeap(bool (*skip)(const void* user, const void* context), const void* context,
                      u32 textLimit) const {
    if (firstAlloc == nullptr || dump == DUMP_NO_CONTENT) {
        return;
    }
    for (const MemoryEntry* e = firstAlloc; e != nullptr; e = Next(e)) {
        const u8* const user = UserPointer(e);
        if (skip != nullptr && skip(user, context)) {
            continue;
        }
        // The user bytes end where the block ends; the alignment gap lies before them.
        const u32 bytes = static_cast<u32>(Address(e) + Length(e) - user);
        const char* const data = reinterpret_cast<const char*>(user);
        if (dump == DUMP_STRING_DATA) {
            MemoryUtil::DumpText(data, std::min(bytes, textLimit));
        } else {
            MemoryUtil::DumpBinary(data, bytes);
        }
    }
}

void Heap::DumpCallStacks() const {
    ScopedLock guard(*activeLock);
    const bool ownerWordFirst = name != nullptr && std::strcmp(name, "H1") == 0;
    for (const MemoryEntry* e = firstAlloc; e != nullptr; e = Next(e)) {
        u8* const user = UserPointer(e);
        MemoryUtil::DumpBinary(reinterpret_cast<const char*>(user), static_cast<u32>(Address(e) + Length(e) - user));
        MemoryTracker::GetCallStack(ownerWordFirst ? user + 4 : user);
    }
}

bool Heap::CheckList(const MemoryEntry* head, MemoryEntry* const* table, bool live) const {
    const MemoryEntry* prev = nullptr;
    u32 lastBuckets = 0;
    for (const MemoryEntry* e = head; e != nullptr; prev = e, e = Next(e)) {
        if (!Contains(e) || Prev(e) != prev || (prev != nullptr && prev >= e) || Length(e) < headerSize ||
            Address(e) + Length(e) > bufferPtr + size) {
            return false;
        }
        if (live) {
            const u32 gap = e->memory - OffsetOf(e) - headerSize;
            if (e->memory < OffsetOf(e) + headerSize || gap >= MAX_ALIGNMENT ||
                (UserPointer(e)[-1] & 31u) != gap) {
                return false;
            }
        } else if (e->memory != 0 || (prev != nullptr && Address(prev) + Length(prev) == Address(e))) {
            return false;
        }
        const MemoryEntry* const next = Next(e);
        if (next == nullptr || BucketOf(next) != BucketOf(e)) {
            if (table[BucketOf(e)] != e) {
                return false;
            }
            ++lastBuckets;
        }
    }
    return static_cast<u32>(std::count_if(table, table + lookupTableSize,
                                          [](const MemoryEntry* entry) { return entry != nullptr; })) == lastBuckets;
}

bool Heap::CheckIntegrity() const {
    ScopedLock guard(*activeLock);
    if (bufferPtr == nullptr) {
        return firstAlloc == nullptr && firstFree == nullptr;
    }
    if (!CheckList(firstFree, freeLookupTable, false) || !CheckList(firstAlloc, allocLookupTable, true)) {
        return false;
    }
    // Both lists together must tile the block: walk them in address order like a merge.
    const MemoryEntry* live = firstAlloc;
    const MemoryEntry* free = firstFree;
    const u8* cursor = bufferPtr;
    while (live != nullptr || free != nullptr) {
        const MemoryEntry*& lower = free == nullptr || (live != nullptr && live < free) ? live : free;
        if (Address(lower) != cursor) {
            return false;
        }
        cursor += Length(lower);
        lower = Next(lower);
    }
    return size < headerSize ? cursor == bufferPtr : cursor == bufferPtr + size;
}
