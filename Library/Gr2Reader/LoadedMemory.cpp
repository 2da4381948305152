/*
 * Keeps the address ranges of loaded sections in the order they were added and answers each
 * question by scanning them linearly, so the first block that holds an address wins.
 */
#include "Library/Gr2Reader/LoadedMemory.h"

#include <cstring>
#include <functional>

namespace {

// Address comparisons between unrelated blocks go through std::less, which orders every
// pointer.
bool Before(const void* a, const void* b) { return std::less<const void*>()(a, b); }

}  // namespace

void LoadedMemory::Add(const void* base, std::size_t size) {
    // A null base adds no block, so no pointer can ever be matched against it.
    if (base != nullptr) {
        const u8* begin = static_cast<const u8*>(base);
        blocks.push_back({begin, begin + size});
    }
}

int LoadedMemory::BlockOf(const void* p) const {
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        // Blocks are half-open here: an address equal to a block's end belongs to no block.
        if (!Before(p, blocks[i].begin) && Before(p, blocks[i].end)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool LoadedMemory::Contains(const void* p, u64 bytes) const {
    if (p == nullptr) {
        return false;
    }
    for (const Block& block : blocks) {
        // Here p may equal end, so a zero-byte range at a block's end passes; the remaining room
        // is compared, so no address past the block is formed.
        if (!Before(p, block.begin) && !Before(block.end, p)) {
            const u64 room = static_cast<u64>(block.end - static_cast<const u8*>(p));
            if (bytes <= room) {
                return true;
            }
        }
    }
    return false;
}

bool LoadedMemory::ContainsString(const char* p) const {
    const int index = BlockOf(p);
    if (index < 0) {
        return false;
    }
    const std::size_t room = static_cast<std::size_t>(blocks[index].end - reinterpret_cast<const u8*>(p));
    // The terminator must lie inside the same block; text that reaches the block's end without a
    // zero is rejected.
    return std::memchr(p, 0, room) != nullptr;
}
