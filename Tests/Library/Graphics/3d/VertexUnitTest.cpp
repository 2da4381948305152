/*
 * Checks VertexUnit over its descriptor. It covers one stream per attribute on per-buffer handles,
 * and Fill matching source attributes by usage and storing them converted and big-endian. It also
 * covers refused ranges, one-copy fills for equal layouts, a fast path from a skinned layout, and
 * locks over whole vertices of one buffer that nest with Fill. Last, it checks who frees the
 * buffers when the device makes the unit or is handed data. Most tests use the Unit helper over
 * test-owned vectors; the device tests use the GraphicsDeviceTest fixture, and the last one
 * decodes the bound vertices as the graphics library reads them.
 */
#include "Library/Graphics/3d/VertexUnit.h"

#include "Console/gx/GXDevice.h"
#include "Console/gx/VertexDecoder.h"
#include "Tests/Library/Graphics/wii/DeviceTestFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Reads four bytes, most significant first, as the bits of a float whatever the host's byte order;
// memcpy moves the bits without an aliasing cast.
float BigEndianFloat(const unsigned char* p) {
    const uint32_t bits = static_cast<uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

// Reads two bytes, most significant first, as a signed 16-bit value.
int16_t BigEndianS16(const unsigned char* p) {
    return static_cast<int16_t>(p[0] << 8 | p[1]);
}

// A unit over buffers the test owns, used in place as with data handed in by the caller.
struct Unit {
    // One vector per descriptor buffer, sized vertex size x count bytes and filled with 0xCD, so
    // bytes that no fill wrote can be told apart.
    Unit(const VertexDescriptor& descriptor, int size) {
        for (int b = 0; b < descriptor.GetBufferCount(); ++b) {
            buffers.emplace_back(static_cast<size_t>(descriptor.GetVertexSize(b) * size), 0xCD);
        }
        std::vector<void*> handles;
        for (auto& buffer : buffers) {
            handles.push_back(buffer.data());
        }
        unit = new VertexUnit(handles, descriptor, size);
        // The vectors own the memory, so the unit must not free it.
        unit->SetFreeBufferHandles(false);
    }
    // The unit is deleted in the destructor body, before the vectors it points into are destroyed.
    ~Unit() { delete unit; }

    std::vector<std::vector<unsigned char>> buffers;
    VertexUnit* unit;
};

// Position takes 12 bytes, then colour 4: a 16-byte vertex, which PositionColorVertex matches on
// the host.
VertexDescriptor PositionColor() {
    VertexDescriptor d;
    d.Add(ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_FLOAT, 3, 0, 0);
    d.Add(ATTRIBUTEUSAGE_COLOR, ATTRIBUTETYPE_U32, 1, 0, 0);
    return d;
}

struct PositionColorVertex {
    float position[3];
    uint32_t color;
};

} // namespace

