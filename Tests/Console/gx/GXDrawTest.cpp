#include "HeadlessGXTest.h"
#include "Console/gx/DCache.h"
#include "Console/gx/GX.h"
#include "Console/gx/GXDevice.h"
#include "Console/gx/GXDraw.h"
#include "Console/gx/GXRenderer.h"
#include "Console/gx/GXStreamRing.h"
#include "Console/gx/ProgramUniforms.h"
#include "Console/gx/GXTexObj.h"
#include "Console/os/ByteOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr u16 kCentreX = 320;
constexpr u16 kCentreY = 240;

struct ScreenRgba {
    int r, g, b, a;
};

class GXDrawTest : public HeadlessGXTest {
protected:
    void SetUp() override {
        HeadlessGXTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        Clear({0, 0, 0, 255});
        SetUpPassThrough();
    }

    void Clear(GXColor colour) { ClearEfb(colour); }

    static void Stage(u32 stage, GXTevColorArg a, GXTevColorArg b, GXTevColorArg c, GXTevColorArg d,
                      GXTevOp op = GX_TEV_ADD, GXTevBias bias = GX_TB_ZERO, GXTevScale scale = GX_CS_SCALE_1,
                      GXBool clamp = GX_TRUE, GXTevRegID out = GX_TEVPREV) {
        const GXTevStageID id = GXTevStageID(stage);
        GXSetTevColorIn(id, a, b, c, d);
        GXSetTevColorOp(id, op, bias, scale, clamp, out);
    }

    // A quad over the whole screen at view depth z.
    static void Quad(GXColor c, f32 z = -0.5f) {
        GXBegin(GX_QUADS, GX_VTXFMT1, 4);
        const f32 corners[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
        for (const auto& corner : corners) {
            GXPosition3f32(corner[0], corner[1], z);
            GXColor4u8(c.r, c.g, c.b, c.a);
        }
        GXEnd();
    }

    // Vertices carry texture coordinates, which generator 0 passes on.
    static void TextureCoordinates() {
        GXSetVtxDesc(GX_VA_TEX0, GX_DIRECT);
        GXSetVtxAttrFmt(GX_VTXFMT1, GX_VA_TEX0, GX_TEX_ST, GX_F32, 0);
        GXSetNumTexGens(1);
        GXSetTexCoordGen2(GX_TEXCOORD0, GX_TG_MTX2x4, GX_TG_TEX0, GX_IDENTITY, GX_FALSE, GX_PTIDENTITY);
    }

    // A screen-filling quad of the vertex colour, its texture coordinates running from (0, 0)
    // at the top left to (1, 1).
    static void TexturedQuad(GXColor c) {
        GXBegin(GX_QUADS, GX_VTXFMT1, 4);
        const f32 corners[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
        for (const auto& corner : corners) {
            GXPosition3f32(corner[0], corner[1], -0.5f);
            GXColor4u8(c.r, c.g, c.b, c.a);
            GXTexCoord2f32((corner[0] + 1) / 2, (1 - corner[1]) / 2);
        }
        GXEnd();
    }

    // A point light straight in front, white material, ambient 40; vertices carry normals.
    static void LightInFront() {
        GXSetVtxDesc(GX_VA_NRM, GX_DIRECT);
        GXSetVtxAttrFmt(GX_VTXFMT1, GX_VA_NRM, GX_NRM_XYZ, GX_F32, 0);
        GXSetChanCtrl(GX_COLOR0A0, GX_TRUE, GX_SRC_REG, GX_SRC_REG, GX_LIGHT0, GX_DF_CLAMP, GX_AF_NONE);
        GXSetChanAmbColor(GX_COLOR0A0, {40, 40, 40, 255});
        GXSetChanMatColor(GX_COLOR0A0, {255, 255, 255, 255});
        GXLightObj light;
        GXInitLightPos(&light, 0, 0, 1000);
        GXInitLightColor(&light, {200, 100, 0, 255});
        GXLoadLightObjImm(&light, GX_LIGHT0);
    }

    // A screen-filling quad whose normals point along z by normalZ.
    static void LitQuad(f32 normalZ) {
        GXBegin(GX_QUADS, GX_VTXFMT1, 4);
        const f32 corners[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
        for (const auto& corner : corners) {
            GXPosition3f32(corner[0], corner[1], -0.5f);
            GXNormal3f32(0, 0, normalZ);
            GXColor4u8(0, 0, 0, 255);
        }
        GXEnd();
    }

    // An 8 × 4 I8 texture on map 0, nearest and clamped, read alone by stage 0 through
    // coordinate 0, which generator 0 makes from source through matrix.
    static void SampleI8Texture(u8* texels, GXTexGenSrc source, u32 matrix) {
        GXTexObj texture;
        GXInitTexObj(&texture, texels, 8, 4, GX_TF_I8, GX_CLAMP, GX_CLAMP, GX_FALSE);
        GXInitTexObjFilter(&texture, GX_NEAR, GX_NEAR);
        GXLoadTexObj(&texture, GX_TEXMAP0);
        GXSetNumTexGens(1);
        GXSetTexCoordGen2(GX_TEXCOORD0, GX_TG_MTX2x4, source, matrix, GX_FALSE, GX_PTIDENTITY);
        GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR_NULL);
        Stage(0, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_TEXC);
    }

    static ScreenRgba Peek(u16 x = kCentreX, u16 y = kCentreY) {
        const u32 argb = PeekArgb(x, y);
        return {int(argb >> 16 & 0xFF), int(argb >> 8 & 0xFF), int(argb & 0xFF), int(argb >> 24)};
    }

    static void ExpectNear(ScreenRgba got, ScreenRgba want, int tolerance = 1) {
        EXPECT_LE(std::abs(got.r - want.r), tolerance) << got.r << " vs " << want.r;
        EXPECT_LE(std::abs(got.g - want.g), tolerance) << got.g << " vs " << want.g;
        EXPECT_LE(std::abs(got.b - want.b), tolerance) << got.b << " vs " << want.b;
    }

};

// The top-left corner of the screen is the top-left of the EFB.
TEST_F(GXDrawTest, VertexColouredTriangleLandsTopLeft) {
    GXBegin(GX_TRIANGLES, GX_VTXFMT1, 3);
    GXPosition3f32(-1, 1, -0.5f);
    GXColor4u8(255, 0, 0, 255);
    GXPosition3f32(0, 1, -0.5f);
    GXColor4u8(255, 0, 0, 255);
    GXPosition3f32(-1, 0, -0.5f);
    GXColor4u8(255, 0, 0, 255);
    GXEnd();
    ExpectNear(Peek(10, 10), {255, 0, 0, 255}, 0);
    ExpectNear(Peek(630, 470), {0, 0, 0, 255}, 0);
    ExpectNear(Peek(10, 470), {0, 0, 0, 255}, 0);
}

TEST_F(GXDrawTest, FixedPointPositionsUseTheFormatsFraction) {
    GXSetVtxAttrFmt(GX_VTXFMT1, GX_VA_POS, GX_POS_XYZ, GX_S16, 4);
    GXBegin(GX_TRIANGLES, GX_VTXFMT1, 3);
    // 16 is 1.0 with four fraction bits: the triangle covers the bottom-right corner.
    GXPosition3s16(16, -16, -8);
    GXColor4u8(0, 255, 0, 255);
    GXPosition3s16(0, -16, -8);
    GXColor4u8(0, 255, 0, 255);
    GXPosition3s16(16, 0, -8);
    GXColor4u8(0, 255, 0, 255);
    GXEnd();
    ExpectNear(Peek(630, 470), {0, 255, 0, 255}, 0);
    ExpectNear(Peek(10, 10), {0, 0, 0, 255}, 0);
}

// One I8 tile of intensity 128 modulated by the vertex colour.
TEST_F(GXDrawTest, StageModulatesTextureByVertexColour) {
    alignas(32) static u8 texels[32];
    std::memset(texels, 128, sizeof(texels));
    GXTexObj texture;
    GXInitTexObj(&texture, texels, 8, 4, GX_TF_I8, GX_CLAMP, GX_CLAMP, GX_FALSE);
    GXLoadTexObj(&texture, GX_TEXMAP0);
    TextureCoordinates();
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR0A0);
    Stage(0, GX_CC_ZERO, GX_CC_TEXC, GX_CC_RASC, GX_CC_ZERO);
    TexturedQuad({200, 100, 50, 255});
    ExpectNear(Peek(), {100, 50, 25, 255});
}

// A draw carries a map's texture only when it changed since the last draw that carried the map;
// the render thread keeps it for the draws after. Whatever the draws in between sampled, each
// draw shows the object and palette its map holds at the draw: a texture drawn again, another
// loaded while no stage sampled the map, the first one back, and a colour-index texture whose
// palette slot was loaded with other entries since.
TEST_F(GXDrawTest, EachDrawSamplesTheTextureItsMapHoldsThen) {
    alignas(32) static u8 dark[32];
    alignas(32) static u8 bright[32];
    alignas(32) static u8 indices[32];
    std::memset(dark, 0x40, sizeof(dark));
    std::memset(bright, 0xC0, sizeof(bright));
    std::memset(indices, 0, sizeof(indices));
    DCFlushRange(dark, sizeof(dark));
    DCFlushRange(bright, sizeof(bright));
    DCFlushRange(indices, sizeof(indices));
    GXTexObj darkObj;
    GXTexObj brightObj;
    GXTexObj indexed;
    GXInitTexObj(&darkObj, dark, 8, 4, GX_TF_I8, GX_CLAMP, GX_CLAMP, GX_FALSE);
    GXInitTexObj(&brightObj, bright, 8, 4, GX_TF_I8, GX_CLAMP, GX_CLAMP, GX_FALSE);
    GXInitTexObjCI(&indexed, indices, 8, 4, GX_TF_C8, GX_CLAMP, GX_CLAMP, GX_FALSE, 0);
    alignas(32) static u8 palette[2];
    GXTlutObj tlut;
    GXInitTlutObj(&tlut, palette, GX_TL_RGB565, 1);
    TextureCoordinates();
    Stage(0, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_TEXC);
    const auto sampling = [](bool on) {
        GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, on ? GX_TEXMAP0 : GX_TEXMAP_NULL, GX_COLOR_NULL);
    };
    const auto loadPalette = [&](u8 high, u8 low) {
        palette[0] = high;
        palette[1] = low;
        GXLoadTlut(&tlut, 0);
    };
    enum Step { LoadDark, Redraw, LoadIndexed, PaletteRed, PaletteGreen, DrawUnsampled };
    const struct {
        const char* name;
        Step step;
        ScreenRgba expected;
    } steps[] = {
        {"dark", LoadDark, {0x40, 0x40, 0x40, 255}},
        {"dark again", LoadDark, {0x40, 0x40, 0x40, 255}},
        {"no map sampled", DrawUnsampled, {0, 0, 0, 255}},
        {"bright loaded while unsampled", Redraw, {0xC0, 0xC0, 0xC0, 255}},
        {"dark back", LoadDark, {0x40, 0x40, 0x40, 255}},
        {"a palette, the map not indexed", PaletteRed, {0x40, 0x40, 0x40, 255}},
        {"indexed texture", LoadIndexed, {255, 0, 0, 255}},
        {"green palette", PaletteGreen, {0, 255, 0, 255}},
        {"red palette again", PaletteRed, {255, 0, 0, 255}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        sampling(step.step != DrawUnsampled);
        if (step.step == LoadDark) {
            GXLoadTexObj(&darkObj, GX_TEXMAP0);
        } else if (step.step == LoadIndexed) {
            GXLoadTexObj(&indexed, GX_TEXMAP0);
        } else if (step.step == PaletteRed) {
            loadPalette(0xF8, 0x00);
        } else if (step.step == PaletteGreen) {
            loadPalette(0x07, 0xE0);
        } else if (step.step == DrawUnsampled) {
            // The map changes while no stage samples it.
            GXLoadTexObj(&brightObj, GX_TEXMAP0);
        }
        TexturedQuad({255, 255, 255, 255});
        ExpectNear(Peek(), step.expected, 0);
    }
}

// Texture data met for the first time in a draw is uploaded on the way: that must not take
// the place of a map bound before it for the same draw. Map 0 (dark) is met first, map 1
// (bright, new as well) after it; the stages show map 0 and only pass map 1's stage over.
TEST_F(GXDrawTest, ANewTextureOnALaterMapLeavesTheEarlierMapsInPlace) {
    alignas(32) static u8 dark[32];
    alignas(32) static u8 bright[32];
    std::memset(dark, 0x40, sizeof(dark));
    std::memset(bright, 0xC0, sizeof(bright));
    GXTexObj first;
    GXTexObj second;
    GXInitTexObj(&first, dark, 8, 4, GX_TF_I8, GX_CLAMP, GX_CLAMP, GX_FALSE);
    GXInitTexObj(&second, bright, 8, 4, GX_TF_I8, GX_CLAMP, GX_CLAMP, GX_FALSE);
    GXLoadTexObj(&first, GX_TEXMAP0);
    GXLoadTexObj(&second, GX_TEXMAP1);
    TextureCoordinates();
    GXSetNumTevStages(2);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR_NULL);
    Stage(0, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_TEXC);
    GXSetTevOrder(GXTevStageID(1), GX_TEXCOORD0, GX_TEXMAP1, GX_COLOR_NULL);
    Stage(1, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_CPREV);
    GXSetTevAlphaIn(GXTevStageID(1), GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_APREV);
    GXSetTevAlphaOp(GXTevStageID(1), GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, GX_TEVPREV);
    TexturedQuad({255, 255, 255, 255});
    ExpectNear(Peek(), {0x40, 0x40, 0x40, 255}, 0);
}

