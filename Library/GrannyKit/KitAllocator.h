/*
 * Lets KitVector take its storage from KitMemory's callbacks, aligned for T, through the standard
 * allocator interface.
 */
#pragma once
#include "Library/GrannyKit/KitMemory.h"

#include <cstddef>
#include <vector>

// The standard allocator interface over the kit's callbacks, for the kit's own containers.
template <typename T>
class KitAllocator {
public:
    using value_type = T;

    KitAllocator() = default;
    template <typename U>
    KitAllocator(const KitAllocator<U>&) {}

    T* allocate(std::size_t count) {
        return static_cast<T*>(KitMemory::Allocate(__FILE__, __LINE__, alignof(T), count * sizeof(T)));
    }
    void deallocate(T* memory, std::size_t) { KitMemory::Free(__FILE__, __LINE__, memory); }

    // The allocator holds no state, so any two compare equal and one may free what another
    // allocated.
    template <typename U>
    bool operator==(const KitAllocator<U>&) const {
        return true;
    }
};

template <typename T>
using KitVector = std::vector<T, KitAllocator<T>>;
