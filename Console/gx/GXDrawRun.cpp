/*
 * Gathers consecutive triangle-list draws into a run sent to GL as one draw call. Decide checks
 * the next command against the open run's primitive mode, per-draw vertex count, layout, texture
 * mask and raster settings, and against any state it brings. Open records those settings from a
 * run's first command and adds its matrices; Add appends each joining draw's matrices.
 */
#include "Console/gx/GXDrawRun.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <algorithm>

s32 GXDrawRun::VertexCount(const GXDrawCommand& command) {
    // Integer division of the packed bytes by the layout's stride: 36 bytes at a stride of 12 give
    // 3 vertices.
    return s32(command.vertices.size() / command.layout.Stride());
}

bool GXDrawRun::Mergeable(const GXDrawCommand& command) {
    const s32 count = VertexCount(command);
    // Only packed triangle lists holding whole triangles qualify; a list carries no packed
    // vertices yet, and strips or fans would connect to the previous draw's vertices.
    return command.list == nullptr && command.mode == GL_TRIANGLES && count > 0 && count % 3 == 0;
}

GXDrawRun::Decision GXDrawRun::Decide(const GXDrawCommand& next, bool ringContinues) const {
    // Its own state blocks or textures would change what the run's first draw set up; a matrix
    // slot other than the current one changes nothing drawn.
    const bool bringsState = next.blocks.Any() || next.texturesCarried != 0;
    const bool joins = IsOpen() && !Full() && ringContinues && !bringsState && Mergeable(next) && next.mode == mode &&
                       VertexCount(next) == perDraw && next.layout == layout && next.textureMask == textureMask &&
                       GXRasterSettings::Of(next) == raster;
    return joins ? Decision::Join : Decision::Flush;
}

void GXDrawRun::Open(const GXDrawCommand& command, s32 firstVertex, const float* position, const float* normal) {
    // The count is reset before Add, so the opening draw's matrices land in slot 0.
    draws = 0;
    mode = command.mode;
    first = firstVertex;
    perDraw = VertexCount(command);
    layout = command.layout;
    raster = GXRasterSettings::Of(command);
    textureMask = command.textureMask;
    Add(position, normal);
}

void GXDrawRun::Add(const float* position, const float* normal) {
    // Each draw takes 12 position floats (3×4) and 9 normal floats (3×3): the third draw, draws =
    // 2, fills pos[24..35] and nrm[18..26].
    std::copy(position, position + 12, pos + draws * 12);
    std::copy(normal, normal + 9, nrm + draws * 9);
    ++draws;
}
