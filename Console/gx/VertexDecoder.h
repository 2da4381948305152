#pragma once
#include "Console/gx/GXDrawState.h"
#include "Console/gx/GXVertex.h"

#include <cstdint>

// Reads vertices laid out by a vertex description and format: direct values or indices
// into the arrays, all big-endian as the console's memory holds them (see GXDraw.h).
class VertexDecoder {
public:
    VertexDecoder(const GXDrawState& state, u32 format);

    // Bytes one vertex takes in a display list; 0 when the description enables nothing.
    u32 VertexBytes() const { return vertexBytes; }
    // Reads one vertex of VertexBytes() bytes at data.
    void ReadVertex(const u8* data, GXVertex& vertex) const;
    // Raises ends[attr], for each attribute fetched from an array, to the end of the highest
    // element count vertices of VertexBytes() at data fetch.
    void Reach(const u8* data, u32 count, std::uintptr_t* ends) const;
    // Fetches attribute attr's element index from its array.
    void Fetch(u32 attr, u32 index, GXVertex& vertex) const;
    // Decodes one directly given big-endian value of attr.
    void Decode(u32 attr, const u8* data, GXVertex& vertex) const;
    // Bytes of one directly given value of attr.
    u32 DirectBytes(u32 attr) const;

private:
    struct Layout;
    static void DecodeAs(const Layout& layout, const u8* data, GXVertex& vertex);
    // How one attribute's value is read, worked out once per decoder rather than at every
    // vertex: large meshes make vertex decoding most of a frame's work on the calling thread.
    // Plain values, set wholly by LayoutOf: a decoder is made for every primitive, and its
    // table of steps is left unwritten past the ones it uses.
    struct Layout {
        enum Kind : u8 { Skip, Position, Normal, Color, TexCoord };
        // Reads a value of this layout into the vertex: one made for the common float and
        // byte-colour layouts, the general one for the others.
        using Reader = void (*)(const Layout& layout, const u8* data, GXVertex& vertex);
        Kind kind;
        Reader read;
        // The component type (GX_U8 ... GX_F32), or the colour format.
        u32 type;
        // Components read, and the ones the vertex has (the rest become 0).
        u32 count;
        u32 slots;
        // 1 / 2^frac for integer components.
        float scale;
        // Which colour or texture coordinate.
        u32 index;
    };
    // One attribute a vertex holds, in the order the list gives them: what the description
    // leaves out is skipped once here rather than at every vertex.
    struct Step {
        u32 attr;
        u32 type;
        u32 bytes;
        Layout layout;
        // The array of an indexed attribute (null: none, the vertex keeps its default).
        const u8* base;
        u32 stride;
    };

    Layout LayoutOf(u32 attr) const;
    static Layout::Reader FastReader(const Layout& layout);
    static void ReadNothing(const Layout& layout, const u8* data, GXVertex& vertex);
    static void ReadPositionF32(const Layout& layout, const u8* data, GXVertex& vertex);
    static void ReadNormalF32(const Layout& layout, const u8* data, GXVertex& vertex);
    static void ReadTexCoordF32(const Layout& layout, const u8* data, GXVertex& vertex);
    static void ReadColorRgba8(const Layout& layout, const u8* data, GXVertex& vertex);

    const GXDrawState& state;
    u32 format;
    u32 vertexBytes = 0;
    Step steps[GXDrawState::kAttrCount];
    u32 stepCount = 0;
};