TEST_F(GXDrawTest, TwoStagesWithRegistersAndConstants) {
    GXSetTevColor(GX_TEVREG0, {100, 200, 40, 255});
    GXSetTevKColor(GX_KCOLOR0, {200, 128, 255, 255});
    GXSetNumTevStages(2);
    // Stage 0: R1 = C0 x K0; stage 1: P = C1 + ras.
    Stage(0, GX_CC_ZERO, GX_CC_C0, GX_CC_KONST, GX_CC_ZERO, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE,
          GX_TEVREG1);
    GXSetTevKColorSel(GX_TEVSTAGE0, GX_TEV_KCSEL_K0);
    GXSetTevOrder(GXTevStageID(1), GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR0A0);
    Stage(1, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_C1);
    Stage(1, GX_CC_ZERO, GX_CC_ONE, GX_CC_RASC, GX_CC_C1);
    GXSetTevAlphaIn(GXTevStageID(1), GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_RASA);
    GXSetTevAlphaOp(GXTevStageID(1), GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, GX_TEVPREV);
    Quad({10, 20, 30, 255});
    ExpectNear(Peek(), {78 + 10, 100 + 20, 40 + 30, 255});
}

// Each colour written for a vertex fills the next colour its description has: the second goes
// to the second channel, which the stage then shows.
TEST_F(GXDrawTest, AVertexsSecondColourFeedsTheSecondChannel) {
    GXSetVtxDesc(GX_VA_CLR1, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT1, GX_VA_CLR1, GX_CLR_RGBA, GX_RGBA8, 0);
    GXSetNumChans(2);
    GXSetChanCtrl(GX_COLOR1A1, GX_FALSE, GX_SRC_REG, GX_SRC_VTX, 0, GX_DF_NONE, GX_AF_NONE);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR1A1);
    GXBegin(GX_QUADS, GX_VTXFMT1, 4);
    const f32 corners[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
    for (const auto& corner : corners) {
        GXPosition3f32(corner[0], corner[1], -0.5f);
        GXColor4u8(10, 20, 30, 255);
        GXColor4u8(200, 100, 50, 255);
    }
    GXEnd();
    ExpectNear(Peek(), {200, 100, 50, 255});
}