TEST(VertexUnitTest, StreamsFollowTheDescriptions) {
    VertexDescriptor d;
    d.Add(ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_FLOAT, 3, 0, 0);
    d.Add(ATTRIBUTEUSAGE_TEXTURE, ATTRIBUTETYPE_FLOAT, 2, 0, 0);
    d.Add(ATTRIBUTEUSAGE_TEXTURE, ATTRIBUTETYPE_S16, 2, 7, 1);
    // Five vertices: buffer 0 holds position and float texture, 12 + 8 = 20 bytes each, and buffer
    // 1 holds the S16 texture.
    Unit u(d, 5);
    VertexUnit& unit = *u.unit;
    ASSERT_EQ(3, unit.GetStreamCount());
    EXPECT_EQ(2, unit.GetBufferCount());
    EXPECT_EQ(u.buffers[0].data(), unit.GetHandleForBuffer(0));
    EXPECT_EQ(u.buffers[1].data(), unit.GetHandleForBuffer(1));
    EXPECT_EQ(nullptr, unit.GetHandleForBuffer(2));
    // Streams of one buffer share its handle.
    EXPECT_EQ(unit.GetVertexStream(0)->GetHandle(), unit.GetVertexStream(1)->GetHandle());
    EXPECT_EQ(5, unit.GetVertexStream(2)->GetSize());
    EXPECT_EQ(20, unit.GetVertexStream(1)->GetDescription().stride);
    EXPECT_EQ(12, unit.GetVertexStream(1)->GetDescription().startOffset);
    // The handles belong to the test, so no stream owns one.
    EXPECT_FALSE(unit.GetVertexStream(0)->IsHandleOwner());

    // Lookup by usage takes the usage index: the second texture attribute is stream 2, while
    // absent ones and stream 3 of three give null.
    EXPECT_EQ(unit.GetVertexStream(1), unit.GetVertexStream(ATTRIBUTEUSAGE_TEXTURE, 0));
    EXPECT_EQ(unit.GetVertexStream(2), unit.GetVertexStream(ATTRIBUTEUSAGE_TEXTURE, 1));
    EXPECT_EQ(nullptr, unit.GetVertexStream(ATTRIBUTEUSAGE_TEXTURE, 2));
    EXPECT_EQ(nullptr, unit.GetVertexStream(ATTRIBUTEUSAGE_COLOR, 0));
    EXPECT_EQ(nullptr, unit.GetVertexStream(3));

    AttributeDescription second(ATTRIBUTEUSAGE_TEXTURE, ATTRIBUTETYPE_FLOAT, 2, 0);
    second.usageIndex = 1;
    // FindIndex matches usage and usage index but not type, so a float description still finds the
    // S16 stream 2.
    EXPECT_EQ(2, unit.FindIndex(second));
    second.usageIndex = 0;
    EXPECT_EQ(1, unit.FindIndex(second));
    EXPECT_EQ(-1, unit.FindIndex(AttributeDescription(ATTRIBUTEUSAGE_NORMAL, ATTRIBUTETYPE_FLOAT, 3, 0)));
}

TEST(VertexUnitTest, FillToTheEndWritesTheRemainingVertices) {
    Unit u(PositionColor(), 100);
    std::vector<PositionColorVertex> source(90);
    for (int i = 0; i < 90; ++i) {
        source[i] = {{static_cast<float>(i), 1.0f, 2.0f}, 0x11223344u};
    }
    // Offset 10 with count -1 fills the 90 vertices 10 to 99, with source vertex 0 going to vertex
    // 10 and source vertex 89 to vertex 99.
    u.unit->Fill(source.data(), PositionColor(), 10, -1, LOCKFLAG_SAFE);
    const unsigned char* bytes = u.buffers[0].data();
    EXPECT_EQ(0xCD, bytes[9 * 16 + 15]); // vertex 9 untouched
    EXPECT_FLOAT_EQ(0.0f, BigEndianFloat(bytes + 10 * 16));
    // Vertex 99 starts at 99 x 16 = 1584; its z is at +8 and its colour at +12.
    EXPECT_FLOAT_EQ(89.0f, BigEndianFloat(bytes + 99 * 16));
    EXPECT_FLOAT_EQ(2.0f, BigEndianFloat(bytes + 99 * 16 + 8));
    const unsigned char color[] = {0x11, 0x22, 0x33, 0x44};
    // The colour word 0x11223344 is stored most significant byte first.
    EXPECT_EQ(0, std::memcmp(color, bytes + 99 * 16 + 12, 4));
    // Fill leaves no buffer locked.
    EXPECT_EQ(-1, u.unit->GetLockedBuffer());
}

TEST(VertexUnitTest, FillOutsideTheUnitIsRefused) {
    Unit u(PositionColor(), 4);
    const std::vector<unsigned char> before = u.buffers[0];
    PositionColorVertex source[3] = {};
    // Offset 2 with 3 vertices would end at 5, past the unit's 4, and offset 5 starts past it;
    // both leave the buffer as it was.
    u.unit->Fill(source, PositionColor(), 2, 3, LOCKFLAG_SAFE);
    u.unit->Fill(source, PositionColor(), 5, -1, LOCKFLAG_SAFE);
    EXPECT_EQ(before, u.buffers[0]);
}

