#pragma once
#include "Console/os/HostAllocScope.h"

#include <cstddef>
#include <mutex>
#include <new>
#include <vector>

// The allocator of the state snapshots the draws share: a new snapshot comes with nearly every
// change of material, hundreds a frame, and the render thread lets go of each once a newer one
// has come. Single blocks go back to a list and are handed out again, so a steady frame
// allocates none; they come from the host, as everything the render thread touches.
template <class T>
class GXSnapshotAllocator {
public:
    using value_type = T;

    // Blocks kept for reuse at most; more go back to the host.
    static constexpr size_t kKeptBlocks = 512;

    GXSnapshotAllocator() = default;
    template <class U>
    GXSnapshotAllocator(const GXSnapshotAllocator<U>&) {}  // NOLINT: rebinding, as allocators do

    T* allocate(size_t n) {
        if (n == 1) {
            Blocks& blocks = Kept();
            std::lock_guard lock(blocks.mutex);
            if (!blocks.free.empty()) {
                void* const block = blocks.free.back();
                blocks.free.pop_back();
                return static_cast<T*>(block);
            }
        }
        HostAllocScope host;
        return static_cast<T*>(::operator new(n * sizeof(T), std::align_val_t(alignof(T))));
    }

    void deallocate(T* p, size_t n) {
        if (n == 1) {
            Blocks& blocks = Kept();
            HostAllocScope host;
            std::lock_guard lock(blocks.mutex);
            if (blocks.free.size() < kKeptBlocks) {
                if (blocks.free.capacity() == 0) {
                    blocks.free.reserve(kKeptBlocks);
                }
                blocks.free.push_back(p);
                return;
            }
        }
        HostAllocScope host;
        ::operator delete(p, std::align_val_t(alignof(T)));
    }

    template <class U>
    bool operator==(const GXSnapshotAllocator<U>&) const {
        return true;
    }

private:
    struct Blocks {
        std::mutex mutex;
        std::vector<void*> free;
    };
    // Never destroyed: snapshots held by the device's own state outlive every static.
    static Blocks& Kept() {
        static Blocks* const blocks = [] {
            HostAllocScope host;
            return new Blocks;
        }();
        return *blocks;
    }
};
