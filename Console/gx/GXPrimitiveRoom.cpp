#include "Console/gx/GXPrimitiveRoom.h"

#include "Console/gx/GXDevice.h"
#include "Console/gx/GXDrawCommand.h"
#include "Console/gx/GXTexState.h"
#include "Console/os/HostAllocScope.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <algorithm>
#include <cstring>
#include <thread>

namespace {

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

// Fills what every draw carries from the current state: the changed state blocks, matrices,
// raster state and the textures the active stages sample.
void FillState(GXState& state, GXDrawCommand& command) {
    state.BlocksToSend(command.blocks);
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
    const u32 stages = std::clamp<u32>(draw.tev.numTevStages, 1, GX_MAX_TEVSTAGE);
    for (u32 s = 0; s < stages; ++s) {
        const u32 map = draw.tev.stages[s].texMap;
        if (map < GX_MAX_TEXMAP && (command.textureMask & (1u << map)) == 0) {
            command.textureMask |= 1u << map;
            command.textures[map] = GXTexState::Get().Capture(map);
        }
    }
}

// Makes the command of the vertices in the arena from the current state.
void SubmitCommand(u32 mode, std::span<const GXVertex> vertices, u64 end) {
    GXDevice& device = GXDevice::Get();
    HostAllocScope host;
    // Filled in place: a command is large, and a recycled one needs no construction.
    GXDrawCommand& command = *device.DrawCommands().Take();
    command.mode = mode;
    command.vertices = vertices;
    command.vertexEnd = end;
    FillState(device.State(), command);
    device.Draw(&command);
}

}  // namespace

const GXVertex GXPrimitiveRoom::kDefaultVertex;

bool GXPrimitiveRoom::Shape(u8 primitive, size_t count, u32& mode, size_t& drawn, bool& quads) {
    size_t minimum = 0;
    if (!Mode(primitive, mode, minimum) || count < minimum) {
        return false;
    }
    quads = (primitive & 0xF8) == GX_QUADS;
    drawn = quads ? count / 4 * 6 : count;
    return drawn > 0;
}

void GXPrimitiveRoom::CloseQuads(GXVertex* first, size_t drawn) {
    for (size_t q = 0; q + 6 <= drawn; q += 6) {
        first[q + 3] = first[q];
        first[q + 4] = first[q + 2];
    }
}

GXPrimitiveRoom::GXPrimitiveRoom(u8 primitive, size_t count) {
    if (!Shape(primitive, count, mode, drawn, quads)) {
        return;
    }
    given = count;
    room = ReserveVertices(GXDevice::Get(), drawn, end);
}

GXVertex* GXPrimitiveRoom::Vertex(size_t i) {
    if (room == nullptr || i >= given) {
        return nullptr;
    }
    const size_t place = Place(quads, i);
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
        CloseQuads(room, drawn);
    }
    SubmitCommand(mode, std::span<const GXVertex>(room, drawn), end);
    room = nullptr;
}

void GXSubmitList(const u8* list, u32 bytes) {
    GXDevice& device = GXDevice::Get();
    GXState& state = device.State();
    HostAllocScope host;
    GXDrawCommand& command = *device.DrawCommands().Take();
    command.list = list;
    command.listBytes = bytes;
    const GXDrawState& draw = state.Draw();
    command.hasArrays = state.ArraysToSend();
    if (command.hasArrays) {
        std::copy(draw.arrays, draw.arrays + GXDrawState::kAttrCount, command.arrays);
    }
    command.hasDescription = state.DescriptionToSend();
    if (command.hasDescription) {
        std::copy(draw.vtxDesc, draw.vtxDesc + GXDrawState::kAttrCount, command.vtxDesc);
        std::memcpy(command.vtxFormat, draw.vtxFormat, sizeof command.vtxFormat);
    }
    FillState(state, command);
    device.Draw(&command);
}