TEST(VertexUnitTest, AttributesAreMatchedByUsageAndConverted) {
    VertexDescriptor unitLayout;
    unitLayout.Add(ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_FLOAT, 3, 0, 0);
    unitLayout.Add(ATTRIBUTEUSAGE_TEXTURE, ATTRIBUTETYPE_S16, 2, 7, 0);
    unitLayout.Add(ATTRIBUTEUSAGE_COLOR, ATTRIBUTETYPE_U32, 1, 0, 1);
    Unit u(unitLayout, 2);

    // The source has a normal the unit lacks, float colours and float texture coordinates.
    VertexDescriptor sourceLayout;
    sourceLayout.Add(ATTRIBUTEUSAGE_COLOR, ATTRIBUTETYPE_FLOAT, 4, 0, 0);
    sourceLayout.Add(ATTRIBUTEUSAGE_NORMAL, ATTRIBUTETYPE_FLOAT, 3, 0, 0);
    sourceLayout.Add(ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_FLOAT, 3, 0, 0);
    sourceLayout.Add(ATTRIBUTEUSAGE_TEXTURE, ATTRIBUTETYPE_FLOAT, 2, 0, 0);
    const float source[2][12] = {
        {1.0f, 0.0f, 0.0f, 1.0f, 9.0f, 9.0f, 9.0f, 1.0f, 2.0f, 3.0f, 0.5f, -1.0f},
        {0.0f, 1.0f, 0.0f, 0.5f, 9.0f, 9.0f, 9.0f, 4.0f, 5.0f, 6.0f, 0.25f, 2.0f},
    };
    // Attributes are matched by usage: the normal is dropped, and the rest are converted and
    // placed in the unit's order.
    u.unit->Fill(source, sourceLayout, 0, 2, LOCKFLAG_SAFE);

    const unsigned char* vertices = u.buffers[0].data();
    EXPECT_FLOAT_EQ(1.0f, BigEndianFloat(vertices));
    EXPECT_FLOAT_EQ(6.0f, BigEndianFloat(vertices + 16 + 8));
    // With frac 7, a float is scaled by 128: 0.5 gives 64, -1 gives -128, 0.25 gives 32 and 2
    // gives 256.
    EXPECT_EQ(64, BigEndianS16(vertices + 12));
    EXPECT_EQ(-128, BigEndianS16(vertices + 14));
    EXPECT_EQ(32, BigEndianS16(vertices + 16 + 12));
    EXPECT_EQ(256, BigEndianS16(vertices + 16 + 14));
    // Float colours become bytes, 1 to 0xFF and 0.5 to 0x7F because 127.5 is cut down, written to
    // buffer 1 at 4 bytes a vertex.
    const unsigned char colors[] = {0xFF, 0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x7F};
    EXPECT_EQ(0, std::memcmp(colors, u.buffers[1].data(), 8));
}

TEST(VertexUnitTest, SameLayoutIsCopiedAtOnce) {
    Unit u(PositionColor(), 2);
    EXPECT_TRUE(u.unit->CanBeCopiedAtOnce(PositionColor()));
    const PositionColorVertex source[2] = {{{1.0f, 2.0f, 3.0f}, 0xAABBCCDDu}, {{4.0f, 5.0f, 6.0f}, 0x01020304u}};
    u.unit->Fill(source, PositionColor(), 0, 2, LOCKFLAG_SAFE);
    const unsigned char* bytes = u.buffers[0].data();
    EXPECT_FLOAT_EQ(3.0f, BigEndianFloat(bytes + 8));
    EXPECT_FLOAT_EQ(4.0f, BigEndianFloat(bytes + 16));
    const unsigned char color[] = {0x01, 0x02, 0x03, 0x04};
    // The second vertex's colour is at 16 + 12 = 28.
    EXPECT_EQ(0, std::memcmp(color, bytes + 28, 4));

    VertexDescriptor twoBuffers = PositionColor();
    twoBuffers.Add(ATTRIBUTEUSAGE_NORMAL, ATTRIBUTETYPE_FLOAT, 3, 0, 1);
    Unit split(twoBuffers, 1);
    // A unit split over two buffers cannot take a one-buffer layout in one copy.
    EXPECT_FALSE(split.unit->CanBeCopiedAtOnce(PositionColor()));
}