// A signed register keeps values below zero (and above one) through a stage that does not
// clamp; the next stage brings the result into range.
TEST_F(GXDrawTest, SignedRegisterValuesCarryThroughUnclampedStages) {
    GXSetTevColorS10(GX_TEVREG0, {-111, 300, -2000, 255});
    GXSetNumTevStages(2);
    // Stage 0: R0 = C0 + 0.5, unclamped; stage 1: P = R0 + ras x 0.5, clamped.
    Stage(0, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_C0, GX_TEV_ADD, GX_TB_ADDHALF, GX_CS_SCALE_1, GX_FALSE,
          GX_TEVREG0);
    GXSetTevOrder(GXTevStageID(1), GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR0A0);
    Stage(1, GX_CC_ZERO, GX_CC_RASC, GX_CC_HALF, GX_CC_C0);
    GXSetTevAlphaIn(GXTevStageID(1), GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_RASA);
    GXSetTevAlphaOp(GXTevStageID(1), GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, GX_TEVPREV);
    Quad({100, 100, 100, 255});
    // Red: -111 + 128 + 50; green: 300 + 128 + 50, clamped; blue: -1024 (the register's floor)
    // + 128 + 50, clamped.
    ExpectNear(Peek(), {67, 255, 0, 255});
}

struct OpCase {
    const char* name;
    GXTevOp op;
    GXTevBias bias;
    GXTevScale scale;
    GXTevColorArg a, b, c, d;
    ScreenRgba expected;
};

class GXTevOpTest : public GXDrawTest, public testing::WithParamInterface<OpCase> {};

