#include "Library/Memory/MovableMemory.h"

#include "Library/Memory/DefragHeap.h"

MovableMemory::MovableMemory(u32 length)
    : length(length), ptr(nullptr), isLocked(false), heap(nullptr), isMovable(true) {}

MovableMemory::~MovableMemory() {
    lock.Lock();
    if (heap != nullptr) {
        heap->Free(this);
    }
    lock.Unlock();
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
    lock.Lock();
    isLocked = true;
    return ptr;
}

void MovableMemory::Unlock() {
    isLocked = false;
    lock.Unlock();
}