TEST(VertexUnitTest, AnimatedVerticesTakeTheFastRoad) {
    VertexDescriptor skinned;
    skinned.Add(ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_FLOAT, 3, 0, 0);
    skinned.Add(ATTRIBUTEUSAGE_NONE, ATTRIBUTETYPE_U8, 4, 0, 0);
    skinned.Add(ATTRIBUTEUSAGE_NONE, ATTRIBUTETYPE_U8, 4, 0, 0);
    skinned.Add(ATTRIBUTEUSAGE_NORMAL, ATTRIBUTETYPE_FLOAT, 3, 0, 0);
    skinned.Add(ATTRIBUTEUSAGE_TEXTURE, ATTRIBUTETYPE_S16, 2, 7, 0);
    // The sizes are 12 + 4 + 4 + 12 + 4: position, two four-byte groups with no usage, normal and
    // texture.
    ASSERT_EQ(36, skinned.GetVertexSize(0));
    VertexDescriptor drawn;
    drawn.Add(ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_FLOAT, 3, 0, 0);
    drawn.Add(ATTRIBUTEUSAGE_NORMAL, ATTRIBUTETYPE_FLOAT, 3, 0, 0);
    drawn.Add(ATTRIBUTEUSAGE_TEXTURE, ATTRIBUTETYPE_S16, 2, 7, 0);
    // The drawn vertex leaves out the eight bytes with no usage: 12 + 12 + 4 = 28.
    Unit u(drawn, 3);

    struct SkinnedVertex {
        float position[3];
        unsigned char bones[4];
        unsigned char weights[4];
        float normal[3];
        int16_t uv[2];
    };
    static_assert(sizeof(SkinnedVertex) == 36);
    const SkinnedVertex source[2] = {
        {{1.0f, 2.0f, 3.0f}, {1, 2, 3, 4}, {5, 6, 7, 8}, {0.0f, 1.0f, 0.0f}, {128, -64}},
        {{4.0f, 5.0f, 6.0f}, {1, 2, 3, 4}, {5, 6, 7, 8}, {1.0f, 0.0f, 0.0f}, {-1, 300}},
    };
    // Offset 1 with count -1 writes source vertices 0 and 1 to unit vertices 1 and 2.
    EXPECT_TRUE(u.unit->TryFastCopyAnimatedVerticesWii(source, skinned, 1, -1, LOCKFLAG_SAFE));
    const unsigned char* bytes = u.buffers[0].data();
    EXPECT_EQ(0xCD, bytes[27]); // vertex 0 untouched
    const unsigned char* v1 = bytes + 28;
    EXPECT_FLOAT_EQ(1.0f, BigEndianFloat(v1));
    EXPECT_FLOAT_EQ(3.0f, BigEndianFloat(v1 + 8));
    EXPECT_FLOAT_EQ(1.0f, BigEndianFloat(v1 + 16)); // normal y: the bone bytes were dropped
    // The S16 texture values, 128 and -64, arrive unchanged because source and unit share the
    // type.
    EXPECT_EQ(128, BigEndianS16(v1 + 24));
    EXPECT_EQ(-64, BigEndianS16(v1 + 26));
    const unsigned char* v2 = bytes + 56;
    // Vertex 2 starts at 56: z at +8, normal x at +12 and the second texture value at +26.
    EXPECT_FLOAT_EQ(6.0f, BigEndianFloat(v2 + 8));
    EXPECT_FLOAT_EQ(1.0f, BigEndianFloat(v2 + 12));
    EXPECT_EQ(300, BigEndianS16(v2 + 26));

    // Any other layout is not for the fast road; Fill takes it there by itself.
    EXPECT_FALSE(u.unit->TryFastCopyAnimatedVerticesWii(source, drawn, 0, 1, LOCKFLAG_SAFE));
    // Vertex 0 then gets the same 28 bytes as vertex 1, since both are made from source vertex 0.
    u.unit->Fill(source, skinned, 0, 1, LOCKFLAG_SAFE);
    EXPECT_EQ(0, std::memcmp(bytes, v1, 28));
}