// C0 = (100, 150, 200), C1 = (150, 150, 100), K0 = (50, 60, 70).
TEST_P(GXTevOpTest, OneStageForm) {
    const OpCase& form = GetParam();
    GXSetTevColor(GX_TEVREG0, {100, 150, 200, 255});
    GXSetTevColor(GX_TEVREG1, {150, 150, 100, 255});
    GXSetTevKColor(GX_KCOLOR0, {50, 60, 70, 255});
    Stage(0, form.a, form.b, form.c, form.d, form.op, form.bias, form.scale);
    Quad({0, 0, 0, 255});
    ExpectNear(Peek(), form.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, GXTevOpTest,
    testing::Values(
        OpCase{"Subtract", GX_TEV_SUB, GX_TB_ZERO, GX_CS_SCALE_1, GX_CC_ZERO, GX_CC_C1, GX_CC_ONE, GX_CC_C0, {0, 0, 100, 0}},
        OpCase{"CompareRgb8Greater", GX_TEV_COMP_RGB8_GT, GX_TB_ZERO, GX_CS_SCALE_1, GX_CC_C0, GX_CC_C1, GX_CC_KONST,
               GX_CC_ZERO, {0, 0, 70, 0}},
        OpCase{"CompareR8Greater", GX_TEV_COMP_R8_GT, GX_TB_ZERO, GX_CS_SCALE_1, GX_CC_C1, GX_CC_C0, GX_CC_KONST,
               GX_CC_ZERO, {50, 60, 70, 0}},
        OpCase{"BiasMinusHalfScale2", GX_TEV_ADD, GX_TB_SUBHALF, GX_CS_SCALE_2, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO,
               GX_CC_C0, {0, 45, 145, 0}},
        OpCase{"ScaleHalf", GX_TEV_ADD, GX_TB_ZERO, GX_CS_DIVIDE_2, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_C0,
               {50, 75, 100, 0}},
        OpCase{"ScaleFour", GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_4, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_KONST,
               {200, 240, 255, 0}},
        OpCase{"LerpByConstant", GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_CC_C0, GX_CC_C1, GX_CC_HALF, GX_CC_ZERO,
               {125, 150, 150, 0}}),
    [](const testing::TestParamInfo<OpCase>& info) { return std::string(info.param.name); });

// Stage 0 writes 2 x (C0 + C0) = 400 into R1; stage 1 subtracts 255. Unclamped the sum
// survives (145); clamped it became 255 (0).
TEST_F(GXDrawTest, UnclampedSumsSurviveIntoTheNextStage) {
    for (const GXBool clamp : {GX_FALSE, GX_TRUE}) {
        GXSetTevColor(GX_TEVREG0, {100, 100, 100, 255});
        GXSetNumTevStages(2);
        Stage(0, GX_CC_ZERO, GX_CC_C0, GX_CC_ONE, GX_CC_C0, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_2, clamp,
              GX_TEVREG1);
        GXSetTevOrder(GXTevStageID(1), GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR0A0);
        Stage(1, GX_CC_ZERO, GX_CC_ONE, GX_CC_ONE, GX_CC_C1, GX_TEV_SUB);
        Quad({0, 0, 0, 255});
        const int expected = clamp ? 0 : 145;
        ExpectNear(Peek(), {expected, expected, expected, 255});
    }
}

TEST_F(GXDrawTest, SwapTablesReorderTheRasterisedColour) {
    GXSetTevSwapMode(GX_TEVSTAGE0, GX_TEV_SWAP1, GX_TEV_SWAP0);
    Quad({10, 20, 30, 255});
    ExpectNear(Peek(), {10, 10, 10, 255}, 0);
    GXSetTevSwapModeTable(GX_TEV_SWAP2, GX_CH_BLUE, GX_CH_GREEN, GX_CH_RED, GX_CH_ALPHA);
    GXSetTevSwapMode(GX_TEVSTAGE0, GX_TEV_SWAP2, GX_TEV_SWAP0);
    Quad({10, 20, 30, 255});
    ExpectNear(Peek(), {30, 20, 10, 255}, 0);
}

// An alpha test every pixel fails: with depth before texturing the depth is still written.
TEST_F(GXDrawTest, AlphaCompareWithDepthBeforeAndAfterTexturing) {
    for (const GXBool before : {GX_TRUE, GX_FALSE}) {
        Clear({0, 0, 0, 255});
        GXSetZCompLoc(before);
        GXSetAlphaCompare(GX_GREATER, 128, GX_AOP_AND, GX_ALWAYS, 0);
        Quad({255, 255, 255, 100}, -0.5f);
        ExpectNear(Peek(), {0, 0, 0, 255}, 0);
        u32 z = 0;
        GXPeekZ(kCentreX, kCentreY, &z);
        if (before) {
            EXPECT_NEAR(double(z), 0.5 * GX_MAX_Z24, 0x200);
        } else {
            EXPECT_EQ(z, GX_MAX_Z24);
        }
        // A passing alpha draws.
        Quad({255, 255, 255, 200}, -0.75f);
        ExpectNear(Peek(), {255, 255, 255, 255}, 0);
    }
}

struct BlendCase {
    const char* name;
    GXBlendMode mode;
    GXBlendFactor src;
    GXBlendFactor dst;
    ScreenRgba expected;
    GXPixelFmt format = GX_PF_RGB8_Z24;
};

class GXBlendTest : public GXDrawTest, public testing::WithParamInterface<BlendCase> {};

// Destination (100, 100, 100) with alpha 64 stored; source (200, 50, 0) with alpha 128.
TEST_P(GXBlendTest, Factors) {
    const BlendCase& form = GetParam();
    GXSetPixelFmt(form.format, GX_ZC_LINEAR);
    Clear({100, 100, 100, 64});
    GXSetBlendMode(form.mode, form.src, form.dst, GX_LO_COPY);
    Quad({200, 50, 0, 128});
    ExpectNear(Peek(), form.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, GXBlendTest,
    testing::Values(BlendCase{"None", GX_BM_NONE, GX_BL_ONE, GX_BL_ONE, {200, 50, 0, 0}},
                    BlendCase{"SrcAlpha", GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA, {150, 75, 50, 0}},
                    BlendCase{"Additive", GX_BM_BLEND, GX_BL_ONE, GX_BL_ONE, {255, 150, 100, 0}},
                    // The RGB8 EFB has no alpha: destination alpha reads 1.0.
                    BlendCase{"DstAlpha", GX_BM_BLEND, GX_BL_DSTALPHA, GX_BL_INVDSTALPHA, {200, 50, 0, 0}},
                    BlendCase{"InvDstAlpha", GX_BM_BLEND, GX_BL_INVDSTALPHA, GX_BL_DSTALPHA, {100, 100, 100, 0}},
                    // RGBA6 stores alpha: blending reads the stored 64 / 255.
                    BlendCase{"Rgba6DstAlpha", GX_BM_BLEND, GX_BL_DSTALPHA, GX_BL_INVDSTALPHA, {125, 87, 75, 0},
                              GX_PF_RGBA6_Z24},
                    BlendCase{"Rgba6InvDstAlpha", GX_BM_BLEND, GX_BL_INVDSTALPHA, GX_BL_DSTALPHA, {175, 63, 25, 0},
                              GX_PF_RGBA6_Z24},
                    BlendCase{"DstColour", GX_BM_BLEND, GX_BL_DSTCLR, GX_BL_ZERO, {78, 20, 0, 0}},
                    BlendCase{"SrcColour", GX_BM_BLEND, GX_BL_ZERO, GX_BL_SRCCLR, {78, 20, 0, 0}},
                    BlendCase{"Subtract", GX_BM_SUBTRACT, GX_BL_ONE, GX_BL_ONE, {0, 50, 100, 0}}),
    [](const testing::TestParamInfo<BlendCase>& info) { return std::string(info.param.name); });

TEST_F(GXDrawTest, LinearFogFromEyeDepth) {
    // The fog rebuilds distance from depth with the set-up's planes: 0 at view z -1, 1 at 0.
    GXSetFog(GX_FOG_ORTHO_LIN, 0.0f, 1.0f, 0.0f, 1.0f, {0, 0, 255, 255});
    Quad({255, 0, 0, 255}, -0.5f);
    ExpectNear(Peek(), {128, 0, 128, 255});
    Clear({0, 0, 0, 255});
    Quad({255, 0, 0, 255}, -0.999f);
    ExpectNear(Peek(), {255, 0, 0, 255});
}

struct LightCase {
    const char* name;
    f32 normalZ;
    ScreenRgba expected;
};

class GXLightTest : public GXDrawTest, public testing::WithParamInterface<LightCase> {};

// A point light straight in front; ambient 40. Facing it, the light adds fully; facing away,
// the clamped diffuse adds nothing.
TEST_P(GXLightTest, PointLightWithClampedDiffuse) {
    LightInFront();
    LitQuad(GetParam().normalZ);
    ExpectNear(Peek(), GetParam().expected, 2);
}

INSTANTIATE_TEST_SUITE_P(Normals, GXLightTest,
                         testing::Values(LightCase{"Facing", 1.0f, {240, 140, 40, 255}},
                                         LightCase{"Away", -1.0f, {40, 40, 40, 255}}),
                         [](const testing::TestParamInfo<LightCase>& info) { return std::string(info.param.name); });

// Big-endian arrays of a screen-filling quad's corners and of two colours, set as the arrays of
// positions and of colour 0; with colours, both are fetched by 16-bit indices.
void SetIndexedArrays(bool withColours) {
    auto big32 = [](f32 value, u8* out) {
        u32 bits;
        std::memcpy(&bits, &value, 4);
        WriteBig32(out, bits);
    };
    // The screen's corners, and a point for triangles that draw nothing.
    alignas(32) static u8 positions[5 * 12];
    const f32 corners[5][3] = {{-1, 1, -0.5f}, {1, 1, -0.5f}, {1, -1, -0.5f}, {-1, -1, -0.5f}, {0, 0, -0.5f}};
    for (int v = 0; v < 5; ++v) {
        for (int i = 0; i < 3; ++i) {
            big32(corners[v][i], positions + v * 12 + i * 4);
        }
    }
    alignas(32) static const u8 colours[8] = {0, 0, 0, 0, 20, 120, 220, 255};
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_INDEX16);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    GXSetArray(GX_VA_POS, positions, 12);
    if (withColours) {
        GXSetVtxDesc(GX_VA_CLR0, GX_INDEX16);
        GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
        GXSetArray(GX_VA_CLR0, colours, 4);
    }
}

// A list of one quad with 16-bit indices, then padding.
TEST_F(GXDrawTest, DisplayListOfIndexedQuad) {
    SetIndexedArrays(true);
    alignas(32) const u8 list[32] = {u8(GX_QUADS) /* format 0 */, 0, 4, 0, 0, 0, 1, 0, 1, 0, 1, 0, 2, 0, 1, 0, 3, 0, 1};
    GXCallDisplayList(list, sizeof(list));
    ExpectNear(Peek(), {20, 120, 220, 255}, 0);
    ExpectNear(Peek(5, 5), {20, 120, 220, 255}, 0);
}

// A list of count vertices in SetIndexedArrays' layout: triangles at one point, then, as the
// last six vertices, two triangles over the screen.
std::vector<u8> TrianglesEndingOverTheScreen(u16 count, bool withColours) {
    std::vector<u8> list = {u8(GX_TRIANGLES), u8(count >> 8), u8(count)};
    const u8 screen[6] = {0, 1, 2, 0, 2, 3};
    for (u16 v = 0; v < count; ++v) {
        list.push_back(0);
        list.push_back(count - v <= 6 ? screen[v % 6] : 4);
        if (withColours) {
            list.push_back(0);
            list.push_back(1);
        }
    }
    return list;
}

// Vertices are decoded where earlier primitives' vertices were drawn from, once the vertex
// room has gone round: an attribute the description leaves out takes its default (white),
// never what the vertices before it held. Three coloured lists fill the room, whatever its
// position, so that the last triangles of the plain list land where coloured ones were.
TEST_F(GXDrawTest, AListWithoutColoursDrawsWhiteWhereColouredVerticesWere) {
    constexpr u16 kCount = 65532;
    const std::vector<u8> coloured = TrianglesEndingOverTheScreen(kCount, true);
    const std::vector<u8> plain = TrianglesEndingOverTheScreen(kCount, false);
    SetIndexedArrays(true);
    for (int time = 0; time < 3; ++time) {
        GXCallDisplayList(coloured.data(), u32(coloured.size()));
    }
    ExpectNear(Peek(600, 40), {20, 120, 220, 255}, 0);
    SetIndexedArrays(false);
    GXCallDisplayList(plain.data(), u32(plain.size()));
    ExpectNear(Peek(600, 40), {255, 255, 255, 255}, 0);
    ExpectNear(Peek(40, 440), {255, 255, 255, 255}, 0);
}

// Two quads side by side and a stray corner: each quad becomes its two triangles, and the
// corner that makes no quad draws nothing.
TEST_F(GXDrawTest, AListOfQuadsDrawsEveryTriangleOfEachQuad) {
    auto big32 = [](f32 value, u8* out) {
        u32 bits;
        std::memcpy(&bits, &value, 4);
        WriteBig32(out, bits);
    };
    alignas(32) static u8 positions[8 * 12];
    const f32 corners[8][2] = {{-1, 1}, {0, 1}, {0, -1}, {-1, -1}, {0, 1}, {1, 1}, {1, -1}, {0, -1}};
    for (int v = 0; v < 8; ++v) {
        big32(corners[v][0], positions + v * 12);
        big32(corners[v][1], positions + v * 12 + 4);
        big32(-0.5f, positions + v * 12 + 8);
    }
    alignas(32) static const u8 colours[8] = {200, 10, 10, 255, 10, 200, 10, 255};
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_INDEX8);
    GXSetVtxDesc(GX_VA_CLR0, GX_INDEX8);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
    GXSetArray(GX_VA_POS, positions, 12);
    GXSetArray(GX_VA_CLR0, colours, 4);
    alignas(32) const u8 list[32] = {u8(GX_QUADS), 0, 9, 0, 0, 1, 0, 2, 0, 3, 0, 4, 1, 5, 1, 6, 1, 7, 1, 0, 1};
    GXCallDisplayList(list, sizeof(list));
    const ScreenRgba red = {200, 10, 10, 255};
    const ScreenRgba green = {10, 200, 10, 255};
    ExpectNear(Peek(280, 40), red, 0);
    ExpectNear(Peek(40, 440), red, 0);
    ExpectNear(Peek(600, 40), green, 0);
    ExpectNear(Peek(360, 440), green, 0);
}

