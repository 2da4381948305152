/*
 * Tests VertexDecoder, which is built from a GXDrawState and a format number and turns a vertex's
 * big-endian bytes into a GXVertex's float fields. The parameterized cases describe a single
 * direct attribute in format 0 and check the byte counts the decoder reports. They then decode the
 * same bytes twice, once through Decode for that attribute and once through ReadVertex for a whole
 * vertex, and both must give the expected values. The colour cases do the same for the second
 * colour slot. Two indexed tests point attributes at arrays with a stride and check that
 * ReadVertex follows 8- and 16-bit indices into them.
 */
#include "Console/gx/VertexDecoder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Describes one attribute in one encoding. The values attr, count and type pick the slot and the
// encoding, and frac is the fixed-point shift. Texture cases fill only expected[0] and
// expected[1], so expected[2] stays zero and is never compared.
struct ComponentCase {
    const char* name;
    u32 attr;
    u32 count;
    u32 type;
    u32 frac;
    // The whole direct encoding of the attribute. Because it is the only attribute described, its
    // size is also the size of the whole vertex.
    std::vector<u8> bytes;
    float expected[3];
};

class VertexDecoderComponent : public testing::TestWithParam<ComponentCase> {};

// Array and display-list values are big-endian; integers are divided by 2^frac, except
// normals, whose fraction the type fixes (6 bits for bytes, 14 for shorts). The value reads
// the same alone and as a display list's direct vertex, whose other slots start non-zero.
TEST_P(VertexDecoderComponent, DecodesTheFormatsValue) {
    const ComponentCase& c = GetParam();
    GXDrawState state;
    // Only c.attr is marked direct, and it is described in format 0, the format the decoder is
    // built for.
    state.vtxDesc[c.attr] = GX_DIRECT;
    state.vtxFormat[0][c.attr] = {c.count, c.type, c.frac};
    const VertexDecoder decoder(state, 0);
    // Example: PosS16Frac4 is three 2-byte components, so both the attribute and the vertex must
    // report 6 bytes.
    ASSERT_EQ(decoder.DirectBytes(c.attr), c.bytes.size());
    ASSERT_EQ(decoder.VertexBytes(), c.bytes.size());
    for (const bool inList : {false, true}) {
        GXVertex vertex;
        // The seeded 9s make the short forms prove that they write zeros. PosXY must leave z at 0
        // and TexS must leave t at 0, not the 9 already there.
        vertex.position[2] = 9.0f;
        vertex.texCoord[c.attr >= GX_VA_TEX0 ? c.attr - GX_VA_TEX0 : 0][1] = 9.0f;
        if (inList) {
            decoder.ReadVertex(c.bytes.data(), vertex);
        } else {
            decoder.Decode(c.attr, c.bytes.data(), vertex);
        }
        // Every attribute in these cases that is neither the position nor the normal is a texture
        // coordinate, indexed from GX_VA_TEX0.
        const float* got = c.attr == GX_VA_POS   ? vertex.position
                           : c.attr == GX_VA_NRM ? vertex.normal
                                                 : vertex.texCoord[c.attr - GX_VA_TEX0];
        const int components = c.attr >= GX_VA_TEX0 ? 2 : 3;
        for (int i = 0; i < components; ++i) {
            EXPECT_FLOAT_EQ(got[i], c.expected[i]) << i << (inList ? " in a list" : " alone");
        }
    }
}

