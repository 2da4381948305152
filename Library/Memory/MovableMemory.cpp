/*
 * Holds the current address of a block's data, which the On callbacks set, and guards access with
 * a mutex that Lock takes and Unlock releases.
 */
#include "Library/Memory/MovableMemory.h"

#include "Library/Memory/DefragHeap.h"

MovableMemory::MovableMemory(u32 length)
    : length(length), ptr(nullptr), isLocked(false), heap(nullptr), isMovable(true) {
    OSInitMutex(&lock);
}

MovableMemory::~MovableMemory() {
    OSLockMutex(&lock);
    if (heap != nullptr) {
        heap->Free(this);
    }
    OSUnlockMutex(&lock);
}

void MovableMemory::OnMemoryMoved(u8* p) {
    ptr = p;
}

void MovableMemory::OnMemoryAllocated(u8* p) {
    ptr = p;
}

void MovableMemory::OnMemoryFreed() {
    ptr = nullptr;
}

u8* MovableMemory::Lock() {
    OSLockMutex(&lock);
    isLocked = true;
    return ptr;
}

void MovableMemory::Unlock() {
    isLocked = false;
    OSUnlockMutex(&lock);
}
