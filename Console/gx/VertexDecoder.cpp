#include "Console/gx/VertexDecoder.h"

#include "Console/gx/ChannelWiden.h"
#include "Console/os/ByteOrder.h"

namespace {

u32 ComponentBytes(u32 type) {
    switch (type) {
    case GX_U8:
    case GX_S8:
        return 1;
    case GX_U16:
    case GX_S16:
        return 2;
    default:
        return 4;
    }
}

u32 ColorBytes(u32 type) {
    switch (type) {
    case GX_RGB565:
    case GX_RGBA4:
        return 2;
    case GX_RGB8:
    case GX_RGBA6:
        return 3;
    default:
        return 4;
    }
}

u32 ComponentCount(u32 attr, u32 count) {
    if (attr == GX_VA_POS) {
        return count == GX_POS_XY ? 2 : 3;
    }
    if (attr == GX_VA_NRM) {
        return count == GX_NRM_XYZ ? 3 : 9;
    }
    return count == GX_TEX_S ? 1 : 2;
}

float ReadComponent(const u8* p, u32 type, u32 frac) {
    const float scale = 1.0f / float(1u << (frac & 31));
    switch (type) {
    case GX_U8:
        return float(p[0]) * scale;
    case GX_S8:
        return float(s8(p[0])) * scale;
    case GX_U16:
        return float(ReadBig16(p)) * scale;
    case GX_S16:
        return float(s16(ReadBig16(p))) * scale;
    default:
        return ReadBigF32(p);
    }
}

void ReadColor(const u8* p, u32 type, float* out) {
    u32 r = 255, g = 255, b = 255, a = 255;
    switch (type) {
    case GX_RGB565: {
        const u32 v = ReadBig16(p);
        r = Widen5((v >> 11) & 31);
        g = Widen6((v >> 5) & 63);
        b = Widen5(v & 31);
        break;
    }
    case GX_RGBA4: {
        const u32 v = ReadBig16(p);
        r = Widen4((v >> 12) & 15);
        g = Widen4((v >> 8) & 15);
        b = Widen4((v >> 4) & 15);
        a = Widen4(v & 15);
        break;
    }
    case GX_RGBA6: {
        const u32 v = u32(p[0]) << 16 | u32(p[1]) << 8 | p[2];
        r = Widen6((v >> 18) & 63);
        g = Widen6((v >> 12) & 63);
        b = Widen6((v >> 6) & 63);
        a = Widen6(v & 63);
        break;
    }
    case GX_RGB8:
    case GX_RGBX8:
        r = p[0];
        g = p[1];
        b = p[2];
        break;
    default:
        r = p[0];
        g = p[1];
        b = p[2];
        a = p[3];
        break;
    }
    out[0] = r / 255.0f;
    out[1] = g / 255.0f;
    out[2] = b / 255.0f;
    out[3] = a / 255.0f;
}

}  // namespace

VertexDecoder::VertexDecoder(const GXDrawState& drawState, u32 vertexFormat)
    : state(drawState), format(vertexFormat < GX_MAX_VTXFMT ? vertexFormat : 0) {
    for (u32 attr = 0; attr < GXDrawState::kAttrCount; ++attr) {
        const u32 type = state.vtxDesc[attr];
        u32 bytes = 0;
        switch (type) {
        case GX_DIRECT:
            bytes = DirectBytes(attr);
            break;
        case GX_INDEX8:
            bytes = 1;
            break;
        case GX_INDEX16:
            bytes = 2;
            break;
        default:
            continue;
        }
        steps[stepCount++] = {attr, type, bytes};
        vertexBytes += bytes;
    }
}

u32 VertexDecoder::DirectBytes(u32 attr) const {
    if (attr < GX_VA_POS) {
        return 1;  // matrix indices
    }
    const GXDrawState::AttrFormat& f = state.vtxFormat[format][attr];
    if (attr == GX_VA_CLR0 || attr == GX_VA_CLR1) {
        return ColorBytes(f.type);
    }
    return ComponentCount(attr, f.count) * ComponentBytes(f.type);
}

void VertexDecoder::Decode(u32 attr, const u8* data, GXVertex& vertex) const {
    const GXDrawState::AttrFormat& f = state.vtxFormat[format][attr];
    const u32 step = ComponentBytes(f.type);
    if (attr == GX_VA_POS) {
        const u32 n = ComponentCount(attr, f.count);
        for (u32 i = 0; i < 3; ++i) {
            vertex.position[i] = i < n ? ReadComponent(data + i * step, f.type, f.frac) : 0.0f;
        }
    } else if (attr == GX_VA_NRM) {
        // Normals carry their fixed fractions: 6 bits for bytes, 14 for shorts.
        const u32 frac = (f.type == GX_S8 || f.type == GX_U8) ? 6 : 14;
        for (u32 i = 0; i < 3; ++i) {
            vertex.normal[i] = ReadComponent(data + i * step, f.type, frac);
        }
    } else if (attr == GX_VA_CLR0 || attr == GX_VA_CLR1) {
        ReadColor(data, f.type, vertex.color[attr - GX_VA_CLR0]);
    } else if (attr >= GX_VA_TEX0 && attr <= GX_VA_TEX7) {
        const u32 n = ComponentCount(attr, f.count);
        float* out = vertex.texCoord[attr - GX_VA_TEX0];
        for (u32 i = 0; i < 2; ++i) {
            out[i] = i < n ? ReadComponent(data + i * step, f.type, f.frac) : 0.0f;
        }
    }
}

void VertexDecoder::Fetch(u32 attr, u32 index, GXVertex& vertex) const {
    if (attr >= GXDrawState::kAttrCount || attr < GX_VA_POS) {
        return;
    }
    const GXDrawState::Array& array = state.arrays[attr];
    if (array.base == nullptr) {
        return;
    }
    const u8* element = static_cast<const u8*>(array.base) + size_t(index) * array.stride;
    Decode(attr, element, vertex);
}

void VertexDecoder::ReadVertex(const u8* data, GXVertex& vertex) const {
    for (u32 i = 0; i < stepCount; ++i) {
        const Step& step = steps[i];
        switch (step.type) {
        case GX_DIRECT:
            if (step.attr >= GX_VA_POS) {
                Decode(step.attr, data, vertex);
            }
            break;
        case GX_INDEX8:
            Fetch(step.attr, data[0], vertex);
            break;
        default:
            Fetch(step.attr, ReadBig16(data), vertex);
            break;
        }
        data += step.bytes;
    }
}
