#include "HeadlessGXTest.h"
#include "Console/gx/DCache.h"
#include "Console/gx/GX.h"
#include "Console/gx/GXDevice.h"
#include "Console/gx/GXDraw.h"
#include "Console/gx/GXTexObj.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Raster and pixel state checked by reading the EFB back: culling, scissor and the write
// masks of a draw.
class GXRasterTest : public PassThroughGXTest {
protected:
    // A triangle over the top-left quarter of the screen; clockwise as the viewer sees it
    // (top-left, top-centre, middle-left), or counter-clockwise.
    static void TopLeftTriangle(bool clockwise, GXColor c) {
        const f32 corners[3][2] = {{-1, 1}, {0, 1}, {-1, 0}};
        const int order[2][3] = {{0, 2, 1}, {0, 1, 2}};
        GXBegin(GX_TRIANGLES, GX_VTXFMT1, 3);
        for (int i : order[clockwise ? 1 : 0]) {
            GXPosition3f32(corners[i][0], corners[i][1], -0.5f);
            GXColor4u8(c.r, c.g, c.b, c.a);
        }
        GXEnd();
    }

    // An 8 x 4 I8 texture whose columns hold the given intensities, loaded into map 0.
    static void LoadColumns(GXTexObj& texture, const u8 (&columns)[8]) {
        alignas(32) static u8 texels[32];
        for (u32 i = 0; i < 32; ++i) {
            texels[i] = columns[i % 8];
        }
        DCFlushRange(texels, sizeof(texels));
        GXInitTexObj(&texture, texels, 8, 4, GX_TF_I8, GX_CLAMP, GX_CLAMP, GX_FALSE);
    }

    // Stage 0 shows map 0 through coordinates generated from the position by texture
    // matrix 0.
    static void ShowTextureFromPosition(const GXTexObj& texture, GXTexGenType type) {
        GXLoadTexObj(&texture, GX_TEXMAP0);
        GXSetNumTexGens(1);
        GXSetTexCoordGen2(GX_TEXCOORD0, type, GX_TG_POS, GX_TEXMTX0, GX_FALSE, GX_PTIDENTITY);
        GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR0A0);
        GXSetTevColorIn(GX_TEVSTAGE0, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_TEXC);
        ScreenQuad({255, 255, 255, 255});
    }
};

struct CullCase {
    const char* name;
    GXCullMode mode;
    bool keepsClockwise;
    bool keepsCounterClockwise;
};

class GXCullTest : public GXRasterTest, public testing::WithParamInterface<CullCase> {};

