#pragma once
#include "Console/gx/GXDrawBlocks.h"
#include "Console/gx/GXDrawState.h"
#include "Console/gx/GXState.h"
#include "Console/gx/GXTexMapState.h"
#include "Console/gx/GXVertex.h"
#include "Console/gx/GXVertexLayout.h"

#include <memory>
#include <span>

// One draw as the render thread receives it, and the state to draw it with: either the vertices
// of one primitive in the device's vertex arena, packed in the layout of the vertex description
// they were made with, quads already split into triangles, or a
// display list, which the render thread decodes itself (or finds decoded from an earlier call).
// The state blocks, the matrix slots and the vertex description come only when they differ
// from the ones the last command carrying them brought (null blocks, no matrixSlots,
// hasDescription false): the render thread keeps those.
struct GXDrawCommand {
    // GL's primitive mode (GL_TRIANGLES, GL_TRIANGLE_STRIP ...).
    u32 mode = 0;
    // The packed vertices, layout.Stride() bytes each.
    std::span<const u8> vertices;
    GXVertexLayout layout;
    // The arena position that releases the vertices' room once they are drawn (0: none taken).
    u64 vertexEnd = 0;
    // A display list instead of vertices: its bytes, read by the render thread when it
    // reaches the draw, through the arrays and vertex description set at the call.
    const u8* list = nullptr;
    u32 listBytes = 0;
    // The arrays' bases and strides.
    bool hasArrays = false;
    GXDrawState::Array arrays[GXDrawState::kAttrCount];
    // The attribute types and each format's layouts.
    bool hasDescription = false;
    u32 vtxDesc[GXDrawState::kAttrCount] = {};
    GXDrawState::AttrFormat vtxFormat[GX_MAX_VTXFMT][GXDrawState::kAttrCount];
    GXDrawBlocks blocks;
    // Only the slots of matrixSlots (a PosMatrices mask) hold this draw's values; the others
    // are whatever an earlier draw left in this recycled command.
    GXDrawState::PosMatrices matrices;
    u32 matrixSlots = 0;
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
    // The texture maps the active stages sample (bit i: map i).
    u32 textureMask = 0;
    // The maps whose state this command carries (bit i: textures[i] holds map i as it was at the
    // draw): those that changed since the last command that carried them. The render thread
    // keeps the others as they came.
    u32 texturesCarried = 0;
    GXTexMapState textures[GX_MAX_TEXMAP];
};

// Hands a display list to the render thread with the current state and arrays; its bytes and
// the arrays are read there, when the draw's turn comes.
void GXSubmitList(const u8* list, u32 bytes);