TEST(VertexUnitTest, LocksCoverWholeVerticesOfOneBuffer) {
    VertexDescriptor d = PositionColor();
    d.Add(ATTRIBUTEUSAGE_NORMAL, ATTRIBUTETYPE_FLOAT, 3, 0, 1);
    Unit u(d, 4);
    // Buffer 1 holds only the 12-byte normal, so a lock from vertex 2 points 2 x 12 = 24 bytes in.
    ASSERT_TRUE(u.unit->Lock(1, 2, -1, LOCKFLAG_SAFE));
    EXPECT_EQ(1, u.unit->GetLockedBuffer());
    EXPECT_EQ(u.buffers[1].data() + 24, u.unit->GetLockedData());
    u.unit->Unlock();
    EXPECT_EQ(-1, u.unit->GetLockedBuffer());
    EXPECT_EQ(nullptr, u.unit->GetLockedData());
    // There is no buffer 2, and vertices 3 to 4 overrun the 4-vertex unit; both are refused and
    // nothing is left locked.
    EXPECT_FALSE(u.unit->Lock(2, 0, 1, LOCKFLAG_SAFE));
    EXPECT_FALSE(u.unit->Lock(0, 3, 2, LOCKFLAG_SAFE));
    EXPECT_EQ(-1, u.unit->GetLockedBuffer());
}

TEST(VertexUnitTest, AFillInsideTheCallersLockLeavesThatLockOpen) {
    Unit u(PositionColor(), 4);
    const unsigned int lockedBefore = AttributeStream::GetLockedStreamCount();
    ASSERT_TRUE(u.unit->Lock(0, 0, -1, LOCKFLAG_SAFE));
    const PositionColorVertex vertex = {{7.0f, 8.0f, 9.0f}, 0x01020304u};
    u.unit->Fill(&vertex, PositionColor(), 1, 1, LOCKFLAG_SAFE); // locks and unlocks inside
    // The caller's lock of buffer 0 from vertex 0 is still in force after Fill.
    EXPECT_EQ(0, u.unit->GetLockedBuffer());
    const auto* bytes = static_cast<const unsigned char*>(u.unit->GetLockedData());
    ASSERT_EQ(u.buffers[0].data(), bytes);
    EXPECT_FLOAT_EQ(7.0f, BigEndianFloat(bytes + 16)); // vertex 1, not the lock's first
    EXPECT_EQ(0xCD, bytes[0]);
    u.unit->Unlock();
    EXPECT_EQ(-1, u.unit->GetLockedBuffer());
    EXPECT_FALSE(u.unit->GetVertexStream(0)->IsLocked());
    // No stream stays locked once the outer lock ends.
    EXPECT_EQ(lockedBefore, AttributeStream::GetLockedStreamCount());
}

class VertexUnitDeviceTest : public GraphicsDeviceTest {};

TEST_F(VertexUnitDeviceTest, UnitsOverExistingDataUseItInPlaceAndLeaveIt) {
    std::vector<unsigned char> data(3 * 16, 0);
    // Given data, the device makes a unit that works on that data directly and does not free it.
    VertexUnit* unit = Graphics()->CreateVertexUnit(PositionColor(), 3, {data.data()});
    ASSERT_NE(nullptr, unit);
    EXPECT_FALSE(unit->GetFreeBufferHandles());
    EXPECT_TRUE(unit->GetVertexStream(0)->IsDirectData());
    EXPECT_EQ(data.data(), unit->GetHandleForBuffer(0));
    const PositionColorVertex vertex = {{0.0f, 0.0f, -2.0f}, 0x80FF00FFu};
    // Vertex 2 starts at 32, with z at +8 and the colour's first byte 0x80 at +12.
    unit->Fill(&vertex, PositionColor(), 2, 1, LOCKFLAG_SAFE);
    EXPECT_FLOAT_EQ(-2.0f, BigEndianFloat(data.data() + 32 + 8));
    EXPECT_EQ(0x80, data[32 + 12]);
    delete unit; // the data stays the caller's
    EXPECT_EQ(0xFF, data[32 + 15]);
}