// Worked case PosS16Frac4: 0x0010 is 16, and 16 / 2^4 = 1.0; 0xFFF0 is -16, giving -1.0; 0x0008
// gives 0.5. Normals ignore frac: in NrmS16 (frac 3), 0x4000 = 16384 over 2^14 gives 1.0, and in
// NrmS8, 0x40 = 64 over 2^6 gives 1.0. The F32 cases give the same values whatever their frac is.
// NrmNbt takes nine bytes but only the first three reach the normal.
INSTANTIATE_TEST_SUITE_P(
    Types, VertexDecoderComponent,
    testing::Values(
        ComponentCase{"PosF32", GX_VA_POS, GX_POS_XYZ, GX_F32, 5,
                      {0x3F, 0x80, 0, 0, 0xC0, 0, 0, 0, 0x3F, 0, 0, 0}, {1.0f, -2.0f, 0.5f}},
        ComponentCase{"PosS16Frac4", GX_VA_POS, GX_POS_XYZ, GX_S16, 4, {0x00, 0x10, 0xFF, 0xF0, 0x00, 0x08},
                      {1.0f, -1.0f, 0.5f}},
        ComponentCase{"PosU16Frac8", GX_VA_POS, GX_POS_XYZ, GX_U16, 8, {0x01, 0x80, 0xFF, 0xFF, 0, 0},
                      {1.5f, 65535.0f / 256.0f, 0.0f}},
        ComponentCase{"PosS8", GX_VA_POS, GX_POS_XYZ, GX_S8, 0, {0xFF, 0x7F, 0x80}, {-1.0f, 127.0f, -128.0f}},
        ComponentCase{"PosU8Frac1", GX_VA_POS, GX_POS_XYZ, GX_U8, 1, {2, 255, 1}, {1.0f, 127.5f, 0.5f}},
        ComponentCase{"PosXY", GX_VA_POS, GX_POS_XY, GX_S16, 0, {0, 3, 0xFF, 0xFE}, {3.0f, -2.0f, 0.0f}},
        ComponentCase{"NrmS8", GX_VA_NRM, GX_NRM_XYZ, GX_S8, 0, {0x40, 0xC0, 0x20}, {1.0f, -1.0f, 0.5f}},
        ComponentCase{"NrmS16", GX_VA_NRM, GX_NRM_XYZ, GX_S16, 3, {0x40, 0x00, 0xC0, 0x00, 0, 0},
                      {1.0f, -1.0f, 0.0f}},
        ComponentCase{"NrmNbtReadsTheNormal", GX_VA_NRM, GX_NRM_NBT, GX_S8, 0,
                      {0x40, 0, 0, 0, 0x40, 0, 0, 0, 0x40}, {1.0f, 0.0f, 0.0f}},
        ComponentCase{"TexS16Frac8", GX_VA_TEX0, GX_TEX_ST, GX_S16, 8, {0x01, 0x00, 0xFF, 0x80}, {1.0f, -0.5f}},
        ComponentCase{"Tex3U8Frac7", GX_VA_TEX3, GX_TEX_ST, GX_U8, 7, {0x80, 0x40}, {1.0f, 0.5f}},
        ComponentCase{"TexSF32", GX_VA_TEX1, GX_TEX_S, GX_F32, 0, {0x3F, 0x80, 0, 0}, {1.0f, 0.0f}},
        ComponentCase{"Tex2StF32", GX_VA_TEX2, GX_TEX_ST, GX_F32, 3, {0x3F, 0x80, 0, 0, 0xC0, 0, 0, 0}, {1.0f, -2.0f}},
        ComponentCase{"NrmF32", GX_VA_NRM, GX_NRM_XYZ, GX_F32, 0,
                      {0x3F, 0, 0, 0, 0xBF, 0x80, 0, 0, 0x40, 0, 0, 0}, {0.5f, -1.0f, 2.0f}}),
    [](const testing::TestParamInfo<ComponentCase>& info) { return info.param.name; });

// expected holds the 8-bit channels; the test divides them by 255 before comparing them with the
// decoder's floats.
struct ColourCase {
    const char* name;
    u32 type;
    std::vector<u8> bytes;
    u8 expected[4];
};

class VertexDecoderColour : public testing::TestWithParam<ColourCase> {};

TEST_P(VertexDecoderColour, WidensToEightBitChannels) {
    const ColourCase& c = GetParam();
    GXDrawState state;
    // Every case uses the count GX_CLR_RGBA, so the type alone sets the size: 3 bytes for RGB8 and
    // RGBA6, and 2 for RGB565 and RGBA4.
    state.vtxFormat[0][GX_VA_CLR1] = {GX_CLR_RGBA, c.type, 0};
    state.vtxDesc[GX_VA_CLR1] = GX_DIRECT;
    const VertexDecoder decoder(state, 0);
    ASSERT_EQ(decoder.DirectBytes(GX_VA_CLR1), c.bytes.size());
    for (const bool inList : {false, true}) {
        GXVertex vertex;
        if (inList) {
            decoder.ReadVertex(c.bytes.data(), vertex);
        } else {
            decoder.Decode(GX_VA_CLR1, c.bytes.data(), vertex);
        }
        for (int i = 0; i < 4; ++i) {
            // color[1] is the slot for GX_VA_CLR1, and a channel of 255 must come out as exactly
            // 1.0.
            EXPECT_FLOAT_EQ(vertex.color[1][i], c.expected[i] / 255.0f) << i << (inList ? " in a list" : " alone");
        }
    }
}