// Front faces are the ones the viewer sees clockwise, as the game's meshes are wound.
TEST_P(GXCullTest, RemovesTheFacesTheModeNames) {
    const CullCase& c = GetParam();
    GXSetCullMode(c.mode);
    TopLeftTriangle(true, {255, 0, 0, 255});
    EXPECT_EQ(PeekArgb(10, 10), c.keepsClockwise ? 0xFFFF0000u : 0u);
    ClearEfb({0, 0, 0, 0});
    TopLeftTriangle(false, {255, 0, 0, 255});
    EXPECT_EQ(PeekArgb(10, 10), c.keepsCounterClockwise ? 0xFFFF0000u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Modes, GXCullTest,
                         testing::Values(CullCase{"None", GX_CULL_NONE, true, true},
                                         CullCase{"Front", GX_CULL_FRONT, false, true},
                                         CullCase{"Back", GX_CULL_BACK, true, false},
                                         CullCase{"All", GX_CULL_ALL, false, false}),
                         [](const testing::TestParamInfo<CullCase>& info) { return info.param.name; });

// The scissor rectangle counts from the top-left corner, like the viewport.
TEST_F(GXRasterTest, ScissorKeepsItsRectangleFromTheTopLeft) {
    GXSetScissor(100, 50, 20, 10);
    ScreenQuad({0, 255, 0, 255});
    EXPECT_EQ(PeekArgb(100, 50), 0xFF00FF00u);
    EXPECT_EQ(PeekArgb(119, 59), 0xFF00FF00u);
    EXPECT_EQ(PeekArgb(99, 50), 0u);
    EXPECT_EQ(PeekArgb(100, 49), 0u);
    EXPECT_EQ(PeekArgb(120, 55), 0u);
    EXPECT_EQ(PeekArgb(110, 60), 0u);
    EXPECT_EQ(PeekArgb(110, 480 - 55), 0u);
}

struct MaskCase {
    const char* name;
    bool colour;
    bool alpha;
    u32 expected;
};

class GXWriteMaskTest : public GXRasterTest, public testing::WithParamInterface<MaskCase> {};

TEST_P(GXWriteMaskTest, DrawWritesOnlyWhatTheMasksAllow) {
    const MaskCase& c = GetParam();
    ClearEfb({10, 20, 30, 40});
    GXSetColorUpdate(c.colour ? GX_TRUE : GX_FALSE);
    GXSetAlphaUpdate(c.alpha ? GX_TRUE : GX_FALSE);
    ScreenQuad({200, 150, 100, 250});
    EXPECT_EQ(PeekArgb(320, 240), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Masks, GXWriteMaskTest,
                         testing::Values(MaskCase{"Both", true, true, 0xFAC89664u},
                                         MaskCase{"ColourOnly", true, false, 0x28C89664u},
                                         MaskCase{"AlphaOnly", false, true, 0xFA0A141Eu},
                                         MaskCase{"Neither", false, false, 0x280A141Eu}),
                         [](const testing::TestParamInfo<MaskCase>& info) { return info.param.name; });

// Without colour channels the rasterised colour a stage reads is zero.
TEST_F(GXRasterTest, NoColourChannelsRasteriseZero) {
    GXSetNumChans(0);
    GXSetTevColorIn(GX_TEVSTAGE0, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_RASC);
    GXSetTevColorOp(GX_TEVSTAGE0, GX_TEV_ADD, GX_TB_ADDHALF, GX_CS_SCALE_1, GX_TRUE, GX_TEVPREV);
    GXSetTevAlphaIn(GX_TEVSTAGE0, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_KONST);
    GXSetTevKAlphaSel(GX_TEVSTAGE0, GX_TEV_KASEL_1);
    ScreenQuad({255, 255, 255, 255});
    const u32 argb = PeekArgb(320, 240);
    EXPECT_EQ(argb >> 24, 0xFFu);
    for (int shift : {0, 8, 16}) {
        EXPECT_LE(std::abs(int(argb >> shift & 0xFF) - 128), 1) << std::hex << argb;
    }
}

struct TexGenCase {
    const char* name;
    GXTexGenType type;
    u32 intensity;
};

class GXTexGenTest : public GXRasterTest, public testing::WithParamInterface<TexGenCase> {};

// Coordinates from the position through texture matrix 0: s = (x + 1) / q with q = 2 for a
// 3x4 matrix (projected), and s = x + 1 for a 2x4 one, whose third row is never read. At
// x = -0.25 that is the dark left half (s = 0.375) or the bright right half (s = 0.75).
TEST_P(GXTexGenTest, MatrixOfThePositionProjectsOnlyWhenThreeRowsDeep) {
    const TexGenCase& c = GetParam();
    GXTexObj texture;
    LoadColumns(texture, {0, 0, 0, 0, 255, 255, 255, 255});
    const f32 matrix[3][4] = {{1, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 2}};
    GXLoadTexMtxImm(matrix, GX_TEXMTX0, c.type == GX_TG_MTX3x4 ? GX_MTX3x4 : GX_MTX2x4);
    ShowTextureFromPosition(texture, c.type);
    EXPECT_EQ(PeekArgb(240, 240) & 0xFFFFFF, c.intensity * 0x010101u);
}

INSTANTIATE_TEST_SUITE_P(Types, GXTexGenTest,
                         testing::Values(TexGenCase{"Projective3x4", GX_TG_MTX3x4, 0},
                                         TexGenCase{"Affine2x4", GX_TG_MTX2x4, 255}),
                         [](const testing::TestParamInfo<TexGenCase>& info) { return info.param.name; });

struct WrapCase {
    const char* name;
    GXTexWrapMode mode;
    u32 texel;
};

class GXWrapTest : public GXRasterTest, public testing::WithParamInterface<WrapCase> {};

// A row of texels 0, 32, ... 224 sampled at s = 1.3 with the nearest filter: clamped to the
// last texel, repeated at 0.3 (texel 2) or mirrored at 0.7 (texel 5).
TEST_P(GXWrapTest, CoordinatePastTheEdgeFollowsTheWrapMode) {
    const WrapCase& c = GetParam();
    GXTexObj texture;
    LoadColumns(texture, {0, 32, 64, 96, 128, 160, 192, 224});
    GXInitTexObjWrapMode(&texture, c.mode, GX_CLAMP);
    GXInitTexObjFilter(&texture, GX_NEAR, GX_NEAR);
    const f32 matrix[2][4] = {{0, 0, 0, 1.3f}, {0, 0, 0, 0.5f}};
    GXLoadTexMtxImm(matrix, GX_TEXMTX0, GX_MTX2x4);
    ShowTextureFromPosition(texture, GX_TG_MTX2x4);
    EXPECT_EQ(PeekArgb(320, 240) & 0xFFFFFF, c.texel * 32 * 0x010101u);
}

INSTANTIATE_TEST_SUITE_P(Modes, GXWrapTest,
                         testing::Values(WrapCase{"Clamp", GX_CLAMP, 7}, WrapCase{"Repeat", GX_REPEAT, 2},
                                         WrapCase{"Mirror", GX_MIRROR, 5}),
                         [](const testing::TestParamInfo<WrapCase>& info) { return info.param.name; });

// Only the texel pointer changes: the size, format, wrap and filter stay the object's.
TEST_F(GXRasterTest, NewTexelDataKeepsTheObjectsSettings) {
    GXTexObj texture;
    LoadColumns(texture, {0, 0, 0, 0, 0, 0, 0, 0});
    GXInitTexObjWrapMode(&texture, GX_REPEAT, GX_CLAMP);
    GXInitTexObjFilter(&texture, GX_NEAR, GX_NEAR);
    alignas(32) static u8 other[32];
    for (u32 i = 0; i < 32; ++i) {
        other[i] = u8(255 - (i % 8) * 32);
    }
    DCFlushRange(other, sizeof(other));
    GXInitTexObjData(&texture, other);
    const f32 matrix[2][4] = {{0, 0, 0, 1.3f}, {0, 0, 0, 0.5f}};
    GXLoadTexMtxImm(matrix, GX_TEXMTX0, GX_MTX2x4);
    ShowTextureFromPosition(texture, GX_TG_MTX2x4);
    EXPECT_EQ(PeekArgb(320, 240) & 0xFFFFFF, 191 * 0x010101u);
}

struct KonstCase {
    const char* name;
    GXTevKColorSel colour;
    GXTevKAlphaSel alpha;
    u32 expected;
};

class GXKonstTest : public GXRasterTest, public testing::WithParamInterface<KonstCase> {};

// The KONST input reads the constant (or fraction) the stage's selections name.
TEST_P(GXKonstTest, KonstInputReadsTheSelectedConstant) {
    const KonstCase& c = GetParam();
    GXSetTevKColor(GX_KCOLOR0, {0x10, 0x20, 0x30, 0x40});
    GXSetTevKColor(GX_KCOLOR1, {0x50, 0x60, 0x70, 0x80});
    GXSetTevKColor(GX_KCOLOR2, {0x90, 0xA0, 0xB0, 0xC0});
    GXSetTevKColor(GX_KCOLOR3, {0xD0, 0xE0, 0xF0, 0xFE});
    GXSetTevKColorSel(GX_TEVSTAGE0, c.colour);
    GXSetTevKAlphaSel(GX_TEVSTAGE0, c.alpha);
    GXSetTevColorIn(GX_TEVSTAGE0, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_KONST);
    GXSetTevAlphaIn(GX_TEVSTAGE0, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_KONST);
    ScreenQuad({255, 255, 255, 255});
    EXPECT_EQ(PeekArgb(320, 240), c.expected) << std::hex << PeekArgb(320, 240);
}

INSTANTIATE_TEST_SUITE_P(
    Selections, GXKonstTest,
    testing::Values(KonstCase{"K0", GX_TEV_KCSEL_K0, GX_TEV_KASEL_K0_A, 0x40102030u},
                    KonstCase{"K3WithK3Alpha", GX_TEV_KCSEL_K3, GX_TEV_KASEL_K3_A, 0xFED0E0F0u},
                    KonstCase{"K1WithK0Alpha", GX_TEV_KCSEL_K1, GX_TEV_KASEL_K0_A, 0x40506070u},
                    KonstCase{"K2AlphaAsColour", GX_TEV_KCSEL_K2_A, GX_TEV_KASEL_K1_R, 0x50C0C0C0u},
                    KonstCase{"Fractions", GX_TEV_KCSEL_1_2, GX_TEV_KASEL_1, 0xFF808080u}),
    [](const testing::TestParamInfo<KonstCase>& info) { return info.param.name; });

// Strips and fans draw every triangle their vertices make; lines and points draw too, a
// point as wide as its size in sixths of a pixel.
TEST_F(GXRasterTest, StripFanLinesAndPointsDrawEveryPrimitive) {
    auto vertex = [](f32 x, f32 y) {
        GXPosition3f32(x, y, -0.5f);
        GXColor4u8(255, 255, 255, 255);
    };
    GXBegin(GX_TRIANGLESTRIP, GX_VTXFMT1, 4);
    vertex(-1, 1);
    vertex(-1, 0);
    vertex(0, 1);
    vertex(0, 0);
    GXEnd();
    EXPECT_EQ(PeekArgb(10, 10), 0xFFFFFFFFu);
    EXPECT_EQ(PeekArgb(310, 230), 0xFFFFFFFFu);

    GXBegin(GX_TRIANGLEFAN, GX_VTXFMT1, 4);
    vertex(0, 1);
    vertex(1, 1);
    vertex(1, 0);
    vertex(0, 0);
    GXEnd();
    EXPECT_EQ(PeekArgb(630, 10), 0xFFFFFFFFu);
    EXPECT_EQ(PeekArgb(330, 230), 0xFFFFFFFFu);

    // Through the centre of pixel row 300.
    const f32 row = 1.0f - 300.5f / 240.0f;
    GXBegin(GX_LINES, GX_VTXFMT1, 2);
    vertex(-1, row);
    vertex(1, row);
    GXEnd();
    EXPECT_EQ(PeekArgb(100, 300), 0xFFFFFFFFu);
    EXPECT_EQ(PeekArgb(100, 302), 0u);

    GXSetPointSize(60, 0);
    GXBegin(GX_POINTS, GX_VTXFMT1, 1);
    vertex(0, -0.5f);
    GXEnd();
    EXPECT_EQ(PeekArgb(323, 363), 0xFFFFFFFFu);
    EXPECT_EQ(PeekArgb(327, 360), 0u);
}

}  // namespace
