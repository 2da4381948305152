#include "Console/gx/DCache.h"

#include "Console/gx/GXDevice.h"
#include "Console/gx/TextureCache.h"
#include "Console/os/HostAllocScope.h"

#include <vector>

namespace {

std::vector<DCache::Listener>& Listeners() {
    HostAllocScope host;
    static std::vector<DCache::Listener> listeners;
    return listeners;
}

}  // namespace

void DCache::AddListener(Listener listener) {
    HostAllocScope host;
    Listeners().push_back(std::move(listener));
}

// Before the device runs nothing has been copied to the GPU, so there is nothing to tell.
void DCache::MarkChanged(const void* address, u32 bytes) {
    RenderThread& thread = GXDevice::Get().Thread();
    if (address == nullptr || bytes == 0 || !thread.IsRunning()) {
        return;
    }
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(address);
    const std::uintptr_t end = bytes > UINTPTR_MAX - begin ? UINTPTR_MAX : begin + bytes;
    thread.Enqueue([begin, end] {
        TextureCache::Get().MarkChanged(begin, end);
        GXDevice::Get().MarkMemoryChanged(begin, end);
        for (const DCache::Listener& listener : Listeners()) {
            listener(begin, end);
        }
    });
}

void DCFlushRange(void* address, u32 bytes) {
    DCache::MarkChanged(address, bytes);
}

void DCFlushRangeNoSync(void* address, u32 bytes) {
    DCache::MarkChanged(address, bytes);
}

void DCInvalidateRange(void*, u32) {}

void DCStoreRange(void* address, u32 bytes) {
    DCache::MarkChanged(address, bytes);
}
