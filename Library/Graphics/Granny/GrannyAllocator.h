#pragma once
#include <cstddef>

// The runtime's aligned blocks from the program's heaps: the block's start is stored just below
// the address handed out, in a whole pointer (the console's 4 bytes would cut a 64-bit
// address), and the alignment is raised to at least a pointer's size so that the stored
// pointer is itself aligned.
class GrannyAllocator {
public:
    static void* Allocate(std::size_t alignment, std::size_t size);
    // Nothing for null memory or a block whose stored start is null.
    static void Free(void* memory);
};
