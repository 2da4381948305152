#pragma once
#include "Console/os/OSTypes.h"

#include <cstddef>
#include <vector>

// The memory blocks of a loaded file's sections. Every pointer the reader follows comes out of
// a file, so before anything is read through it, it is checked to lie wholly inside one block.
class LoadedMemory {
public:
    void Add(const void* base, std::size_t size);

    // True when [p, p + bytes) lies inside one block; a null p never does.
    bool Contains(const void* p, u64 bytes) const;
    // True when p starts a zero-terminated text inside one block.
    bool ContainsString(const char* p) const;
    // The index of the block that holds p, or -1.
    int BlockOf(const void* p) const;

private:
    struct Block {
        const u8* begin;
        const u8* end;
    };
    std::vector<Block> blocks;
};
