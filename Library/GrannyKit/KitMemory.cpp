#include "Library/GrannyKit/KitMemory.h"

#include <cstdint>
#include <cstring>
#include <new>

namespace {

// In front of every payload, just below it: the free callback to give the block back with and
// the block's start.
struct BlockHeader {
    KitMemory::FreeCallback free;
    void* block;
};

// The kit aligns its payloads itself, so the default pair needs no alignment of its own and
// plain operators pair up.
void* DefaultAllocate(const char*, int, std::size_t, std::size_t size) { return ::operator new(size); }

void DefaultFree(const char*, int, void* memory) { ::operator delete(memory); }

KitMemory::AllocateCallback currentAllocate = DefaultAllocate;
KitMemory::FreeCallback currentFree = DefaultFree;

}  // namespace

void KitMemory::SetCallbacks(AllocateCallback allocate, FreeCallback free) {
    const bool bothGiven = allocate != nullptr && free != nullptr;
    currentAllocate = bothGiven ? allocate : DefaultAllocate;
    currentFree = bothGiven ? free : DefaultFree;
}

void KitMemory::GetCallbacks(AllocateCallback& allocate, FreeCallback& free) {
    allocate = currentAllocate;
    free = currentFree;
}

void* KitMemory::Allocate(const char* sourceFile, int line, std::size_t alignment, std::size_t size) {
    if (alignment == 0) {
        alignment = 1;
    }
    // Room for the header and for rounding up, whatever alignment the callback gives.
    char* block = static_cast<char*>(currentAllocate(sourceFile, line, alignment,
                                                     size + alignment + sizeof(BlockHeader)));
    std::uintptr_t address = reinterpret_cast<std::uintptr_t>(block) + sizeof(BlockHeader);
    if (address % alignment != 0) {
        address += alignment - address % alignment;
    }
    char* payload = reinterpret_cast<char*>(address);
    const BlockHeader header{currentFree, block};
    std::memcpy(payload - sizeof(BlockHeader), &header, sizeof(header));
    return payload;
}

void KitMemory::Free(const char* sourceFile, int line, void* memory) {
    if (memory == nullptr) {
        return;
    }
    BlockHeader header;
    std::memcpy(&header, static_cast<char*>(memory) - sizeof(BlockHeader), sizeof(header));
    header.free(sourceFile, line, header.block);
}
