/*
 * Over-allocates each block so that an aligned address, with room just below it for the block's
 * start, fits inside the block.
 */
#include "Library/Graphics/Granny/GrannyAllocator.h"

#include <cstdint>
#include <cstring>

void* GrannyAllocator::Allocate(std::size_t alignment, std::size_t size) {
    if (alignment < sizeof(void*)) {
        alignment = sizeof(void*);
    }
    char* block = new char[size + alignment + sizeof(void*)];
    std::uintptr_t address = reinterpret_cast<std::uintptr_t>(block) + sizeof(void*);
    if (address % alignment != 0) {
        // Example with 16-byte alignment, 8-byte pointers and a block at 0x1000: 0x1008 rounds up
        // to 0x1010, and the start is stored at 0x1008.
        address += alignment - address % alignment;
    }
    void* result = reinterpret_cast<void*>(address);
    std::memcpy(static_cast<char*>(result) - sizeof(void*), &block, sizeof(block));
    return result;
}

void GrannyAllocator::Free(void* memory) {
    if (memory == nullptr) {
        return;
    }
    char* block = nullptr;
    std::memcpy(&block, static_cast<char*>(memory) - sizeof(void*), sizeof(block));
    delete[] block;
}
