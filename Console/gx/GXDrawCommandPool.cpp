#include "Console/gx/GXDrawCommandPool.h"

#include "Console/os/HostAllocScope.h"

#include <algorithm>

GXDrawCommandPool::~GXDrawCommandPool() {
    HostAllocScope host;
    blocks.clear();
}

GXDrawCommand* GXDrawCommandPool::Take() {
    HostAllocScope host;
    if (taken.empty()) {
        // All the commands given back since the last time at once: one lock per many draws.
        std::lock_guard lock(mutex);
        taken.swap(free);
    }
    if (!taken.empty()) {
        GXDrawCommand* command = taken.back();
        taken.pop_back();
        return command;
    }
    made.fetch_add(1, std::memory_order_acq_rel);
    return TakeUnused();
}

GXDrawCommand* GXDrawCommandPool::TakeUnused() {
    if (blocks.empty() || usedOfLast == lastBlockSize) {
        lastBlockSize = std::max(kFirstBlock, capacity / 2);
        blocks.push_back(std::make_unique<GXDrawCommand[]>(lastBlockSize));
        capacity += lastBlockSize;
        usedOfLast = 0;
        // Room for every command in both lists, so that giving one back or taking the given
        // ones over never grows them.
        taken.reserve(capacity);
        std::lock_guard lock(mutex);
        free.reserve(capacity);
    }
    return &blocks.back()[usedOfLast++];
}

void GXDrawCommandPool::Give(GXDrawCommand* command) {
    HostAllocScope host;
    command->blocks.Reset();
    command->vertices = {};
    command->layout = GXVertexLayout();
    command->vertexEnd = 0;
    command->list = nullptr;
    command->listBytes = 0;
    command->hasArrays = false;
    command->hasDescription = false;
    // Only the maps a command sampled or carried can hold a palette; the others' memory stays
    // untouched (a command comes back from the render thread, and each line written here is one
    // the caller takes back from its cache).
    for (u32 map = 0; map < GX_MAX_TEXMAP; ++map) {
        if ((command->texturesCarried | command->textureMask) & (1u << map)) {
            command->textures[map].palette.reset();
        }
    }
    command->textureMask = 0;
    command->texturesCarried = 0;
    std::lock_guard lock(mutex);
    free.push_back(command);
}
