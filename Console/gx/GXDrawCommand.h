#pragma once
#include "Console/gx/GXDrawState.h"
#include "Console/gx/GXState.h"
#include "Console/gx/GXTexMapState.h"
#include "Console/gx/GXVertex.h"

#include <memory>
#include <span>

// One draw as the render thread receives it: the vertices of one primitive in the device's
// vertex arena, quads already split into triangles, and the state to draw them with. The state snapshot and the matrices
// come only when they differ from the ones the last command carrying them brought (null
// draw, hasMatrices false): the render thread keeps those.
struct GXDrawCommand {
    // GL's primitive mode (GL_TRIANGLES, GL_TRIANGLE_STRIP ...).
    u32 mode = 0;
    std::span<const GXVertex> vertices;
    // The arena position that releases the vertices' room once they are drawn.
    u64 vertexEnd = 0;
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
// thread, its vertices copied into the device's vertex arena (waiting, when the arena is full,
// for the render thread to draw what fills it). Vertices of an unknown primitive, or too few
// for one, draw nothing. The caller's buffer stays its own, for the next primitive.
void GXSubmitDraw(u8 primitive, std::span<const GXVertex> vertices);
