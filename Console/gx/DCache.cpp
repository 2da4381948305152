/*
 * Turns the console's data-cache calls into tasks on the render thread, queued in order with its
 * draws. A flush marks the range changed in the texture cache, the device and each listener. A
 * texture copy's range reaches the device and listeners only. Invalidation writes the pending
 * texture copies over the range and waits for them. Until the render thread runs, every call
 * returns at once.
 */
#include "Console/gx/DCache.h"

#include "Console/gx/GXDevice.h"
#include "Console/gx/PendingCopies.h"
#include "Console/gx/TextureCache.h"
#include "Console/os/HostAllocScope.h"

#include <vector>

namespace {

std::vector<DCache::Listener>& Listeners() {
    HostAllocScope host;
    // Built on the first call; AddListener's push and the render thread's reads share this one
    // vector.
    static std::vector<DCache::Listener> listeners;
    return listeners;
}

// The end of the bytes from address, held at the end of the address space.
std::uintptr_t EndOf(std::uintptr_t begin, u32 bytes) {
    // The range is clipped, not wrapped: begin UINTPTR_MAX - 10 with 100 bytes ends at
    // UINTPTR_MAX.
    return bytes > UINTPTR_MAX - begin ? UINTPTR_MAX : begin + bytes;
}

// Before the device runs nothing has been copied to the GPU, so there is nothing to tell.
void Tell(const void* address, u32 bytes, bool textures) {
    RenderThread& thread = GXDevice::Get().Thread();
    if (address == nullptr || bytes == 0 || !thread.IsRunning()) {
        return;
    }
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(address);
    const std::uintptr_t end = EndOf(begin, bytes);
    // Captured by value, as the task runs later on the render thread.
    thread.Enqueue([begin, end, textures] {
        if (textures) {
            TextureCache::Get().MarkChanged(begin, end);
        }
        GXDevice::Get().MarkMemoryChanged(begin, end);
        for (const DCache::Listener& listener : Listeners()) {
            listener(begin, end);
        }
    });
}

}  // namespace

void DCache::AddListener(Listener listener) {
    HostAllocScope host;
    Listeners().push_back(std::move(listener));
}

void DCache::MarkChanged(const void* address, u32 bytes) {
    Tell(address, bytes, true);
}

void DCache::MarkCopied(const void* address, u32 bytes) {
    Tell(address, bytes, false);
}

void DCache::WriteCopies(const void* address, u32 bytes) {
    RenderThread& thread = GXDevice::Get().Thread();
    if (address == nullptr || bytes == 0 || !thread.IsRunning()) {
        return;
    }
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(address);
    const std::uintptr_t end = EndOf(begin, bytes);
    thread.Enqueue([begin, end] { TextureCache::Get().WriteCopies(begin, end); });
    // Sync makes the caller wait until the copies' bytes are in memory.
    thread.Sync();
}

void DCFlushRange(void* address, u32 bytes) {
    DCache::MarkChanged(address, bytes);
}

// Ordered by the render queue, like DCFlushRange, so there is nothing more to do.
void DCFlushRangeNoSync(void* address, u32 bytes) {
    DCache::MarkChanged(address, bytes);
}

void DCInvalidateRange(void* address, u32 bytes) {
    // Copies are written only when PendingCopies::Take returns true for the range.
    if (PendingCopies::Take(address, bytes)) {
        DCache::WriteCopies(address, bytes);
    }
}

void DCStoreRange(void* address, u32 bytes) {
    DCache::MarkChanged(address, bytes);
}
