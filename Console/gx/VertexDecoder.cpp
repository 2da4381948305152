/*
 * Turns vertices as a display list lays them out into GXVertex values. The constructor walks the
 * attributes the description enables and sizes each one, either from its format (a direct value)
 * or as a one- or two-byte index. It keeps a Step per attribute with its Layout and array. Each
 * Layout carries a reader picked by FastReader: a plain copy of big-endian floats or RGBA8 bytes
 * for the common layouts, and DecodeAs for integer, fixed-point and packed colour formats.
 * ReadVertex runs the steps in order, and Reach scans the same index bytes to find how far each
 * array is read. Fetch and Decode work out a layout on each call.
 */
#include "Console/gx/VertexDecoder.h"

#include "Console/gx/ChannelWiden.h"
#include "Console/os/ByteOrder.h"

#include <algorithm>

namespace {

// GX_F32, and any type not listed, counts as 4 bytes.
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

// RGB565 and RGBA4 pack into 16 bits and RGB8 and RGBA6 into 24; RGBX8, RGBA8 and anything else
// take 4 bytes.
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

// Positions have 2 or 3 components, normals 3 or 9 (NBT), and every other attribute is counted as
// a texture coordinate with 1 or 2; colours never get here, because DirectBytes sizes them with
// ColorBytes.
u32 ComponentCount(u32 attr, u32 count) {
    if (attr == GX_VA_POS) {
        return count == GX_POS_XY ? 2 : 3;
    }
    if (attr == GX_VA_NRM) {
        return count == GX_NRM_XYZ ? 3 : 9;
    }
    return count == GX_TEX_S ? 1 : 2;
}

// The array index a vertex gives for an indexed attribute: a byte, or a big-endian short.
u32 IndexAt(const u8* data, u32 type) {
    return type == GX_INDEX8 ? data[0] : ReadBig16(data);
}

// n big-endian components of a type into out, the rest of its slots 0; integers are scaled.
void ReadComponents(const u8* p, u32 type, float scale, u32 n, u32 slots, float* out) {
    // i carries over from the reading loop into the zero fill: an XY position (n 2, slots 3)
    // leaves out[2] at 0.
    u32 i = 0;
    switch (type) {
    case GX_U8:
        for (; i < n; ++i) {
            out[i] = float(p[i]) * scale;
        }
        break;
    case GX_S8:
        for (; i < n; ++i) {
            out[i] = float(s8(p[i])) * scale;
        }
        break;
    case GX_U16:
        for (; i < n; ++i) {
            out[i] = float(ReadBig16(p + 2 * i)) * scale;
        }
        break;
    case GX_S16:
        for (; i < n; ++i) {
            out[i] = float(s16(ReadBig16(p + 2 * i))) * scale;
        }
        break;
    // Floats are read as they are; scale applies only to the integer types.
    default:
        for (; i < n; ++i) {
            out[i] = ReadBigF32(p + 4 * i);
        }
        break;
    }
    for (; i < slots; ++i) {
        out[i] = 0.0f;
    }
}

// frac 8 gives 1/256, so a U8 of 128 reads as 0.5; the mask keeps the shift within 0 to 31.
float FracScale(u32 frac) {
    return 1.0f / float(1u << (frac & 31));
}

void ReadColor(const u8* p, u32 type, float* out) {
    // Channels a format lacks stay 255, so RGB565, RGB8 and RGBX8 read as opaque.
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
        // The three bytes form one big-endian 24-bit word, six bits per channel with red in the
        // top bits.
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
    // Every format ends as 0 to 255 per channel, scaled here to 0 to 1.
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
            // Attributes that are neither direct nor indexed get no step and no bytes, so the
            // steps keep the order the list gives.
            continue;
        }
        const GXDrawState::Array& array = state.arrays[attr];
        // There is at most one step per attribute, so stepCount never passes kAttrCount; base and
        // stride are also stored for direct steps, but ReadVertex uses them only for indexed ones.
        steps[stepCount++] = {attr, type, bytes, LayoutOf(attr), static_cast<const u8*>(array.base), array.stride};
        vertexBytes += bytes;
    }
}