TEST_F(VertexUnitDeviceTest, UnitsMadeByTheDeviceOwnTheirBuffers) {
    VertexDescriptor d = PositionColor();
    d.Add(ATTRIBUTEUSAGE_TEXTURE, ATTRIBUTETYPE_S16, 2, 7, 1);
    // Without data, the device makes a buffer of its own for each of the two buffers.
    VertexUnit* unit = Graphics()->CreateVertexUnit(d, 10);
    ASSERT_NE(nullptr, unit);
    EXPECT_TRUE(unit->GetFreeBufferHandles());
    EXPECT_FALSE(unit->GetVertexStream(0)->IsDirectData());
    EXPECT_NE(nullptr, unit->GetHandleForBuffer(0));
    EXPECT_NE(unit->GetHandleForBuffer(0), unit->GetHandleForBuffer(1));
    const float uv[2] = {1.0f, -0.5f};
    // Filling through one stream alone: 1.0 and -0.5 become 128 and -64 with frac 7, at vertex 9.
    unit->GetVertexStream(ATTRIBUTEUSAGE_TEXTURE, 0)
        ->Fill(uv, AttributeDescription(ATTRIBUTEUSAGE_TEXTURE, ATTRIBUTETYPE_FLOAT, 2, 0), 9, 1, LOCKFLAG_SAFE);
    // Buffer 1 holds only the texture, so the read-only lock points at vertex 9's two values.
    ASSERT_TRUE(unit->Lock(1, 9, 1, LOCKFLAG_READONLY));
    const auto* bytes = static_cast<const unsigned char*>(unit->GetLockedData());
    EXPECT_EQ(128, BigEndianS16(bytes));
    EXPECT_EQ(-64, BigEndianS16(bytes + 2));
    unit->Unlock();
    delete unit; // frees both buffers through the device
}

TEST_F(VertexUnitDeviceTest, TheGraphicsLibraryReadsFilledVerticesAsFilled) {
    VertexDescriptor d = PositionColor();
    d.Add(ATTRIBUTEUSAGE_TEXTURE, ATTRIBUTETYPE_S16, 2, 7, 0);
    VertexUnit* unit = Graphics()->CreateVertexUnit(d, 2);
    ASSERT_NE(nullptr, unit);
    VertexDescriptor source;
    source.Add(ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_FLOAT, 3, 0, 0);
    source.Add(ATTRIBUTEUSAGE_COLOR, ATTRIBUTETYPE_FLOAT, 4, 0, 0);
    source.Add(ATTRIBUTEUSAGE_TEXTURE, ATTRIBUTETYPE_FLOAT, 2, 0, 0);
    // Vertex 0 is all zeros; vertex 1 carries the values checked below.
    const float vertices[2][9] = {
        {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
        {1.5f, -2.0f, 3.25f, 1.0f, 0.0f, 1.0f, 0.2f, 0.5f, -1.25f},
    };
    unit->Fill(vertices, source, 0, 2, LOCKFLAG_SAFE);
    Graphics()->SetVertexUnit(unit, true);

    // The decoder reads vertex 1 from the device's draw state for format GX_VTXFMT0 after the bind
    // above.
    const VertexDecoder decoder(GXDevice::Get().State().Draw(), GX_VTXFMT0);
    GXVertex vertex;
    decoder.Fetch(GX_VA_POS, 1, vertex);
    decoder.Fetch(GX_VA_CLR0, 1, vertex);
    decoder.Fetch(GX_VA_TEX0, 1, vertex);
    EXPECT_FLOAT_EQ(1.5f, vertex.position[0]);
    EXPECT_FLOAT_EQ(-2.0f, vertex.position[1]);
    EXPECT_FLOAT_EQ(3.25f, vertex.position[2]);
    EXPECT_FLOAT_EQ(1.0f, vertex.color[0][0]);
    EXPECT_FLOAT_EQ(0.0f, vertex.color[0][1]);
    EXPECT_FLOAT_EQ(1.0f, vertex.color[0][2]);
    // Alpha 0.2 is stored as the byte 0.2 x 255 = 51, so it reads back as 51/255.
    EXPECT_NEAR(51.0f / 255.0f, vertex.color[0][3], 1e-6f);
    // 0.5 and -1.25 times 128 give the whole numbers 64 and -160, so the S16 texture returns them
    // exactly.
    EXPECT_FLOAT_EQ(0.5f, vertex.texCoord[0][0]);
    EXPECT_FLOAT_EQ(-1.25f, vertex.texCoord[0][1]);

    // Unbinds first, so the device is not left bound to a deleted unit.
    Graphics()->SetVertexUnit(nullptr, true);
    delete unit;
}
