#pragma once
#include "Library/GrannyKit/KitMemory.h"

#include <cstddef>
#include <new>

// Base of the kit's objects: creating one with new and deleting it go through the kit's
// allocation callbacks, whoever writes the new (the entry points or the engine's own owners).
struct KitObject {
    static void* operator new(std::size_t size) { return KitMemory::Allocate(__FILE__, __LINE__, alignof(std::max_align_t), size); }
    static void* operator new(std::size_t size, std::align_val_t alignment) {
        return KitMemory::Allocate(__FILE__, __LINE__, static_cast<std::size_t>(alignment), size);
    }
    static void operator delete(void* memory) { KitMemory::Free(__FILE__, __LINE__, memory); }
    static void operator delete(void* memory, std::align_val_t) { KitMemory::Free(__FILE__, __LINE__, memory); }
};