u32 VertexDecoder::DirectBytes(u32 attr) const {
    // Attributes below GX_VA_POS are the one-byte matrix indices; LayoutOf gives them Skip.
    if (attr < GX_VA_POS) {
        return 1;  // matrix indices
    }
    const GXDrawState::AttrFormat& f = state.vtxFormat[format][attr];
    if (attr == GX_VA_CLR0 || attr == GX_VA_CLR1) {
        return ColorBytes(f.type);
    }
    // An XYZ position of S16 takes 3 x 2 = 6 bytes; an NBT normal of F32 takes 9 x 4 = 36.
    return ComponentCount(attr, f.count) * ComponentBytes(f.type);
}

VertexDecoder::Layout VertexDecoder::LayoutOf(u32 attr) const {
    // The default is Skip with ReadNothing, so matrix indices and unknown attributes are stepped
    // over but never decoded.
    Layout layout{Layout::Skip, &ReadNothing, GX_F32, 0, 0, 1.0f, 0};
    if (attr < GX_VA_POS || attr >= GXDrawState::kAttrCount) {
        return layout;
    }
    const GXDrawState::AttrFormat& f = state.vtxFormat[format][attr];
    layout.type = f.type;
    if (attr == GX_VA_POS) {
        layout.kind = Layout::Position;
        layout.count = ComponentCount(attr, f.count);
        layout.slots = 3;
        layout.scale = FracScale(f.frac);
    } else if (attr == GX_VA_NRM) {
        // Normals carry their fixed fractions: 6 bits for bytes, 14 for shorts. Of the three
        // vectors of NBT, the first is the normal.
        layout.kind = Layout::Normal;
        // count stays 3 even for NBT; the step's byte count, taken from DirectBytes, carries the
        // reader past the other six components.
        layout.count = 3;
        layout.slots = 3;
        // An S16 normal component of 16384 reads as 16384 / 2^14 = 1.0.
        layout.scale = FracScale((f.type == GX_S8 || f.type == GX_U8) ? 6 : 14);
    } else if (attr == GX_VA_CLR0 || attr == GX_VA_CLR1) {
        layout.kind = Layout::Color;
        // CLR0 fills color[0] and CLR1 fills color[1].
        layout.index = attr - GX_VA_CLR0;
    } else if (attr >= GX_VA_TEX0 && attr <= GX_VA_TEX7) {
        layout.kind = Layout::TexCoord;
        layout.count = ComponentCount(attr, f.count);
        layout.slots = 2;
        layout.scale = FracScale(f.frac);
        layout.index = attr - GX_VA_TEX0;
    }
    // The reader is chosen last, because FastReader depends on the kind, type and count set above.
    layout.read = FastReader(layout);
    return layout;
}

namespace {

// n big-endian floats at a 4-byte stride.
void ReadFloats(const u8* p, float* out, u32 n) {
    for (u32 i = 0; i < n; ++i) {
        out[i] = ReadBigF32(p + 4 * i);
    }
}

}  // namespace

void VertexDecoder::ReadNothing(const Layout&, const u8*, GXVertex&) {}

void VertexDecoder::ReadPositionF32(const Layout&, const u8* data, GXVertex& vertex) {
    ReadFloats(data, vertex.position, 3);
}

void VertexDecoder::ReadNormalF32(const Layout&, const u8* data, GXVertex& vertex) {
    ReadFloats(data, vertex.normal, 3);
}

void VertexDecoder::ReadTexCoordF32(const Layout& layout, const u8* data, GXVertex& vertex) {
    ReadFloats(data, vertex.texCoord[layout.index], 2);
}

void VertexDecoder::ReadColorRgba8(const Layout& layout, const u8* data, GXVertex& vertex) {
    float* out = vertex.color[layout.index];
    for (u32 i = 0; i < 4; ++i) {
        // The bytes are already in R, G, B, A order; each is divided by 255 as ReadColor does,
        // without going through its switch.
        out[i] = u32(data[i]) / 255.0f;
    }
}

