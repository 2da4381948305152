#pragma once
#include "Console/os/OSTypes.h"
#include "Console/os/OSMutex.h"

class DefragHeap;

// A block of data that a defragmenting heap may move. Its owner (a texture, a streamed
// level model) reads the data through Lock, which pins it until Unlock, and hears of every
// move. Nothing in this game creates a defragmenting heap, so a block's heap stays null and
// its destructor frees nothing.
class MovableMemory {
public:
    explicit MovableMemory(u32 length);
    // Frees the data in its heap, if any, under the block's lock.
    virtual ~MovableMemory();
    MovableMemory(const MovableMemory&) = delete;
    MovableMemory& operator=(const MovableMemory&) = delete;

    virtual void OnMemoryMoved(u8* p);
    virtual void OnMemoryAllocated(u8* p);
    virtual void OnMemoryFreed();

    // Takes the lock and answers the current address of the data.
    u8* Lock();
    void Unlock();

    u32 GetLength() const { return length; }
    u8* GetPointer() const { return ptr; }
    bool IsLocked() const { return isLocked; }
    bool IsMovable() const { return isMovable; }
    DefragHeap* GetHeap() const { return heap; }
    void SetHeap(DefragHeap* newHeap) { heap = newHeap; }

private:
    u32 length;
    u8* ptr;
    bool isLocked;
    DefragHeap* heap;
    bool isMovable;
    // The console's mutex: the movable blocks sit below the library of the program's threads.
    OSMutex lock;
};
