#pragma once
#include "Console/os/OSTypes.h"

#include <vector>

namespace snd {

// The library's sound heap: a frame heap over memory the program gives it, from which the
// player takes the sound data of the groups it loads. Blocks are never freed one by one:
// SaveState marks a level, LoadState frees every block taken after a level, newest first,
// calling each block's dispose callback so its users let go of it first.
class SoundHeap {
public:
    typedef void (*DisposeCallback)(void* memory, u32 size, void* arg);
    static constexpr u32 ALIGNMENT = 32;

    SoundHeap() = default;
    SoundHeap(const SoundHeap&) = delete;
    SoundHeap& operator=(const SoundHeap&) = delete;
    ~SoundHeap();

    // Over [buffer, buffer + size); the start is aligned up to ALIGNMENT. False for a null
    // buffer or one too small for a single block.
    bool Create(void* buffer, u32 size);
    // Frees everything (callbacks called) and forgets the memory.
    void Destroy();
    bool IsValid() const { return base != nullptr; }

    // A block of size bytes aligned to ALIGNMENT, or null when it does not fit.
    void* Alloc(u32 size, DisposeCallback callback, void* arg);
    // Marks the current fill; answers the new level (1 for the first mark).
    int SaveState();
    // Frees the blocks taken after the mark of that level and drops the later marks; 0 frees
    // everything. A level above the current one changes nothing.
    void LoadState(int level);
    int GetCurrentLevel() const { return static_cast<int>(marks.size()); }
    u32 GetSize() const { return size; }
    u32 GetFreeSize() const { return size - used; }

private:
    struct Block {
        u32 offset;
        u32 size;
        DisposeCallback callback;
        void* arg;
    };
    void FreeBlocksAbove(size_t count);

    u8* base = nullptr;
    u32 size = 0;
    u32 used = 0;
    std::vector<Block> blocks;
    std::vector<size_t> marks;  // block count at each mark
};

}  // namespace snd
