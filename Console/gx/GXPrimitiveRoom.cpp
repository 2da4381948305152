/*
 * Takes a GX primitive from its announced vertex count to a draw command. Shape maps it to a GL
 * mode and the number of vertices drawn, and the constructor reserves that many vertices in the
 * device's vertex arena. Vertex gives each vertex its place there, and Submit completes quads and
 * fills a pooled command from the current state before handing it to the device. GXSubmitList
 * builds the same kind of command for a display list. It also adds the vertex arrays and
 * description, but only when the state says they need sending.
 */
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
    // Quads are drawn as GL triangles: each quad takes six vertices, two triangles.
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

u8* ReserveVertices(GXDevice& device, size_t count, size_t stride, u64& end) {
    // A count of zero or more than the arena holds reserves nothing. With null room the
    // primitive's vertices go nowhere and Submit draws nothing.
    if (count == 0 || count > GXVertexArena::kVertices) {
        return nullptr;
    }
    GXVertexArena& arena = device.VertexArena();
    u8* room = arena.TryReserve(count * stride, end);
    // While the arena is full, each pass flushes the device's thread and yields before retrying.
    // If the thread is not running, the loop ends and null is returned.
    while (room == nullptr && device.Thread().IsRunning()) {
        device.Thread().Flush();
        std::this_thread::yield();
        room = arena.TryReserve(count * stride, end);
    }
    return room;
}

// Fills what every draw carries from the current state: the changed state blocks, matrices,
// raster state and the textures the active stages sample.
void FillState(GXState& state, GXDrawCommand& command) {
    state.BlocksToSend(command.blocks);
    command.matrixSlots = state.MatricesToSend();
    command.matrices.CopySlots(state.Matrices(), command.matrixSlots);
    std::copy(state.viewport, state.viewport + 6, command.viewport);
    command.scissor = state.scissor;
    command.zEnable = state.zEnable;
    command.zUpdate = state.zUpdate;
    command.zFunc = state.zFunc;
    command.colorUpdate = state.colorUpdate;
    command.alphaUpdate = state.alphaUpdate;
    command.hasDstAlpha = state.pixelFormat == GX_PF_RGBA6_Z24;
    const GXDrawState& draw = state.Draw();
    // The stage count is clamped to at least one, so stage 0's texture map is considered even when
    // zero stages are set.
    const u32 stages = std::clamp<u32>(draw.tev.numTevStages, 1, GX_MAX_TEVSTAGE);
    for (u32 s = 0; s < stages; ++s) {
        const u32 map = draw.tev.stages[s].texMap;
        // textureMask makes each map be looked at once per command. A map number at or past
        // GX_MAX_TEXMAP is skipped.
        if (map < GX_MAX_TEXMAP && (command.textureMask & (1u << map)) == 0) {
            command.textureMask |= 1u << map;
            // textureMask names every map the stages sample. texturesCarried names only those
            // whose texture ToSend filled into the command.
            if (GXTexState::Get().ToSend(map, command.textures[map])) {
                command.texturesCarried |= 1u << map;
            }
        }
    }
}

// Makes the command of the vertices in the arena from the current state.
void SubmitCommand(u32 mode, std::span<const u8> vertices, const GXVertexLayout& layout, u64 end) {
    GXDevice& device = GXDevice::Get();
    HostAllocScope host;
    // Filled in place: a command is large, and a recycled one needs no construction.
    GXDrawCommand& command = *device.DrawCommands().Take();
    command.mode = mode;
    command.vertices = vertices;
    command.layout = layout;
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
    // Quads draw whole quads only: 10 vertices give 2 quads, 12 drawn vertices, and the last 2 are
    // dropped. Three quad vertices give 0 drawn, and Shape fails.
    drawn = quads ? count / 4 * 6 : count;
    return drawn > 0;
}

void GXPrimitiveRoom::CloseQuads(u8* first, size_t drawn, size_t stride) {
    // In each group of six, slots 3 and 4 get copies of slots 0 and 2, so the second triangle
    // reuses the quad's first and third corners.
    for (size_t q = 0; q + 6 <= drawn; q += 6) {
        u8* const quad = first + q * stride;
        std::memcpy(quad + 3 * stride, quad, stride);
        std::memcpy(quad + 4 * stride, quad + 2 * stride, stride);
    }
}

GXPrimitiveRoom::GXPrimitiveRoom(u8 primitive, size_t count, const GXVertexLayout& vertexLayout)
    : layout(vertexLayout) {
    if (!Shape(primitive, count, mode, drawn, quads)) {
        // An unknown primitive or too few vertices returns before anything is reserved.
        return;
    }
    given = count;
    room = ReserveVertices(GXDevice::Get(), drawn, layout.Stride(), end);
}

u8* GXPrimitiveRoom::Vertex(size_t i) {
    if (room == nullptr || i >= given) {
        return nullptr;
    }
    const size_t place = Place(quads, i);
    // A vertex whose place falls past the drawn ones, such as a corner of a trailing unfinished
    // quad, gets null.
    if (place >= drawn) {
        return nullptr;
    }
    return room + place * layout.Stride();
}

void GXPrimitiveRoom::Submit() {
    if (room == nullptr) {
        return;
    }
    if (quads) {
        CloseQuads(room, drawn, layout.Stride());
    }
    SubmitCommand(mode, std::span<const u8>(room, drawn * layout.Stride()), layout, end);
    // Clearing room makes a second Submit do nothing.
    room = nullptr;
}

void GXSubmitList(const u8* list, u32 bytes) {
    GXDevice& device = GXDevice::Get();
    GXState& state = device.State();
    HostAllocScope host;
    GXDrawCommand& command = *device.DrawCommands().Take();
    // Only the list's address and size go into the command, not its bytes.
    command.list = list;
    command.listBytes = bytes;
    const GXDrawState& draw = state.Draw();
    command.hasArrays = state.ArraysToSend();
    // hasArrays tells the command's reader whether arrays holds anything. They are copied only
    // when the state reports them as needing to be sent, and the description below follows the
    // same rule.
    if (command.hasArrays) {
        std::copy(draw.arrays, draw.arrays + GXDrawState::kAttrCount, command.arrays);
    }
    command.hasDescription = state.DescriptionToSend();
    if (command.hasDescription) {
        std::copy(draw.vtxDesc, draw.vtxDesc + GXDrawState::kAttrCount, command.vtxDesc);
        std::memcpy(command.vtxFormat, draw.vtxFormat, sizeof command.vtxFormat);
    }
    // The rest of the state fills in as for an immediate primitive.
    FillState(state, command);
    device.Draw(&command);
}