// Lists may come from files: a count beyond the length or an unknown command draws nothing.
TEST_F(GXDrawTest, BadDisplayListsDrawNothing) {
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_INDEX16);
    alignas(32) static const u8 positions[12] = {};
    GXSetArray(GX_VA_POS, positions, 12);
    const u8 overrun[8] = {GX_TRIANGLES, 0xFF, 0xFF, 0, 0, 0, 0, 0};
    const u8 unknown[4] = {0x61, 0, 0, 0};
    const u8 truncated[2] = {GX_TRIANGLES, 0};
    GXCallDisplayList(overrun, sizeof(overrun));
    GXCallDisplayList(unknown, sizeof(unknown));
    GXCallDisplayList(truncated, sizeof(truncated));
    GXCallDisplayList(nullptr, 32);
    ExpectNear(Peek(), {0, 0, 0, 255}, 0);
}

TEST_F(GXDrawTest, ProgramCacheCompilesNothingForARepeatedDraw) {
    Quad({1, 2, 3, 255});
    const u32 first = GXGetCompiledProgramCount();
    Quad({1, 2, 3, 255});
    // Uniform-only changes (registers, colours) need no new program.
    GXSetTevColor(GX_TEVREG0, {9, 9, 9, 9});
    Quad({4, 5, 6, 255});
    EXPECT_EQ(GXGetCompiledProgramCount(), first);
    // A new stage set-up needs at most its own program (none when an earlier draw of the
    // process compiled it already).
    Stage(0, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_C0);
    Quad({4, 5, 6, 255});
    EXPECT_LE(GXGetCompiledProgramCount(), first + 1);
    ExpectNear(Peek(), {9, 9, 9, 255}, 0);
}

// What the renderer did between two moments: uniform groups uploaded (per group), programs put
// in use, program keys looked up.
struct RendererWork {
    u32 groups[ProgramUniforms::GroupCount] = {};
    u32 binds = 0;
    u32 lookups = 0;

    static RendererWork Now() {
        RendererWork now;
        // Waits for the render thread to finish what was sent.
        now.lookups = GXGetProgramLookupCount();
        for (u32 group = 0; group < ProgramUniforms::GroupCount; ++group) {
            now.groups[group] = GXRenderer::GroupUploads(ProgramUniforms::Group(group));
        }
        now.binds = GXRenderer::ProgramBinds();
        return now;
    }
    RendererWork Since(const RendererWork& start) const {
        RendererWork done;
        for (u32 group = 0; group < ProgramUniforms::GroupCount; ++group) {
            done.groups[group] = groups[group] - start.groups[group];
        }
        done.binds = binds - start.binds;
        done.lookups = lookups - start.lookups;
        return done;
    }
};

class GXDrawUniformTest : public GXDrawTest {
protected:
    // One stage: register 0 times the material colour (lighting off), the material's alpha
    // tested against reference 0 after texturing, so that every group of uniforms shows in
    // the picture and a draw is one pass of one program.
    static void RegisterTimesMaterial() {
        GXSetChanCtrl(GX_COLOR0A0, GX_FALSE, GX_SRC_REG, GX_SRC_REG, 0, GX_DF_NONE, GX_AF_NONE);
        GXSetChanMatColor(GX_COLOR0A0, {255, 255, 255, 255});
        GXSetTevColor(GX_TEVREG0, {200, 100, 50, 255});
        Stage(0, GX_CC_ZERO, GX_CC_C0, GX_CC_RASC, GX_CC_ZERO);
        GXSetZCompLoc(GX_FALSE);
        GXSetAlphaCompare(GX_GREATER, 0, GX_AOP_AND, GX_ALWAYS, 0);
    }

    // The screen-filling quad squeezed into the left or the right half by its position matrix,
    // which changes no state block.
    static void HalfQuad(bool right) {
        const f32 half[3][4] = {{0.5f, 0, 0, right ? 0.5f : -0.5f}, {0, 1, 0, 0}, {0, 0, 1, 0}};
        GXLoadPosMtxImm(half, GX_PNMTX0);
        Quad({0, 0, 0, 255});
    }
};

// Draws of one state upload its uniforms and put its program in use once; the draws after
// that only draw. The first draws are those measured after: draws that differ only in their
// matrices are drawn together by a program of their own, which is then the one in use.
TEST_F(GXDrawUniformTest, DrawsOfOneStateUploadAndBindOnce) {
    RegisterTimesMaterial();
    HalfQuad(false);
    HalfQuad(false);
    HalfQuad(true);
    Quad({0, 0, 0, 255});
    const RendererWork start = RendererWork::Now();
    HalfQuad(false);
    HalfQuad(true);
    Quad({0, 0, 0, 255});
    const RendererWork done = RendererWork::Now().Since(start);
    for (u32 group = 0; group < ProgramUniforms::GroupCount; ++group) {
        EXPECT_EQ(done.groups[group], 0u) << "group " << group;
    }
    EXPECT_EQ(done.binds, 0u);
    EXPECT_EQ(done.lookups, 0u);
    ExpectNear(Peek(), {200, 100, 50, 255}, 1);
}

