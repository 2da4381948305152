#include "Console/gx/GXDrawCommandPool.h"

#include "Console/os/HostAllocScope.h"

GXDrawCommandPool::~GXDrawCommandPool() {
    HostAllocScope host;
    for (GXDrawCommand* command : free) {
        delete command;
    }
    for (GXDrawCommand* command : taken) {
        delete command;
    }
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
    return new GXDrawCommand;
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
    command->textureMask = 0;
    for (GXTexMapState& texture : command->textures) {
        texture.palette.reset();
    }
    std::lock_guard lock(mutex);
    free.push_back(command);
}
