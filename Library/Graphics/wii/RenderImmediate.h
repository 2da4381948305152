#pragma once
#include "Console/gx/GXDrawEnum.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/3d/PrimitiveType.h"

// Primitives whose vertices the caller writes one by one straight into the graphics command
// stream, without vertex buffers or batches (2D quads, text, particles, full-screen passes).
// Prepare with Render2d::PrepareImmediateRendering, then Begin, exactly the announced number
// of vertices in the layout's attribute order, End.
class RenderImmediate {
public:
    // The one vertex-format slot all immediate drawing uses.
    static constexpr GXVtxFmt vertexFmt = GX_VTXFMT1;

    static void Init() {}
    static void Exit() {}
    // Declares the layout's attributes, all sent directly; a value that names no layout only
    // clears the description.
    static void SetVertexFormat(Render2d::ImmediateRenderFormat format);
    // The third argument (the callers' primitive count) is not needed.
    static void Begin(PrimitiveType type, unsigned int numVertices, unsigned int);
    // The vertex description was changed behind the device's back: the next vertex unit binds
    // again even when it is the current one.
    static void End();
};
