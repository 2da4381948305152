#include "Console/gx/GXDevice.h"
#include "Console/gx/GXDraw.h"
#include "Console/gx/GXDrawCommand.h"
#include "Console/gx/GXRecorder.h"
#include "Console/gx/VertexDecoder.h"
#include "Console/os/HostAllocScope.h"
#include "Console/os/OSReport.h"

#include <vector>

// Immediate vertices: each write fills the next attribute of the vertex being built, in GX
// order; a vertex is complete once every enabled attribute was written, and the primitive
// goes to the render thread once the announced number of vertices has arrived.
namespace {

struct Immediate {
    bool active = false;
    u8 primitive = 0;
    u32 format = 0;
    u32 expected = 0;
    u32 attributes = 0;
    u32 written = 0;
    u32 colorsWritten = 0;
    u32 texWritten = 0;
    GXVertex vertex;
    std::vector<GXVertex> vertices;
};

Immediate immediate;

// A fresh primitive in the storage of the last one, so that building it allocates nothing.
void Restart() {
    std::vector<GXVertex> storage = std::move(immediate.vertices);
    storage.clear();
    immediate = Immediate();
    immediate.vertices = std::move(storage);
}

const GXDrawState& Draw() {
    return GXDevice::Get().State().Draw();
}

void Advance() {
    if (++immediate.written < immediate.attributes) {
        return;
    }
    {
        HostAllocScope host;
        immediate.vertices.push_back(immediate.vertex);
    }
    immediate.vertex = GXVertex();
    immediate.written = 0;
    immediate.colorsWritten = 0;
    immediate.texWritten = 0;
    if (immediate.vertices.size() == immediate.expected) {
        immediate.active = false;
        GXSubmitDraw(immediate.primitive, immediate.vertices);
    }
}

// The attribute the next colour or texture-coordinate write fills.
u32 NextOf(u32 first, u32 last, u32 already) {
    const GXDrawState& draw = Draw();
    u32 seen = 0;
    for (u32 attr = first; attr <= last; ++attr) {
        if (draw.vtxDesc[attr] != GX_NONE && seen++ == already) {
            return attr;
        }
    }
    return GX_VA_NULL;
}

bool Writing() {
    return immediate.active;
}

void SetColor(float r, float g, float b, float a) {
    const u32 attr = NextOf(GX_VA_CLR0, GX_VA_CLR1, immediate.colorsWritten++);
    if (attr != GX_VA_NULL) {
        float* c = immediate.vertex.color[attr - GX_VA_CLR0];
        c[0] = r;
        c[1] = g;
        c[2] = b;
        c[3] = a;
    }
    Advance();
}

void SetTexCoord(float s, float t) {
    const u32 attr = NextOf(GX_VA_TEX0, GX_VA_TEX7, immediate.texWritten++);
    if (attr != GX_VA_NULL) {
        immediate.vertex.texCoord[attr - GX_VA_TEX0][0] = s;
        immediate.vertex.texCoord[attr - GX_VA_TEX0][1] = t;
    }
    Advance();
}

void FetchIndexed(u32 attr, u16 index) {
    VertexDecoder(Draw(), immediate.format).Fetch(attr, index, immediate.vertex);
    Advance();
}

float Fixed(s16 value, u32 attr) {
    return float(value) / float(1u << Draw().vtxFormat[immediate.format][attr].frac);
}

}  // namespace

void GXBegin(GXPrimitive primitive, GXVtxFmt format, u16 count) {
    GX_RECORD(Begin, primitive, format, count);
    if (immediate.active) {
        OSReportWarning("GXBegin before the previous primitive received its %u vertices", immediate.expected);
    }
    Restart();
    const GXDrawState& draw = Draw();
    for (u32 attr = GX_VA_POS; attr < GXDrawState::kAttrCount; ++attr) {
        immediate.attributes += draw.vtxDesc[attr] != GX_NONE ? 1 : 0;
    }
    if (count == 0 || immediate.attributes == 0) {
        return;
    }
    immediate.active = true;
    immediate.primitive = primitive;
    immediate.format = format < GX_MAX_VTXFMT ? u32(format) : 0u;
    immediate.expected = count;
    HostAllocScope host;
    immediate.vertices.reserve(count);
}

