#pragma once
#include "Console/os/HostAllocScope.h"

#include <algorithm>
#include <cstddef>
#include <mutex>
#include <new>

// The allocator of the state snapshots the draws share: a new snapshot comes with nearly every
// change of material, hundreds a frame, and the render thread lets go of each once a newer one
// has come. Single blocks are made a slab at a time and go back to a list threaded through the
// free blocks themselves, to be handed out again; none ever goes back to the host. So a steady
// frame allocates none, and the live blocks of a kind are never more than its highest count
// ever plus a slab: a cap on the blocks kept gave a frame past it back to the host, and the next
// such frame took them again. Blocks come from the host, as everything the render thread touches.
template <class T>
class GXSnapshotAllocator {
public:
    using value_type = T;

    // Blocks made at once when none is free.
    static constexpr size_t kSlabBlocks = 64;

    GXSnapshotAllocator() = default;
    template <class U>
    GXSnapshotAllocator(const GXSnapshotAllocator<U>&) {}  // NOLINT: rebinding, as allocators do

    T* allocate(size_t n) {
        HostAllocScope host;
        if (n != 1) {
            return static_cast<T*>(::operator new(n * sizeof(T), std::align_val_t(kAlignment)));
        }
        Blocks& blocks = Kept();
        std::lock_guard lock(blocks.mutex);
        if (blocks.free == nullptr) {
            MakeSlab(blocks);
        }
        Free* const block = blocks.free;
        blocks.free = block->next;
        return reinterpret_cast<T*>(block);
    }

    void deallocate(T* p, size_t n) {
        if (n != 1) {
            HostAllocScope host;
            ::operator delete(p, std::align_val_t(kAlignment));
            return;
        }
        Blocks& blocks = Kept();
        std::lock_guard lock(blocks.mutex);
        Free* const block = new (p) Free{blocks.free};
        blocks.free = block;
    }

    template <class U>
    bool operator==(const GXSnapshotAllocator<U>&) const {
        return true;
    }

    // Blocks of this kind made so far: a measure of how well they are reused.
    static size_t MadeCount() {
        Blocks& blocks = Kept();
        std::lock_guard lock(blocks.mutex);
        return blocks.made;
    }

private:
    // A block while it is free: the next free one.
    struct Free {
        Free* next;
    };
    static constexpr size_t kAlignment = std::max(alignof(T), alignof(Free));
    static constexpr size_t kBlockBytes = (std::max(sizeof(T), sizeof(Free)) + kAlignment - 1) / kAlignment * kAlignment;

    struct Blocks {
        std::mutex mutex;
        Free* free = nullptr;
        size_t made = 0;
    };

    // Never given back: the blocks of a slab stay in use or on the list until the process ends.
    static void MakeSlab(Blocks& blocks) {
        unsigned char* const slab =
            static_cast<unsigned char*>(::operator new(kSlabBlocks * kBlockBytes, std::align_val_t(kAlignment)));
        for (size_t i = kSlabBlocks; i-- > 0;) {
            blocks.free = new (slab + i * kBlockBytes) Free{blocks.free};
        }
        blocks.made += kSlabBlocks;
    }

    // Never destroyed: snapshots held by the device's own state outlive every static.
    static Blocks& Kept() {
        static Blocks* const blocks = [] {
            HostAllocScope host;
            return new Blocks;
        }();
        return *blocks;
    }
};
