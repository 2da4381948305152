#pragma once
#include "Console/gx/GXVertex.h"
#include "Console/os/OSTypes.h"

// The packed form of a draw's vertices: only the attributes its vertex description has, one
// after the other (position, normal, colours, texture coordinates), so that GL moves and reads
// no bytes a draw does not use. Every colour the decoders produce is a byte per channel over
// 255, so colours pack exactly into 4 normalized unsigned bytes; positions, normals and
// coordinates stay floats. Attributes a layout leaves out are drawn from the constant values
// GXVertex gives them (see GXVertexArrays).
class GXVertexLayout {
public:
    // The attribute bits; texture coordinate i is kTexCoord0 << i. The position is always held.
    static constexpr u32 kNormal = 1u << 0;
    static constexpr u32 kColor0 = 1u << 1;
    static constexpr u32 kTexCoord0 = 1u << 3;
    static constexpr u32 kAll = (kTexCoord0 << 8) - 1;
    // Vertex attributes GL reads: 0 position, 1 normal, 2-3 colours, 4-11 texture coordinates.
    static constexpr u32 kGLAttributes = 12;
    // Bytes of the widest vertex: every attribute held.
    static constexpr u32 kMaxStride = 2 * 3 * sizeof(float) + 2 * 4 + 8 * 2 * sizeof(float);

    // Position only.
    GXVertexLayout() : GXVertexLayout(0) {}
    explicit GXVertexLayout(u32 attributes);
    // The attributes a vertex description (GX_NONE for absent, per GX_VA_ attribute) holds.
    static GXVertexLayout FromDescription(const u32* vtxDesc);

    u32 Attributes() const { return attributes; }
    u32 Stride() const { return stride; }
    bool Holds(u32 glAttribute) const;
    // Byte offset of a held GL attribute within a vertex.
    u32 Offset(u32 glAttribute) const { return offsets[glAttribute]; }
    // Writes vertex's held attributes into Stride() bytes at out.
    void Pack(const GXVertex& vertex, u8* out) const;
    // Writes one held GL attribute of vertex into its place in the Stride() bytes at out.
    void PackAttribute(u32 glAttribute, const GXVertex& vertex, u8* out) const;
    // The GL attribute a GX vertex attribute (GX_VA_POS ... GX_VA_TEX7) feeds; kGLAttributes
    // for the others.
    static u32 GLAttributeOf(u32 gxAttribute);

    bool operator==(const GXVertexLayout& other) const { return attributes == other.attributes; }

private:
    u32 attributes = 0;
    u32 stride = 0;
    u32 offsets[kGLAttributes] = {};
};