void GXEnd() {
    GX_RECORD(End);
    if (immediate.active) {
        OSReportWarning("GXEnd after %zu of %u vertices; the primitive is dropped", immediate.vertices.size(),
                        immediate.expected);
        Restart();
    }
}

void GXPosition3f32(f32 x, f32 y, f32 z) {
    GX_RECORD(Position3f32, x, y, z);
    if (Writing()) {
        immediate.vertex.position[0] = x;
        immediate.vertex.position[1] = y;
        immediate.vertex.position[2] = z;
        Advance();
    }
}

void GXPosition3s16(s16 x, s16 y, s16 z) {
    GX_RECORD(Position3s16, x, y, z);
    if (Writing()) {
        GXPosition3f32(Fixed(x, GX_VA_POS), Fixed(y, GX_VA_POS), Fixed(z, GX_VA_POS));
    }
}

void GXPosition2f32(f32 x, f32 y) {
    GX_RECORD(Position2f32, x, y);
    GXPosition3f32(x, y, 0.0f);
}

void GXPosition1x16(u16 index) {
    GX_RECORD(Position1x16, index);
    if (Writing()) {
        FetchIndexed(GX_VA_POS, index);
    }
}

void GXNormal3f32(f32 x, f32 y, f32 z) {
    GX_RECORD(Normal3f32, x, y, z);
    if (Writing()) {
        immediate.vertex.normal[0] = x;
        immediate.vertex.normal[1] = y;
        immediate.vertex.normal[2] = z;
        Advance();
    }
}

void GXNormal1x16(u16 index) {
    GX_RECORD(Normal1x16, index);
    if (Writing()) {
        FetchIndexed(GX_VA_NRM, index);
    }
}

void GXColor4u8(u8 r, u8 g, u8 b, u8 a) {
    GX_RECORD(Color4u8, r, g, b, a);
    if (Writing()) {
        SetColor(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
    }
}

void GXColor3u8(u8 r, u8 g, u8 b) {
    GX_RECORD(Color3u8, r, g, b);
    GXColor4u8(r, g, b, 255);
}

void GXColor1u32(u32 rgba) {
    GX_RECORD(Color1u32, rgba);
    GXColor4u8(u8(rgba >> 24), u8(rgba >> 16), u8(rgba >> 8), u8(rgba));
}

void GXColor1x16(u16 index) {
    GX_RECORD(Color1x16, index);
    if (Writing()) {
        const u32 attr = NextOf(GX_VA_CLR0, GX_VA_CLR1, immediate.colorsWritten++);
        if (attr != GX_VA_NULL) {
            VertexDecoder(Draw(), immediate.format).Fetch(attr, index, immediate.vertex);
        }
        Advance();
    }
}

void GXTexCoord2f32(f32 s, f32 t) {
    GX_RECORD(TexCoord2f32, s, t);
    if (Writing()) {
        SetTexCoord(s, t);
    }
}

void GXTexCoord2s16(s16 s, s16 t) {
    GX_RECORD(TexCoord2s16, s, t);
    if (Writing()) {
        const u32 attr = NextOf(GX_VA_TEX0, GX_VA_TEX7, immediate.texWritten);
        const u32 frac = attr != GX_VA_NULL ? Draw().vtxFormat[immediate.format][attr].frac : 0;
        SetTexCoord(float(s) / float(1u << frac), float(t) / float(1u << frac));
    }
}

void GXTexCoord1x16(u16 index) {
    GX_RECORD(TexCoord1x16, index);
    if (Writing()) {
        const u32 attr = NextOf(GX_VA_TEX0, GX_VA_TEX7, immediate.texWritten++);
        if (attr != GX_VA_NULL) {
            VertexDecoder(Draw(), immediate.format).Fetch(attr, index, immediate.vertex);
        }
        Advance();
    }
}
