#include "Console/gx/GXDrawCommandPool.h"

#include "Console/os/HostAllocScope.h"

#include <algorithm>
#include <bit>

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
    Clear(*command);
    std::lock_guard lock(mutex);
    free.push_back(command);
}

void GXDrawCommandPool::GiveDrawn(GXDrawCommand* command) {
    HostAllocScope host;
    Clear(*command);
    drawn.push_back(command);
}

void GXDrawCommandPool::GiveBackDrawn() {
    if (drawn.empty()) {
        return;
    }
    HostAllocScope host;
    {
        std::lock_guard lock(mutex);
        free.insert(free.end(), drawn.begin(), drawn.end());
    }
    drawn.clear();
}

void GXDrawCommandPool::Clear(GXDrawCommand& command) {
    command.blocks.Reset();
    command.vertices = {};
    command.layout = GXVertexLayout();
    command.vertexEnd = 0;
    command.list = nullptr;
    command.listBytes = 0;
    command.hasArrays = false;
    command.hasDescription = false;
    // Only the maps a command sampled or carried can hold a palette; the others' memory stays
    // untouched (a command comes back from the render thread, and reaching for each map cost a
    // cache miss a map on every draw).
    for (u32 maps = command.texturesCarried | command.textureMask; maps != 0; maps &= maps - 1) {
        command.textures[std::countr_zero(maps)].palette.reset();
    }
    command.textureMask = 0;
    command.texturesCarried = 0;
}
