/*
 * Builds packed vertex layouts from attribute bits. The constructor lays the held GL attributes
 * out in order and sums their sizes into the stride, and FromDescription derives the bits from a
 * vertex description. Pack and PackAttribute write a GXVertex into that packing, with colours
 * narrowed to bytes.
 */
#include "Console/gx/GXVertexLayout.h"

#include "Console/gx/GXDrawState.h"

#include <algorithm>
#include <cstring>

namespace {

// Bytes of GL attribute i when held.
u32 AttributeBytes(u32 glAttribute) {
    if (glAttribute <= 1) {
        return 3 * sizeof(float);
    }
    return glAttribute <= 3 ? 4 : 2 * sizeof(float);
}

u8 ColorByte(float channel) {
    // Rounds to the nearest byte: 0.5 becomes 128, and values outside 0 to 1 are clamped first.
    return u8(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

GXVertexLayout::GXVertexLayout(u32 held) : attributes(held & kAll) {
    for (u32 i = 0; i < kGLAttributes; ++i) {
        if (Holds(i)) {
            // Example: with normal and colour 0 held, the position is at 0, the normal at 12 and
            // colour 0 at 24, giving a stride of 28.
            offsets[i] = stride;
            stride += AttributeBytes(i);
        }
    }
}

GXVertexLayout GXVertexLayout::FromDescription(const u32* vtxDesc) {
    u32 held = 0;
    for (u32 attr = GX_VA_NRM; attr <= GX_VA_TEX7; ++attr) {
        if (vtxDesc[attr] != GX_NONE) {
            // Bit 0 is GX_VA_NRM, so the bits follow GL attributes 1 to 11. The position is always
            // held and has no bit.
            held |= 1u << (attr - GX_VA_NRM);
        }
    }
    return GXVertexLayout(held);
}

bool GXVertexLayout::Holds(u32 glAttribute) const {
    return glAttribute == 0 || (glAttribute < kGLAttributes && (attributes & (1u << (glAttribute - 1))) != 0);
}

void GXVertexLayout::Pack(const GXVertex& vertex, u8* out) const {
    std::memcpy(out, vertex.position, sizeof vertex.position);
    if (attributes == 0) {
        return;
    }
    if (attributes & kNormal) {
        std::memcpy(out + offsets[1], vertex.normal, sizeof vertex.normal);
    }
    for (u32 c = 0; c < 2; ++c) {
        if (attributes & (kColor0 << c)) {
            u8* const to = out + offsets[2 + c];
            for (u32 i = 0; i < 4; ++i) {
                to[i] = ColorByte(vertex.color[c][i]);
            }
        }
    }
    // Shifts the texture coordinate bits down to bit 0; the loop stops once no higher coordinate
    // is held.
    const u32 texCoords = attributes / kTexCoord0;
    for (u32 t = 0; t < 8 && (texCoords >> t) != 0; ++t) {
        if (texCoords & (1u << t)) {
            std::memcpy(out + offsets[4 + t], vertex.texCoord[t], sizeof vertex.texCoord[t]);
        }
    }
}

void GXVertexLayout::PackAttribute(u32 glAttribute, const GXVertex& vertex, u8* out) const {
    if (!Holds(glAttribute)) {
        return;
    }
    u8* const to = out + offsets[glAttribute];
    if (glAttribute == 0) {
        std::memcpy(to, vertex.position, sizeof vertex.position);
    } else if (glAttribute == 1) {
        std::memcpy(to, vertex.normal, sizeof vertex.normal);
    } else if (glAttribute <= 3) {
        for (u32 i = 0; i < 4; ++i) {
            to[i] = ColorByte(vertex.color[glAttribute - 2][i]);
        }
    } else {
        std::memcpy(to, vertex.texCoord[glAttribute - 4], sizeof vertex.texCoord[0]);
    }
}

u32 GXVertexLayout::GLAttributeOf(u32 gxAttribute) {
    // The GL number is the GX attribute's distance from GX_VA_POS.
    return gxAttribute >= GX_VA_POS && gxAttribute <= GX_VA_TEX7 ? gxAttribute - GX_VA_POS : kGLAttributes;
}
