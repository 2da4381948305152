#pragma once
#include "Console/gx/GXVertexLayout.h"
#include "Console/os/OSTypes.h"

#include <vector>

class GLStateShadow;

// GL vertex arrays of packed vertices, one per buffer and layout, made at their first use and
// kept: a game draws with a handful of layouts, and switching arrays is one bind where pointing
// every attribute again would be a dozen calls a draw. Render thread only.
class GXVertexArrays {
public:
    GXVertexArrays() = default;
    GXVertexArrays(const GXVertexArrays&) = delete;
    GXVertexArrays& operator=(const GXVertexArrays&) = delete;

    // The vertex array reading layout's vertices from buffer, made now (through gl's bindings)
    // when there is none yet.
    u32 Find(GLStateShadow& gl, u32 buffer, const GXVertexLayout& layout);
    // Releases the vertex arrays; the context must still be current.
    void Destroy();

    // Gives the attributes a layout leaves out the values GXVertex gives them (normal (0, 0, 1),
    // white colours, coordinates (0, 0)): GL reads a disabled attribute from these constants,
    // which belong to the context rather than to a vertex array, so once per context suffices
    // while nothing else changes them.
    static void SetAbsentDefaults();

private:
    struct Made {
        u32 buffer;
        u32 attributes;
        u32 vertexArray;
    };
    static void Point(const GXVertexLayout& layout);

    std::vector<Made> made;
};