// A change of one block uploads again only the groups that come from it, to the program in use,
// and the next draw shows the new values. Only a block a program key is made of (the pixel
// block) makes the key be built again; it is the same program, so none is put in use.
TEST_F(GXDrawUniformTest, AChangedBlockUploadsOnlyItsGroups) {
    using G = ProgramUniforms::Group;
    struct Case {
        const char* name;
        void (*change)();
        std::vector<G> groups;
        u32 lookups;
        // The right-half quad drawn after the change, seen at x.
        u16 x;
        ScreenRgba seen;
    };
    const Case cases[] = {
        {"register", [] { GXSetTevColor(GX_TEVREG0, {100, 220, 40, 255}); }, {G::TevColors}, 0, 480, {100, 220, 40, 255}},
        {"material", [] { GXSetChanMatColor(GX_COLOR0A0, {128, 128, 128, 255}); }, {G::Lighting}, 0, 480, {100, 50, 25, 255}},
        // Alpha 255 is not greater than 255: nothing drawn.
        {"alpha reference", [] { GXSetAlphaCompare(GX_GREATER, 255, GX_AOP_AND, GX_ALWAYS, 0); }, {G::Pixel}, 1, 480,
         {0, 0, 0, 255}},
        // x halved: the right half's quad ends at three quarters of the screen.
        {"projection",
         [] {
             const f32 narrow[4][4] = {{0.5f, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
             GXSetProjection(narrow, GX_ORTHOGRAPHIC);
         },
         {G::Projection, G::TexCoords}, 0, 600, {0, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUpPassThrough();
        RegisterTimesMaterial();
        Clear({0, 0, 0, 255});
        HalfQuad(false);
        const RendererWork start = RendererWork::Now();
        c.change();
        HalfQuad(true);
        const RendererWork done = RendererWork::Now().Since(start);
        for (u32 group = 0; group < ProgramUniforms::GroupCount; ++group) {
            const bool changed = std::find(c.groups.begin(), c.groups.end(), G(group)) != c.groups.end();
            EXPECT_EQ(done.groups[group], changed ? 1u : 0u) << "group " << group;
        }
        EXPECT_EQ(done.binds, 0u);
        EXPECT_EQ(done.lookups, c.lookups);
        ExpectNear(Peek(c.x, kCentreY), c.seen, 1);
    }
}

// A program keeps its uniforms while another draws: back in use, it is sent what changed
// meanwhile (the register the other program drew with), and only that.
TEST_F(GXDrawUniformTest, ProgramsSwitchedBackAndForthDrawWithCurrentValues) {
    RegisterTimesMaterial();
    HalfQuad(false);
    ExpectNear(Peek(160, kCentreY), {200, 100, 50, 255}, 1);
    // Another program: register 0 alone, now another colour.
    Stage(0, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_C0);
    GXSetTevColor(GX_TEVREG0, {30, 60, 90, 255});
    HalfQuad(true);
    ExpectNear(Peek(480, kCentreY), {30, 60, 90, 255}, 0);
    const u32 compiled = GXGetCompiledProgramCount();
    const RendererWork start = RendererWork::Now();
    Stage(0, GX_CC_ZERO, GX_CC_C0, GX_CC_RASC, GX_CC_ZERO);
    HalfQuad(false);
    const RendererWork done = RendererWork::Now().Since(start);
    ExpectNear(Peek(160, kCentreY), {30, 60, 90, 255}, 1);
    EXPECT_EQ(GXGetCompiledProgramCount(), compiled);
    EXPECT_EQ(done.binds, 1u);
    EXPECT_EQ(done.lookups, 1u);
    for (u32 group = 0; group < ProgramUniforms::GroupCount; ++group) {
        EXPECT_EQ(done.groups[group], group == ProgramUniforms::TevColors ? 1u : 0u) << "group " << group;
    }
}

// Draws whose viewport, scissor, depth, masks and pixel block stay the same set GL's raster
// state once; a change of any of them sets it again, and the draw shows it. Each case draws a
// red quad, changes one thing, then draws a green quad and looks at the centre.
TEST_F(GXDrawTest, RasterStateIsSetAgainOnlyWhenSomethingItIsMadeOfChanged) {
    struct Case {
        const char* name;
        void (*change)();
        u32 sets;
        ScreenRgba seen;
    };
    const Case cases[] = {
        {"nothing", [] {}, 0, {0, 200, 0, 255}},
        {"the colour update", [] { GXSetColorUpdate(GX_FALSE); }, 1, {200, 0, 0, 255}},
        {"the depth test", [] { GXSetZMode(GX_TRUE, GX_LESS, GX_TRUE); }, 1, {200, 0, 0, 255}},
        {"the scissor", [] { GXSetScissor(0, 0, 100, 100); }, 1, {200, 0, 0, 255}},
        {"the viewport", [] { GXSetViewport(0, 0, 320, 240, 0, 1); }, 1, {200, 0, 0, 255}},
        {"the blend (pixel block)",
         [] { GXSetBlendMode(GX_BM_BLEND, GX_BL_ONE, GX_BL_ONE, GX_LO_COPY); }, 1, {200, 200, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUpPassThrough();
        GXSetColorUpdate(GX_TRUE);
        GXSetZMode(GX_TRUE, GX_LEQUAL, GX_TRUE);
        Clear({0, 0, 0, 255});
        Quad({200, 0, 0, 255});
        Quad({200, 0, 0, 255});
        GXDevice::Get().Thread().Sync();
        const u32 start = GXRenderer::RasterStateSets();
        c.change();
        Quad({0, 200, 0, 255});
        ExpectNear(Peek(), c.seen, 0);
        EXPECT_EQ(GXRenderer::RasterStateSets() - start, c.sets);
    }
    GXSetBlendMode(GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LO_COPY);
    GXSetColorUpdate(GX_TRUE);
}

// Depth tested before texturing with an alpha test draws in two passes, the second with its
// own depth function and mask: the next draw of the same state sets its own again, so a
// nearer quad still covers the one before.
TEST_F(GXDrawTest, ADrawAfterADepthPassSetsItsDepthAgain) {
    GXSetZCompLoc(GX_TRUE);
    GXSetAlphaCompare(GX_GREATER, 0, GX_AOP_AND, GX_ALWAYS, 0);
    Quad({200, 0, 0, 255}, -0.5f);
    Quad({0, 200, 0, 255}, -0.75f);
    ExpectNear(Peek(), {0, 200, 0, 255}, 0);
    GXSetAlphaCompare(GX_ALWAYS, 0, GX_AOP_AND, GX_ALWAYS, 0);
}

// A matrix change alone keeps the state uniforms but still moves the geometry.
TEST_F(GXDrawTest, MatrixChangeAloneStillMovesTheDraw) {
    Quad({200, 0, 0, 255});
    ExpectNear(Peek(), {200, 0, 0, 255}, 0);
    Clear({0, 0, 0, 255});
    const u32 uploads = GXGetStateUniformUploadCount();
    // Moved one unit right: it covers the right half of the screen only.
    const f32 moved[3][4] = {{1, 0, 0, 1}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    GXLoadPosMtxImm(moved, GX_PNMTX0);
    Quad({200, 0, 0, 255});
    EXPECT_EQ(GXGetStateUniformUploadCount(), uploads);
    ExpectNear(Peek(5, 5), {0, 0, 0, 255}, 0);
    ExpectNear(Peek(630, 470), {200, 0, 0, 255}, 0);
}

// The normal matrix alone changing, position matrix and state the same, still relights the
// draw: a point light in front, and the normal turned away by the second normal matrix.
TEST_F(GXDrawTest, NormalMatrixChangeAloneStillRelightsTheDraw) {
    LightInFront();
    LitQuad(1.0f);
    ExpectNear(Peek(), {240, 140, 40, 255}, 2);
    const f32 turned[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, -1, 0}};
    GXLoadNrmMtxImm(turned, GX_PNMTX0);
    LitQuad(1.0f);
    ExpectNear(Peek(), {40, 40, 40, 255}, 2);
}

// Coordinates generated from the position through a position matrix follow that matrix from
// draw to draw, though the state stays the same. Column x of the texture has intensity
// 30 x + 10; the generator's matrix (slot 1, not the one that places the quad) gives every
// pixel one s.
TEST_F(GXDrawTest, CoordinatesThroughAPositionMatrixFollowItFromDrawToDraw) {
    alignas(32) static u8 texels[32];
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            texels[y * 8 + x] = u8(30 * x + 10);
        }
    }
    SampleI8Texture(texels, GX_TG_POS, GX_PNMTX1);
    const f32 firstColumn[3][4] = {{0, 0, 0, 0.1f}, {0, 0, 0, 0.5f}, {0, 0, 0, 1}};
    GXLoadPosMtxImm(firstColumn, GX_PNMTX1);
    Quad({255, 255, 255, 255});
    ExpectNear(Peek(), {10, 10, 10, 255}, 0);
    const f32 lastColumn[3][4] = {{0, 0, 0, 0.9f}, {0, 0, 0, 0.5f}, {0, 0, 0, 1}};
    GXLoadPosMtxImm(lastColumn, GX_PNMTX1);
    Quad({255, 255, 255, 255});
    ExpectNear(Peek(), {220, 220, 220, 255}, 0);
}

// A drawn command goes back to be filled again: draws waited for one by one need no new one.
TEST_F(GXDrawTest, DrawCommandsAreRecycled) {
    Quad({1, 2, 3, 255});
    GXDevice::Get().Thread().Sync();
    const u32 made = GXDevice::Get().DrawCommands().MadeCount();
    for (int i = 0; i < 8; ++i) {
        Quad({u8(10 * i), 2, 3, 255});
        GXDevice::Get().Thread().Sync();
    }
    EXPECT_EQ(GXDevice::Get().DrawCommands().MadeCount(), made);
    ExpectNear(Peek(), {70, 2, 3, 255}, 0);
}

// A stage may read a colour the channels leave out or a coordinate no generator makes: the
// program passes neither from its vertices, and the stage reads the defaults, black and the
// coordinate (0, 0). The I8 texture is bright only at its first texel.
TEST_F(GXDrawTest, StagesReadTheDefaultsOfWhatTheVerticesDoNotPass) {
    alignas(32) static u8 texels[32];
    std::memset(texels, 50, sizeof(texels));
    texels[0] = 200;
    GXTexObj texture;
    GXInitTexObj(&texture, texels, 8, 4, GX_TF_I8, GX_CLAMP, GX_CLAMP, GX_FALSE);
    GXInitTexObjFilter(&texture, GX_NEAR, GX_NEAR);
    GXLoadTexObj(&texture, GX_TEXMAP0);
    GXSetNumTexGens(0);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR0A0);
    Stage(0, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_TEXC);
    Quad({9, 9, 9, 255});
    ExpectNear(Peek(), {200, 200, 200, 255}, 0);

    // 1 - the rasterised colour: white where it is black.
    GXSetNumChans(0);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR0);
    Stage(0, GX_CC_ONE, GX_CC_ZERO, GX_CC_RASC, GX_CC_ZERO);
    Quad({9, 9, 9, 255});
    ExpectNear(Peek(), {255, 255, 255, 255}, 0);
}

// Immediate vertices go into a stream buffer of 1 MiB (64 K vertices of a position and a
// colour): a ring written through its mapping where GL can map it, else storage written by
// glBufferSubData and renewed once full. Either way, draws that fill it twice over each still
// draw their own vertices; through the mapping, no GL call sends them. All but the last
// triangle of a draw are points (cheap to rasterise); the last covers the screen in the draw's
// colour.
class GXStreamRingTest : public GXDrawTest, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        GXStreamRing::AllowMapping(GetParam());
        // The ring is made anew with the render thread's context.
        GXDevice::Get().Shutdown();
        GXDrawTest::SetUp();
    }
    void TearDown() override {
        GXStreamRing::AllowMapping(true);
        GXDevice::Get().Shutdown();
    }
};

