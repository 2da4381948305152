#pragma once
#include "Console/gx/GXVertex.h"
#include "Console/gx/GXVertexLayout.h"
#include "Console/os/OSTypes.h"

#include <cstddef>

// One primitive's vertices written where the render thread reads them: room in the device's
// vertex arena for the vertices packed in their layout, taken before they are packed, so that
// each vertex is written once rather than built aside and copied. GL has no quads: a quad's four corners go where its two
// triangles take them, and the two corners the triangles share are repeated at the submit.
class GXPrimitiveRoom {
public:
    // Room for count vertices of primitive (GX_QUADS ... GX_POINTS, the format bits ignored);
    // while the arena is full, the queued draws go to the render thread, whose drawing frees
    // it. Not open when there is nothing to draw: an unknown primitive, too few vertices for
    // one, or more than the arena holds.
    GXPrimitiveRoom(u8 primitive, size_t count, const GXVertexLayout& layout);
    GXPrimitiveRoom(const GXPrimitiveRoom&) = delete;
    GXPrimitiveRoom& operator=(const GXPrimitiveRoom&) = delete;

    // How a primitive's vertices are drawn: GL's mode, and how many places the vertices take
    // once quads are split (count rounded down to whole quads, times one and a half). False for
    // an unknown primitive or too few vertices for one.
    static bool Shape(u8 primitive, size_t count, u32& mode, size_t& drawn, bool& quads);
    // Where vertex i of a primitive goes among its drawn places (>= drawn: nowhere).
    static size_t Place(bool quads, size_t i) { return quads ? i / 4 * 6 + kQuadCornerPlace[i % 4] : i; }
    // Repeats the corners each quad's two triangles share, once its four corners are in place
    // (vertices of stride bytes from first).
    static void CloseQuads(u8* first, size_t drawn, size_t stride);
    // What every vertex starts from, copied rather than built afresh for each: building one
    // per vertex stood out in the race frame's profile.
    static const GXVertex kDefaultVertex;

    bool IsOpen() const { return room != nullptr; }
    // The place of the primitive's vertex i, Stride() bytes of its layout; null for the
    // corners of an unfinished last quad, which draw nothing, and past the count.
    u8* Vertex(size_t i);
    // Hands the draw, with the current state, to the render thread. Once only.
    void Submit();

private:
    // A quad's corners in its two triangles (0 1 2, 0 2 3): the places of corners 0 1 2 3.
    static constexpr size_t kQuadCornerPlace[4] = {0, 1, 2, 5};

    bool quads = false;
    u32 mode = 0;
    size_t given = 0;
    size_t drawn = 0;
    u64 end = 0;
    GXVertexLayout layout;
    u8* room = nullptr;
};
