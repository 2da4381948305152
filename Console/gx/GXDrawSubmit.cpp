#include "Console/gx/GXDevice.h"
#include "Console/gx/GXDrawCommand.h"
#include "Console/gx/GXTexState.h"
#include "Console/os/HostAllocScope.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <algorithm>
#include <thread>

namespace {

// GL has no quads: each becomes two triangles with the same winding.
size_t TriangleVertices(u8 primitive, size_t count) {
    return (primitive & 0xF8) == GX_QUADS ? count / 4 * 6 : count;
}

void CopyVertices(u8 primitive, std::span<const GXVertex> vertices, GXVertex* out) {
    if ((primitive & 0xF8) != GX_QUADS) {
        std::copy(vertices.begin(), vertices.end(), out);
        return;
    }
    for (size_t q = 0; q + 3 < vertices.size(); q += 4) {
        for (size_t corner : {0, 1, 2, 0, 2, 3}) {
            *out++ = vertices[q + corner];
        }
    }
}

// Room for the primitive's vertices; while the arena is full, the queued draws go to the render
// thread, whose drawing frees it. Null only for none, or more than the arena holds.
GXVertex* ReserveVertices(GXDevice& device, size_t count, u64& end) {
    if (count == 0 || count > GXVertexArena::kVertices) {
        return nullptr;
    }
    GXVertexArena& arena = device.VertexArena();
    GXVertex* room = arena.TryReserve(count, end);
    while (room == nullptr && device.Thread().IsRunning()) {
        device.Thread().Flush();
        std::this_thread::yield();
        room = arena.TryReserve(count, end);
    }
    return room;
}

bool Mode(u8 primitive, u32& mode, size_t& minimum) {
    switch (primitive & 0xF8) {
    case GX_QUADS:
    case GX_TRIANGLES:
        mode = GL_TRIANGLES;
        minimum = 3;
        return true;
    case GX_TRIANGLESTRIP:
        mode = GL_TRIANGLE_STRIP;
        minimum = 3;
        return true;
    case GX_TRIANGLEFAN:
        mode = GL_TRIANGLE_FAN;
        minimum = 3;
        return true;
    case GX_LINES:
        mode = GL_LINES;
        minimum = 2;
        return true;
    case GX_LINESTRIP:
        mode = GL_LINE_STRIP;
        minimum = 2;
        return true;
    case GX_POINTS:
        mode = GL_POINTS;
        minimum = 1;
        return true;
    default:
        return false;
    }
}

}  // namespace

void GXSubmitDraw(u8 primitive, std::span<const GXVertex> vertices) {
    u32 mode = 0;
    size_t minimum = 0;
    if (!Mode(primitive, mode, minimum) || vertices.size() < minimum) {
        return;
    }
    GXDevice& device = GXDevice::Get();
    GXState& state = device.State();
    const size_t count = TriangleVertices(primitive, vertices.size());
    u64 end = 0;
    GXVertex* const room = ReserveVertices(device, count, end);
    if (room == nullptr) {
        return;
    }
    CopyVertices(primitive, vertices, room);
    HostAllocScope host;
    // Filled in place: a command is large, and a recycled one needs no construction.
    GXDrawCommand& command = *device.DrawCommands().Take();
    command.mode = mode;
    command.vertices = std::span<const GXVertex>(room, count);
    command.vertexEnd = end;
    state.SnapshotToSend(command.draw);
    command.hasMatrices = state.MatricesToSend();
    if (command.hasMatrices) {
        command.matrices = state.Matrices();
    }
    std::copy(state.viewport, state.viewport + 6, command.viewport);
    command.scissor = state.scissor;
    command.zEnable = state.zEnable;
    command.zUpdate = state.zUpdate;
    command.zFunc = state.zFunc;
    command.colorUpdate = state.colorUpdate;
    command.alphaUpdate = state.alphaUpdate;
    command.hasDstAlpha = state.pixelFormat == GX_PF_RGBA6_Z24;
    const GXDrawState& draw = state.Draw();
    const u32 stages = std::clamp<u32>(draw.numTevStages, 1, GX_MAX_TEVSTAGE);
    for (u32 s = 0; s < stages; ++s) {
        const u32 map = draw.tev[s].texMap;
        if (map < GX_MAX_TEXMAP && (command.textureMask & (1u << map)) == 0) {
            command.textureMask |= 1u << map;
            command.textures[map] = GXTexState::Get().Capture(map);
        }
    }
    device.Draw(&command);
}

u32 GXGetCompiledProgramCount() {
    GXDevice::Get().Thread().Sync();
    return ShaderCache::CompiledCount();
}

u32 GXGetProgramLookupCount() {
    GXDevice::Get().Thread().Sync();
    return ShaderCache::LookupCount();
}

u32 GXGetStateUniformUploadCount() {
    GXDevice::Get().Thread().Sync();
    return GXRenderer::StateUniformUploads();
}
