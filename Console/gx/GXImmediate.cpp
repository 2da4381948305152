#include "Console/gx/GXDevice.h"
#include "Console/gx/GXDraw.h"
#include "Console/gx/GXPrimitiveRoom.h"
#include "Console/gx/GXRecorder.h"
#include "Console/gx/GXVertexLayout.h"
#include "Console/gx/VertexDecoder.h"
#include "Console/os/OSReport.h"

#include <cstring>
#include <optional>

// Immediate vertices: each write fills the next attribute of the vertex being built, in GX
// order; a vertex is complete once every enabled attribute was written, and the primitive
// goes to the render thread once the announced number of vertices has arrived. Each vertex is
// written packed, in its draw's layout, straight into its place in the device's vertex arena,
// which the primitive takes at its begin: built wide first and packed after, the vertices were
// copied twice on the main thread.
namespace {

// On cache lines of its own: every immediate write reads it, and a counter the render thread
// adds to at every draw, laid beside it by the linker, took its first line away at each draw.
struct alignas(64) Immediate {
    bool active = false;
    u32 format = 0;
    u32 expected = 0;
    u32 received = 0;
    u32 attributes = 0;
    u32 written = 0;
    u32 colorsWritten = 0;
    u32 texWritten = 0;
    GXVertexLayout layout;
    // Where each colour and texture-coordinate write of a vertex goes, in write order: the GX
    // attribute it fills (GX_VA_NULL: none, the write only counts) and that attribute's offset
    // in the layout. Found once at the begin from the description: searched for at every
    // write, they were a good part of the cost of a small immediate draw.
    struct Slot {
        u32 attr = GX_VA_NULL;
        u32 offset = 0;
    };
    Slot colorSlots[2];
    Slot texSlots[8];
    std::optional<GXPrimitiveRoom> room;
    // The vertex being built: its place in the room, or the scratch vertex for one that goes
    // nowhere (the corners of an unfinished quad, or a primitive that draws nothing); null
    // before its first attribute.
    u8* vertex = nullptr;
    // The layout's vertex of defaults, which every vertex starts from: an attribute the writes
    // miss keeps its default.
    alignas(4) u8 defaults[GXVertexLayout::kMaxStride] = {};
    alignas(4) u8 scratch[GXVertexLayout::kMaxStride] = {};
};

Immediate immediate;

// Drops the primitive being built; its room, if it had one, comes back with the draws after it.
void Restart() {
    immediate.room.reset();
    immediate.active = false;
    immediate.expected = 0;
    immediate.received = 0;
    immediate.attributes = 0;
    immediate.written = 0;
    immediate.colorsWritten = 0;
    immediate.texWritten = 0;
    immediate.vertex = nullptr;
}

const GXDrawState& Draw() {
    return GXDevice::Get().State().Draw();
}

// The place of the vertex being built, started from the defaults at its first attribute.
u8* Vertex() {
    if (immediate.vertex == nullptr) {
        u8* const place = immediate.room ? immediate.room->Vertex(immediate.received) : nullptr;
        immediate.vertex = place != nullptr ? place : immediate.scratch;
        std::memcpy(immediate.vertex, immediate.defaults, immediate.layout.Stride());
    }
    return immediate.vertex;
}

// Writes bytes of a held GL attribute of the vertex being built; an attribute the layout does
// not hold goes nowhere.
void Put(u32 glAttribute, const void* value, size_t bytes) {
    u8* const vertex = Vertex();
    if (immediate.layout.Holds(glAttribute)) {
        std::memcpy(vertex + immediate.layout.Offset(glAttribute), value, bytes);
    }
}

void Advance() {
    Vertex();
    if (++immediate.written < immediate.attributes) {
        return;
    }
    immediate.vertex = nullptr;
    immediate.written = 0;
    immediate.colorsWritten = 0;
    immediate.texWritten = 0;
    if (++immediate.received == immediate.expected) {
        immediate.active = false;
        if (immediate.room) {
            immediate.room->Submit();
        }
        immediate.room.reset();
    }
}

// Fills slots with the described attributes of [first, last] in order, the rest with none.
template <size_t N>
void FindSlots(const GXDrawState& draw, u32 first, u32 last, Immediate::Slot (&slots)[N]) {
    size_t found = 0;
    for (u32 attr = first; attr <= last && found < N; ++attr) {
        if (draw.vtxDesc[attr] != GX_NONE) {
            const u32 glAttribute = GXVertexLayout::GLAttributeOf(attr);
            slots[found++] = {attr, immediate.layout.Holds(glAttribute) ? immediate.layout.Offset(glAttribute) : 0u};
        }
    }
    for (; found < N; ++found) {
        slots[found] = {};
    }
}

// The slot the next colour or texture-coordinate write fills; a write past the described
// ones fills none.
template <size_t N>
const Immediate::Slot& NextOf(const Immediate::Slot (&slots)[N], u32 already) {
    static const Immediate::Slot kNone;
    return already < N ? slots[already] : kNone;
}

bool Writing() {
    return immediate.active;
}

// Every described colour and coordinate is held by the layout, which is made from the same
// description: a slot's offset is its place.
void PutAt(const Immediate::Slot& slot, const void* value, size_t bytes) {
    u8* const vertex = Vertex();
    if (slot.attr != GX_VA_NULL) {
        std::memcpy(vertex + slot.offset, value, bytes);
    }
}

void SetColor(u8 r, u8 g, u8 b, u8 a) {
    const u8 rgba[4] = {r, g, b, a};
    PutAt(NextOf(immediate.colorSlots, immediate.colorsWritten++), rgba, sizeof rgba);
    Advance();
}

void SetTexCoord(float s, float t) {
    const float st[2] = {s, t};
    PutAt(NextOf(immediate.texSlots, immediate.texWritten++), st, sizeof st);
    Advance();
}

// An attribute fetched from its array, packed as the layout holds it.
void PutFetched(u32 attr, u16 index) {
    GXVertex fetched = GXPrimitiveRoom::kDefaultVertex;
    VertexDecoder(Draw(), immediate.format).Fetch(attr, index, fetched);
    u8* const vertex = Vertex();
    const u32 glAttribute = GXVertexLayout::GLAttributeOf(attr);
    if (immediate.layout.Holds(glAttribute)) {
        immediate.layout.PackAttribute(glAttribute, fetched, vertex);
    }
}

void FetchIndexed(u32 attr, u16 index) {
    PutFetched(attr, index);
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
    immediate.format = format < GX_MAX_VTXFMT ? u32(format) : 0u;
    immediate.expected = count;
    immediate.layout = GXVertexLayout::FromDescription(draw.vtxDesc);
    immediate.layout.Pack(GXPrimitiveRoom::kDefaultVertex, immediate.defaults);
    FindSlots(draw, GX_VA_CLR0, GX_VA_CLR1, immediate.colorSlots);
    FindSlots(draw, GX_VA_TEX0, GX_VA_TEX7, immediate.texSlots);
    immediate.room.emplace(u8(primitive), size_t(count), immediate.layout);
}

void GXEnd() {
    GX_RECORD(End);
    if (immediate.active) {
        OSReportWarning("GXEnd after %u of %u vertices; the primitive is dropped", immediate.received,
                        immediate.expected);
        Restart();
    }
}

void GXPosition3f32(f32 x, f32 y, f32 z) {
    GX_RECORD(Position3f32, x, y, z);
    if (Writing()) {
        const float position[3] = {x, y, z};
        Put(0, position, sizeof position);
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
        const float normal[3] = {x, y, z};
        Put(1, normal, sizeof normal);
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
        SetColor(r, g, b, a);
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
        const u32 attr = NextOf(immediate.colorSlots, immediate.colorsWritten++).attr;
        if (attr != GX_VA_NULL) {
            PutFetched(attr, index);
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
        const u32 attr = NextOf(immediate.texSlots, immediate.texWritten).attr;
        const u32 frac = attr != GX_VA_NULL ? Draw().vtxFormat[immediate.format][attr].frac : 0;
        SetTexCoord(float(s) / float(1u << frac), float(t) / float(1u << frac));
    }
}

void GXTexCoord1x16(u16 index) {
    GX_RECORD(TexCoord1x16, index);
    if (Writing()) {
        const u32 attr = NextOf(immediate.texSlots, immediate.texWritten++).attr;
        if (attr != GX_VA_NULL) {
            PutFetched(attr, index);
        }
        Advance();
    }
}