TEST_P(GXStreamRingTest, DrawsGoRoundTheirBuffer) {
    constexpr int kTriangles = 3000;
    constexpr int kDraws = 16;
    const u64 uploads = GXStreamRing::UploadCalls();
    for (int draw = 0; draw < kDraws; ++draw) {
        const u8 shade = u8(10 + draw * 15);
        GXBegin(GX_TRIANGLES, GX_VTXFMT1, kTriangles * 3);
        for (int t = 0; t < kTriangles - 1; ++t) {
            for (int v = 0; v < 3; ++v) {
                GXPosition3f32(0.5f, 0.5f, -0.5f);
                GXColor4u8(255, 255, 255, 255);
            }
        }
        const f32 corners[3][2] = {{-1, 1}, {3, 1}, {-1, -3}};
        for (const auto& corner : corners) {
            GXPosition3f32(corner[0], corner[1], -0.5f);
            GXColor4u8(shade, 0, 0, 255);
        }
        GXEnd();
        ExpectNear(Peek(), {shade, 0, 0, 255}, 0);
    }
    EXPECT_EQ(GXStreamRing::UploadCalls() - uploads, GetParam() ? 0u : u64(kDraws));
}

// A display list of one screen-covering triangle in vertex format 1, in colour.
struct ColourTriangleList {
    alignas(32) u8 bytes[3 + 3 * 16] = {};

    explicit ColourTriangleList(GXColor colour) {
        bytes[0] = u8(u32(GX_TRIANGLES) | u32(GX_VTXFMT1));
        WriteBig16(bytes + 1, 3);
        const f32 corners[3][2] = {{-1, 1}, {3, 1}, {-1, -3}};
        for (int v = 0; v < 3; ++v) {
            u8* const vertex = bytes + 3 + v * 16;
            const f32 position[3] = {corners[v][0], corners[v][1], -0.5f};
            for (int i = 0; i < 3; ++i) {
                u32 bits = 0;
                std::memcpy(&bits, &position[i], sizeof bits);
                WriteBig32(vertex + i * 4, bits);
            }
            const u8 channels[4] = {colour.r, colour.g, colour.b, colour.a};
            std::memcpy(vertex + 12, channels, sizeof channels);
        }
        DCFlushRange(bytes, sizeof bytes);
    }
    void Call() const { GXCallDisplayList(bytes, sizeof bytes); }
};

// A list called again while the ring holds the vertices its last call streamed is drawn from
// there, not decoded; once draws have gone round the ring over them, it is decoded again and
// draws its own vertices, not what the ring holds now.
TEST_P(GXStreamRingTest, AListIsDrawnAgainFromTheRingOnlyWhileTheRingHoldsIt) {
    static const ColourTriangleList list({30, 160, 90, 255});
    const u32 decodes = GXGetDisplayListDecodeCount();
    list.Call();
    Clear({0, 0, 0, 255});
    list.Call();
    ExpectNear(Peek(), {30, 160, 90, 255}, 0);
    EXPECT_EQ(GXGetDisplayListDecodeCount(), decodes + 1);
    // Past the ring's bytes, in points over the centre and a last triangle of another colour.
    constexpr int kTriangles = 3000;
    static_assert(kTriangles * 3 * 16 * 8 > GXStreamRing::kBytes);
    for (int draw = 0; draw < 8; ++draw) {
        GXBegin(GX_TRIANGLES, GX_VTXFMT1, kTriangles * 3);
        for (int t = 0; t < kTriangles; ++t) {
            for (int v = 0; v < 3; ++v) {
                GXPosition3f32(0.5f, 0.5f, -0.5f);
                GXColor4u8(200, 0, 0, 255);
            }
        }
        GXEnd();
    }
    Clear({0, 0, 0, 255});
    list.Call();
    ExpectNear(Peek(), {30, 160, 90, 255}, 0);
    EXPECT_EQ(GXGetDisplayListDecodeCount(), decodes + 2);
}

