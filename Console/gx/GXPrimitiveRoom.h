#pragma once
#include "Console/gx/GXVertex.h"
#include "Console/os/OSTypes.h"

#include <cstddef>

// One primitive's vertices written where the render thread reads them: room in the device's
// vertex arena, taken before the vertices are decoded, so that each vertex is written once
// rather than built aside and copied. GL has no quads: a quad's four corners go where its two
// triangles take them, and the two corners the triangles share are repeated at the submit.
class GXPrimitiveRoom {
public:
    // Room for count vertices of primitive (GX_QUADS ... GX_POINTS, the format bits ignored);
    // while the arena is full, the queued draws go to the render thread, whose drawing frees
    // it. Not open when there is nothing to draw: an unknown primitive, too few vertices for
    // one, or more than the arena holds.
    GXPrimitiveRoom(u8 primitive, size_t count);
    GXPrimitiveRoom(const GXPrimitiveRoom&) = delete;
    GXPrimitiveRoom& operator=(const GXPrimitiveRoom&) = delete;

    bool IsOpen() const { return room != nullptr; }
    // The place of the primitive's vertex i, at the defaults a vertex starts from; null for
    // the corners of an unfinished last quad, which draw nothing, and past the count.
    GXVertex* Vertex(size_t i);
    // Hands the draw, with the current state, to the render thread. Once only.
    void Submit();

private:
    bool quads = false;
    u32 mode = 0;
    size_t given = 0;
    size_t drawn = 0;
    u64 end = 0;
    GXVertex* room = nullptr;
};
