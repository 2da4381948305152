#pragma once
#include "Console/gx/GXDrawState.h"
#include "Console/gx/GXState.h"
#include "Console/gx/GXTexMapState.h"
#include "Console/gx/GXVertex.h"

#include <memory>
#include <vector>

// One draw as the render thread receives it: the vertices of one primitive, quads already
// split into triangles, and the state to draw them with. The state snapshot and the matrices
// come only when they differ from the ones the last command carrying them brought (null
// draw, hasMatrices false): the render thread keeps those.
struct GXDrawCommand {
    // GL's primitive mode (GL_TRIANGLES, GL_TRIANGLE_STRIP ...).
    u32 mode = 0;
    std::vector<GXVertex> vertices;
    std::shared_ptr<const GXDrawState> draw;
    GXDrawState::PosMatrices matrices;
    bool hasMatrices = false;
    float viewport[6] = {};
    GXState::Rect scissor;
    bool zEnable = true;
    bool zUpdate = true;
    u32 zFunc = GX_LEQUAL;
    bool colorUpdate = true;
    bool alphaUpdate = true;
    // Only an EFB format with alpha (RGBA6_Z24) gives blending a destination alpha; the
    // others store none, so it reads as 1.0.
    bool hasDstAlpha = false;
    // The texture maps the active stages sample (bit i: map i), as they were at the draw.
    u32 textureMask = 0;
    GXTexMapState textures[GX_MAX_TEXMAP];
};

// Makes the command of a primitive from the current state and hands it to the render
// thread. Vertices of an unknown primitive, or too few for one, draw nothing. The command
// takes the vertices and leaves the caller an empty buffer in their place, the storage of an
// earlier command when there is one: decoding the next primitive then allocates nothing.
void GXSubmitDraw(u8 primitive, std::vector<GXVertex>& vertices);