INSTANTIATE_TEST_SUITE_P(Ways, GXStreamRingTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Mapped" : "Uploaded"; });

// A vertex goes to GL with only the attributes its description has: a position and a colour
// are 16 bytes, a normal adds 12 and a pair of coordinates 8, against the 120 bytes of every
// attribute. Whatever else the vertices hold, the colour still draws where it belongs.
TEST_F(GXDrawTest, AVertexStreamsOnlyTheAttributesOfItsDescription) {
    struct Case {
        bool normal;
        bool texCoord;
        u64 bytes;
    };
    const Case cases[] = {{false, false, 16}, {true, false, 28}, {false, true, 24}, {true, true, 36}};
    for (const Case& c : cases) {
        GXClearVtxDesc();
        GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
        GXSetVtxDesc(GX_VA_NRM, c.normal ? GX_DIRECT : GX_NONE);
        GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
        GXSetVtxDesc(GX_VA_TEX0, c.texCoord ? GX_DIRECT : GX_NONE);
        GXSetVtxAttrFmt(GX_VTXFMT1, GX_VA_NRM, GX_NRM_XYZ, GX_F32, 0);
        GXSetVtxAttrFmt(GX_VTXFMT1, GX_VA_TEX0, GX_TEX_ST, GX_F32, 0);
        const u8 shade = u8(c.bytes * 5);
        const u64 before = GXGetStreamedVertexBytes();
        GXBegin(GX_TRIANGLES, GX_VTXFMT1, 3);
        const f32 corners[3][2] = {{-1, 1}, {3, 1}, {-1, -3}};
        for (const auto& corner : corners) {
            GXPosition3f32(corner[0], corner[1], -0.5f);
            if (c.normal) {
                GXNormal3f32(0, 0, 1);
            }
            GXColor4u8(shade, 100, 200, 255);
            if (c.texCoord) {
                GXTexCoord2f32(0.5f, 0.5f);
            }
        }
        GXEnd();
        EXPECT_EQ(GXGetStreamedVertexBytes() - before, 3 * c.bytes) << c.normal << c.texCoord;
        ExpectNear(Peek(), {shade, 100, 200, 255}, 0);
    }
}

// A write the description has no place for still counts towards its vertex, and the attribute
// the writes missed keeps its default: quads whose colour writes went to a second coordinate
// set the description lacks draw white, each vertex of the second one written where the first
// one's black vertices were packed before.
TEST_F(GXDrawTest, AnAttributeTheWritesMissKeepsItsDefault) {
    TextureCoordinates();
    const f32 corners[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
    TexturedQuad({0, 0, 0, 255});
    ExpectNear(Peek(), {0, 0, 0, 255}, 0);
    GXBegin(GX_QUADS, GX_VTXFMT1, 4);
    for (const auto& corner : corners) {
        GXPosition3f32(corner[0], corner[1], -0.5f);
        GXTexCoord2f32(0.5f, 0.5f);
        GXTexCoord2f32(0.5f, 0.5f);
    }
    GXEnd();
    ExpectNear(Peek(), {255, 255, 255, 255}, 0);
}

// The corners of an unfinished last quad, and a primitive ended before all its vertices came,
// draw nothing, and the next primitive draws whole.
TEST_F(GXDrawTest, AnUnfinishedQuadOrPrimitiveDrawsNothingAndSpillsIntoNothing) {
    const f32 left[4][2] = {{-1, 1}, {0, 1}, {0, -1}, {-1, -1}};
    GXBegin(GX_QUADS, GX_VTXFMT1, 6);
    for (const auto& corner : left) {
        GXPosition3f32(corner[0], corner[1], -0.5f);
        GXColor4u8(255, 0, 0, 255);
    }
    for (int extra = 0; extra < 2; ++extra) {
        GXPosition3f32(1, extra == 0 ? 1 : -1, -0.5f);
        GXColor4u8(0, 0, 255, 255);
    }
    GXEnd();
    GXBegin(GX_TRIANGLES, GX_VTXFMT1, 3);
    GXPosition3f32(0, 1, -0.5f);
    GXColor4u8(0, 0, 255, 255);
    GXPosition3f32(3, 1, -0.5f);
    GXColor4u8(0, 0, 255, 255);
    GXEnd();
    const f32 lowerRight[3][2] = {{0, 0}, {1, 0}, {1, -1}};
    GXBegin(GX_TRIANGLES, GX_VTXFMT1, 3);
    for (const auto& corner : lowerRight) {
        GXPosition3f32(corner[0], corner[1], -0.5f);
        GXColor4u8(0, 255, 0, 255);
    }
    GXEnd();
    ExpectNear(Peek(160, 240), {255, 0, 0, 255}, 0);
    ExpectNear(Peek(480, 120), {0, 0, 0, 255}, 0);
    ExpectNear(Peek(620, 260), {0, 255, 0, 255}, 0);
}

// An attribute the description leaves out draws with its default, as the console's vertices
// carry it, never with what the draw before passed for it: white for a colour, (0, 0, 1) for a
// normal, (0, 0) for texture coordinates. Each case draws a quad of every attribute (black, its
// normal turned from the light, coordinates at the texture's far corner), then one of positions
// alone.
enum class AbsentAttribute { Colour, Normal, TexCoord };

struct AbsentAttributeCase {
    const char* name;
    AbsentAttribute absent;
    ScreenRgba expected;
};

class GXAbsentAttributeTest : public GXDrawTest, public testing::WithParamInterface<AbsentAttributeCase> {
protected:
    static void EveryAttributeThenPositionsAlone() {
        const f32 corners[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
        GXClearVtxDesc();
        GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
        GXSetVtxDesc(GX_VA_NRM, GX_DIRECT);
        GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
        GXSetVtxDesc(GX_VA_TEX0, GX_DIRECT);
        GXSetVtxAttrFmt(GX_VTXFMT1, GX_VA_NRM, GX_NRM_XYZ, GX_F32, 0);
        GXSetVtxAttrFmt(GX_VTXFMT1, GX_VA_TEX0, GX_TEX_ST, GX_F32, 0);
        GXBegin(GX_QUADS, GX_VTXFMT1, 4);
        for (const auto& corner : corners) {
            GXPosition3f32(corner[0], corner[1], -0.5f);
            GXNormal3f32(0, 0, -1);
            GXColor4u8(0, 0, 0, 255);
            GXTexCoord2f32(0.99f, 0.99f);
        }
        GXEnd();
        GXClearVtxDesc();
        GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
        GXBegin(GX_QUADS, GX_VTXFMT1, 4);
        for (const auto& corner : corners) {
            GXPosition3f32(corner[0], corner[1], -0.5f);
        }
        GXEnd();
    }

    // An I8 texture bright only at its first texel, sampled through coordinates 0 as they come.
    static void FirstTexelBright() {
        alignas(32) static u8 texels[32];
        std::memset(texels, 50, sizeof(texels));
        texels[0] = 200;
        SampleI8Texture(texels, GX_TG_TEX0, GX_IDENTITY);
    }
};

TEST_P(GXAbsentAttributeTest, DrawsWithItsDefault) {
    if (GetParam().absent == AbsentAttribute::Normal) {
        LightInFront();
    } else if (GetParam().absent == AbsentAttribute::TexCoord) {
        FirstTexelBright();
    }
    EveryAttributeThenPositionsAlone();
    ExpectNear(Peek(), GetParam().expected, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Attributes, GXAbsentAttributeTest,
    testing::Values(AbsentAttributeCase{"Colour", AbsentAttribute::Colour, {255, 255, 255, 255}},
                    AbsentAttributeCase{"Normal", AbsentAttribute::Normal, {240, 140, 40, 255}},
                    AbsentAttributeCase{"TexCoord", AbsentAttribute::TexCoord, {200, 200, 200, 255}}),
    [](const testing::TestParamInfo<AbsentAttributeCase>& info) { return std::string(info.param.name); });

}  // namespace
