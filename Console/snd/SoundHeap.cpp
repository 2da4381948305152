/*
 * Provides a frame allocator over a program-given buffer: blocks are appended at the running fill
 * `used` and recorded on a stack. `marks` hold block counts, so LoadState pops blocks newest first
 * down to a saved count. Each popped block's dispose callback runs and `used` is rolled back.
 */
#include "Console/snd/SoundHeap.h"

#include <cstdint>

namespace snd {

SoundHeap::~SoundHeap() {
    Destroy();
}

bool SoundHeap::Create(void* buffer, u32 bufferSize) {
    Destroy();
    if (buffer == nullptr)
        return false;
    const auto address = reinterpret_cast<std::uintptr_t>(buffer);
    // The outer modulo makes an already aligned buffer skip 0 rather than 32; address 0x1005 gives
    // 5 past alignment, so skip is 27.
    const u32 skip = static_cast<u32>((ALIGNMENT - address % ALIGNMENT) % ALIGNMENT);
    // There must be room for at least one aligned block after the skip.
    if (bufferSize < skip + ALIGNMENT)
        return false;
    base = static_cast<u8*>(buffer) + skip;
    // The size is rounded down to whole blocks: 100 bytes after the skip gives 96.
    size = (bufferSize - skip) / ALIGNMENT * ALIGNMENT;
    return true;
}

void SoundHeap::Destroy() {
    FreeBlocksAbove(0);
    marks.clear();
    base = nullptr;
    size = 0;
}

void* SoundHeap::Alloc(u32 length, DisposeCallback callback, void* arg) {
    if (base == nullptr)
        return nullptr;
    // The sum is taken in u64 so a length near the u32 limit cannot wrap to a small value; 33
    // rounds to 64.
    const u64 rounded = (static_cast<u64>(length) + ALIGNMENT - 1) / ALIGNMENT * ALIGNMENT;
    if (rounded > size - used)
        return nullptr;
    blocks.push_back(Block{used, static_cast<u32>(rounded), callback, arg});
    void* memory = base + used;
    used += static_cast<u32>(rounded);
    return memory;
}

int SoundHeap::SaveState() {
    marks.push_back(blocks.size());
    return GetCurrentLevel();
}

void SoundHeap::LoadState(int level) {
    if (level < 0 || level > GetCurrentLevel())
        return;
    // marks[level - 1] is the block count saved by that level's SaveState; loading the current
    // level frees the blocks taken since its mark and keeps the mark.
    FreeBlocksAbove(level == 0 ? 0 : marks[static_cast<size_t>(level) - 1]);
    marks.resize(static_cast<size_t>(level));
}

void SoundHeap::FreeBlocksAbove(size_t count) {
    while (blocks.size() > count) {
        const Block block = blocks.back();
        blocks.pop_back();
        if (block.callback != nullptr)
            block.callback(base + block.offset, block.size, block.arg);
        // After the loop, `used` equals the offset of the oldest block freed, which returns its
        // space and everything after it.
        used = block.offset;
    }
}

}  // namespace snd
