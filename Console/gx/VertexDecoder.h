#pragma once
#include "Console/gx/GXDrawState.h"
#include "Console/gx/GXVertex.h"

// Reads vertices laid out by a vertex description and format: direct values or indices
// into the arrays, all big-endian as the console's memory holds them (see GXDraw.h).
class VertexDecoder {
public:
    VertexDecoder(const GXDrawState& state, u32 format);

    // Bytes one vertex takes in a display list; 0 when the description enables nothing.
    u32 VertexBytes() const { return vertexBytes; }
    // Reads one vertex of VertexBytes() bytes at data.
    void ReadVertex(const u8* data, GXVertex& vertex) const;
    // Fetches attribute attr's element index from its array.
    void Fetch(u32 attr, u32 index, GXVertex& vertex) const;
    // Decodes one directly given big-endian value of attr.
    void Decode(u32 attr, const u8* data, GXVertex& vertex) const;
    // Bytes of one directly given value of attr.
    u32 DirectBytes(u32 attr) const;

private:
    // One attribute a vertex holds, in the order the list gives them: what the description
    // leaves out is skipped once here rather than at every vertex.
    struct Step {
        u32 attr;
        u32 type;
        u32 bytes;
    };

    const GXDrawState& state;
    u32 format;
    u32 vertexBytes = 0;
    Step steps[GXDrawState::kAttrCount] = {};
    u32 stepCount = 0;
};