// Worked case RGB565: 0xF81F splits into red 31, green 0 and blue 31, and a full 5-bit 31 widens
// to 255. Types without alpha give an alpha of 255. In RGBA4, 0xF05A gives 15, 0, 5 and 10, and
// each times 17 gives 255, 0, 85 and 170.
INSTANTIATE_TEST_SUITE_P(Types, VertexDecoderColour,
                         testing::Values(ColourCase{"RGBA8", GX_RGBA8, {1, 2, 3, 4}, {1, 2, 3, 4}},
                                         ColourCase{"RGB8", GX_RGB8, {10, 20, 30}, {10, 20, 30, 255}},
                                         ColourCase{"RGB565", GX_RGB565, {0xF8, 0x1F}, {255, 0, 255, 255}},
                                         ColourCase{"RGB565Green", GX_RGB565, {0x07, 0xE0}, {0, 255, 0, 255}},
                                         ColourCase{"RGBA4", GX_RGBA4, {0xF0, 0x5A}, {255, 0, 85, 170}},
                                         // 10, 33, 17 repeat their top bits into the low ones.
                                         ColourCase{"RGB565Mid", GX_RGB565, {0x54, 0x31}, {82, 134, 140, 255}},
                                         // 63, 0, 21, 42 in six bits each.
                                         ColourCase{"RGBA6", GX_RGBA6, {0xFC, 0x05, 0x6A}, {255, 0, 85, 170}}),
                         [](const testing::TestParamInfo<ColourCase>& info) { return info.param.name; });

// Indexed attributes read element index of their array at base + index x stride.
TEST(VertexDecoder, IndexedVertexReadsItsArraysByStride) {
    GXDrawState state;
    // A 16-bit position index plus an 8-bit colour index make a 3-byte vertex in the list, which
    // is the size the decoder is asserted to report.
    state.vtxDesc[GX_VA_POS] = GX_INDEX16;
    state.vtxDesc[GX_VA_CLR0] = GX_INDEX8;
    // The formats are described in format 2 and the decoder is built for 2, so format 0's empty
    // entries must not be the ones read.
    state.vtxFormat[2][GX_VA_POS] = {GX_POS_XYZ, GX_S16, 0};
    state.vtxFormat[2][GX_VA_CLR0] = {GX_CLR_RGBA, GX_RGB8, 0};
    // Element 2 lies at base + 2 × 8. The stride of 8 is larger than the 6 bytes an S16 XYZ uses,
    // so the trailing 0xEE bytes are padding that the decoder must step over.
    const u8 positions[3][8] = {{}, {}, {0, 7, 0xFF, 0xF9, 0, 1, 0xEE, 0xEE}};
    // RGB8 reads three bytes of element 1. The fourth byte, 0xEE, is not read, which is why alpha
    // comes out as 1.0 rather than from that byte.
    const u8 colours[2][4] = {{}, {9, 8, 7, 0xEE}};
    state.arrays[GX_VA_POS] = {positions, 8};
    state.arrays[GX_VA_CLR0] = {colours, 4};
    const VertexDecoder decoder(state, 2);
    ASSERT_EQ(decoder.VertexBytes(), 3u);
    // The position index 0x0002 comes first, high byte first, followed by the colour index 1.
    const u8 list[3] = {0x00, 0x02, 0x01};
    GXVertex vertex;
    decoder.ReadVertex(list, vertex);
    // The position's three big-endian shorts 0x0007, 0xFFF9 and 0x0001 give 7, -7 and 1.
    EXPECT_FLOAT_EQ(vertex.position[0], 7.0f);
    EXPECT_FLOAT_EQ(vertex.position[1], -7.0f);
    EXPECT_FLOAT_EQ(vertex.position[2], 1.0f);
    EXPECT_FLOAT_EQ(vertex.color[0][0], 9 / 255.0f);
    EXPECT_FLOAT_EQ(vertex.color[0][2], 7 / 255.0f);
    EXPECT_FLOAT_EQ(vertex.color[0][3], 1.0f);
}

// A 16-bit index reaches past the first 256 elements: both of its bytes count, high first.
TEST(VertexDecoder, ASixteenBitIndexReadsBothOfItsBytes) {
    GXDrawState state;
    state.vtxDesc[GX_VA_POS] = GX_INDEX16;
    state.vtxFormat[0][GX_VA_POS] = {GX_POS_XYZ, GX_S16, 0};
    // With 259 elements of 6 bytes each, index 258 is still inside the array.
    std::vector<u8> positions(259 * 6, 0);
    positions[2 * 6 + 1] = 2;    // element 2: x = 2, what the low byte alone would reach
    positions[258 * 6 + 1] = 9;  // element 258 (0x0102): x = 9
    state.arrays[GX_VA_POS] = {positions.data(), 6};
    const VertexDecoder decoder(state, 0);
    // The index bytes make 0x0102 = 258. A decoder reading only the low byte would land on element
    // 2 and give x = 2 instead of 9.
    const u8 list[2] = {0x01, 0x02};
    GXVertex vertex;
    decoder.ReadVertex(list, vertex);
    EXPECT_FLOAT_EQ(vertex.position[0], 9.0f);
}

}  // namespace
