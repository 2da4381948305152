/*
 * Returns an owner's block to the heap under its lock. Free walks the live list for the owner and
 * detaches the owner from the heap. InsertFree then files the header into the address-sorted free
 * list, and Merge joins it with any free block it touches.
 */
#include "Library/Memory/DefragHeap.h"

#include "Library/Memory/MovableMemory.h"

DefragHeap::DefragHeap()
    : firstAlloc(nullptr),
      firstFree(nullptr),
      size(0),
      headerSize(sizeof(MemoryEntry)),
      minSplitSize(8),
      bufferPtr(nullptr),
      hint(HEAPHINT_MEM1),
      criticalPercent(0.0f) {}

bool DefragHeap::Adjacent(const MemoryEntry* lower, const MemoryEntry* upper) {
    return reinterpret_cast<const u8*>(lower) + lower->length == reinterpret_cast<const u8*>(upper);
}

void DefragHeap::Merge(MemoryEntry* lower, MemoryEntry* upper) {
    lower->length += upper->length;
    lower->next = upper->next;
    if (upper->next != nullptr) {
        upper->next->prev = lower;
    }
}

void DefragHeap::InsertFree(MemoryEntry* e) {
    MemoryEntry* before = nullptr;
    MemoryEntry* after = firstFree;
    // Keeping ascending address order means only list neighbours can touch e, so Free tests just
    // those two.
    while (after != nullptr && after < e) {
        before = after;
        after = after->next;
    }
    e->prev = before;
    e->next = after;
    if (before != nullptr) {
        before->next = e;
    } else {
        firstFree = e;
    }
    if (after != nullptr) {
        after->prev = e;
    }
}

void DefragHeap::Free(MovableMemory* m) {
    ScopedLock guard(lock);
    MemoryEntry* e = firstAlloc;
    while (e != nullptr && e->movableMemory != m) {
        e = e->next;
    }
    if (e == nullptr) {
        return;
    }
    m->SetHeap(nullptr);
    m->OnMemoryFreed();
    e->movableMemory = nullptr;
    if (e->prev != nullptr) {
        e->prev->next = e->next;
    } else {
        firstAlloc = e->next;
    }
    if (e->next != nullptr) {
        e->next->prev = e->prev;
    }
    InsertFree(e);
    // Merging the upper neighbour first keeps e as the node tested next against the lower one,
    // which may then absorb it.
    if (e->next != nullptr && Adjacent(e, e->next)) {
        Merge(e, e->next);
    }
    if (e->prev != nullptr && Adjacent(e->prev, e)) {
        Merge(e->prev, e);
    }
}
