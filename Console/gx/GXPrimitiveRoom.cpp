#include "Console/gx/GXPrimitiveRoom.h"

#include "Console/gx/GXDevice.h"
#include "Console/gx/GXDrawCommand.h"
#include "Console/gx/GXTexState.h"
#include "Console/os/HostAllocScope.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <algorithm>
#include <thread>

namespace {

// A quad's corners in its two triangles (0 1 2, 0 2 3): the places of corners 0 1 2 3.
constexpr size_t kQuadCornerPlace[4] = {0, 1, 2, 5};

// What every vertex starts from, copied rather than built afresh for each: building one per
// vertex stood out in the race frame's profile.
const GXVertex kDefaultVertex;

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

// Makes the command of the vertices in the arena from the current state.
void SubmitCommand(u32 mode, std::span<const GXVertex> vertices, u64 end) {
    GXDevice& device = GXDevice::Get();
    GXState& state = device.State();
    HostAllocScope host;
    // Filled in place: a command is large, and a recycled one needs no construction.
    GXDrawCommand& command = *device.DrawCommands().Take();
    command.mode = mode;
    command.vertices = vertices;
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

}  // namespace

GXPrimitiveRoom::GXPrimitiveRoom(u8 primitive, size_t count) {
    size_t minimum = 0;
    if (!Mode(primitive, mode, minimum) || count < minimum) {
        return;
    }
    quads = (primitive & 0xF8) == GX_QUADS;
    given = count;
    drawn = quads ? count / 4 * 6 : count;
    room = ReserveVertices(GXDevice::Get(), drawn, end);
}

GXVertex* GXPrimitiveRoom::Vertex(size_t i) {
    if (room == nullptr || i >= given) {
        return nullptr;
    }
    const size_t place = quads ? i / 4 * 6 + kQuadCornerPlace[i % 4] : i;
    if (place >= drawn) {
        return nullptr;
    }
    GXVertex* const vertex = room + place;
    *vertex = kDefaultVertex;
    return vertex;
}

void GXPrimitiveRoom::Submit() {
    if (room == nullptr) {
        return;
    }
    if (quads) {
        for (size_t q = 0; q < drawn; q += 6) {
            room[q + 3] = room[q];
            room[q + 4] = room[q + 2];
        }
    }
    SubmitCommand(mode, std::span<const GXVertex>(room, drawn), end);
    room = nullptr;
}