VertexDecoder::Layout::Reader VertexDecoder::FastReader(const Layout& layout) {
    switch (layout.kind) {
    case Layout::Skip:
        return &ReadNothing;
    case Layout::Position:
        // XY float positions go the general way so that z is set to 0; only the full three-float
        // layout is copied straight.
        return layout.type == GX_F32 && layout.count == 3 ? &ReadPositionF32 : &DecodeAs;
    case Layout::Normal:
        // Normals always read 3 components, so only the type decides.
        return layout.type == GX_F32 ? &ReadNormalF32 : &DecodeAs;
    case Layout::TexCoord:
        // A single S coordinate goes the general way so that T is set to 0.
        return layout.type == GX_F32 && layout.count == 2 ? &ReadTexCoordF32 : &DecodeAs;
    case Layout::Color:
        return layout.type == GX_RGBA8 ? &ReadColorRgba8 : &DecodeAs;
    }
    return &DecodeAs;
}

void VertexDecoder::DecodeAs(const Layout& layout, const u8* data, GXVertex& vertex) {
    switch (layout.kind) {
    case Layout::Position:
        ReadComponents(data, layout.type, layout.scale, layout.count, layout.slots, vertex.position);
        break;
    case Layout::Normal:
        ReadComponents(data, layout.type, layout.scale, layout.count, layout.slots, vertex.normal);
        break;
    case Layout::Color:
        ReadColor(data, layout.type, vertex.color[layout.index]);
        break;
    case Layout::TexCoord:
        ReadComponents(data, layout.type, layout.scale, layout.count, layout.slots, vertex.texCoord[layout.index]);
        break;
    case Layout::Skip:
        break;
    }
}

void VertexDecoder::Decode(u32 attr, const u8* data, GXVertex& vertex) const {
    // The layout is worked out again on every call; only the steps keep theirs.
    const Layout layout = LayoutOf(attr);
    layout.read(layout, data, vertex);
}

void VertexDecoder::Fetch(u32 attr, u32 index, GXVertex& vertex) const {
    // Matrix indices and attributes out of range have no array, and the vertex is left unchanged.
    if (attr >= GXDrawState::kAttrCount || attr < GX_VA_POS) {
        return;
    }
    const GXDrawState::Array& array = state.arrays[attr];
    if (array.base == nullptr) {
        return;
    }
    // The size_t product keeps index x stride from wrapping in 32 bits.
    const u8* element = static_cast<const u8*>(array.base) + size_t(index) * array.stride;
    Decode(attr, element, vertex);
}

void VertexDecoder::ReadVertex(const u8* data, GXVertex& vertex) const {
    for (u32 i = 0; i < stepCount; ++i) {
        const Step& step = steps[i];
        switch (step.type) {
        case GX_DIRECT:
            step.layout.read(step.layout, data, vertex);
            break;
        default:
            // An indexed step whose array is null reads nothing, but data still moves past its
            // index bytes, so the attributes after it stay lined up.
            if (step.base != nullptr) {
                step.layout.read(step.layout, step.base + size_t(IndexAt(data, step.type)) * step.stride, vertex);
            }
            break;
        }
        data += step.bytes;
    }
}

void VertexDecoder::Reach(const u8* data, u32 count, std::uintptr_t* ends) const {
    // offset is the attribute's byte position within each vertex: the sum of the bytes of the
    // steps before it.
    u32 offset = 0;
    for (u32 i = 0; i < stepCount; ++i) {
        const Step& step = steps[i];
        if (step.base != nullptr && step.type != GX_DIRECT) {
            u32 highest = 0;
            for (u32 v = 0; v < count; ++v) {
                const u8* index = data + size_t(v) * vertexBytes + offset;
                highest = std::max(highest, IndexAt(index, step.type));
            }
            // The end is one past the highest element read, using the element's size rather than
            // the stride: base 0x1000, highest index 4, stride 16 and an F32 XYZ position give
            // 0x1000 + 64 + 12 = 0x104C. With count 0 it still covers element 0.
            const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(step.base) + size_t(highest) * step.stride +
                                       DirectBytes(step.attr);
            // ends only grows, so calls over several runs of vertices keep the furthest reach of
            // each array.
            ends[step.attr] = std::max(ends[step.attr], end);
        }
        offset += step.bytes;
    }
}
