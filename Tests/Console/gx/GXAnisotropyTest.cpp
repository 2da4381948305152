#include "HeadlessGXTest.h"
#include "Console/gx/GX.h"
#include "Console/gx/GXDraw.h"
#include "Console/gx/GXTexObj.h"
#include "Console/gx/GXTexture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Anisotropic filtering: a mipmapped texture whose levels have intensities 200, 120, 40, 10
// ... is drawn stretched four texels a pixel across and one texel a pixel down. Without
// anisotropy the footprint's long side picks level 2; four footprints along it bring the level
// down to 0, two at least to 1 (GL lets the filter choose the level of the short side then).
class GXAnisotropyTest : public HeadlessGXTest {
protected:
    static constexpr u16 SIZE = 64;
    static constexpr u8 LEVELS = 7;

    void SetUp() override {
        HeadlessGXTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        ClearEfb({0, 0, 0, 255});
        SetUpPassThrough();
        texels.resize(GXGetTexBufferSize(SIZE, SIZE, GX_TF_I8, GX_TRUE, LEVELS) + 32);
        data = texels.data() + (32 - reinterpret_cast<std::uintptr_t>(texels.data()) % 32) % 32;
        const u8 intensities[LEVELS] = {200, 120, 40, 10, 10, 10, 10};
        u32 offset = 0;
        for (u16 level = 0, side = SIZE; level < LEVELS; ++level, side = u16(side / 2)) {
            const u32 bytes = GXGetTexBufferSize(side, side, GX_TF_I8, GX_FALSE, 0);
            std::memset(data + offset, intensities[level], bytes);
            offset += bytes;
        }
        GXSetVtxDesc(GX_VA_TEX0, GX_DIRECT);
        GXSetVtxAttrFmt(GX_VTXFMT1, GX_VA_TEX0, GX_TEX_ST, GX_F32, 0);
        GXSetNumTexGens(1);
        GXSetTexCoordGen2(GX_TEXCOORD0, GX_TG_MTX2x4, GX_TG_TEX0, GX_IDENTITY, GX_FALSE, GX_PTIDENTITY);
        GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR_NULL);
        GXSetTevColorIn(GX_TEVSTAGE0, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_TEXC);
    }

    int DrawWith(GXAnisotropy anisotropy) {
        GXTexObj texture;
        GXInitTexObj(&texture, data, SIZE, SIZE, GX_TF_I8, GX_REPEAT, GX_REPEAT, GX_TRUE);
        GXInitTexObjMaxLOD(&texture, LEVELS - 1);
        GXInitTexObjFilter(&texture, GX_LIN_MIP_NEAR, GX_LINEAR);
        // 640 pixels over 40 repeats of 64 texels.
        DrawStretched(texture, anisotropy, 40.0f);
        return int(PeekArgb(320, 240) & 0xFF);
    }

    // A texture of one level, columns black and white in turn, drawn stretched three texels a
    // pixel across so that each pixel's centre falls on a texel's centre: the two pixels at the
    // middle of the screen, each 0..255.
    std::array<int, 2> DrawStripesWith(GXAnisotropy anisotropy) {
        // I8 tiles are 8 texels wide, so a texel's column is even exactly when its byte is.
        for (u32 i = 0; i < GXGetTexBufferSize(SIZE, SIZE, GX_TF_I8, GX_FALSE, 0); ++i) {
            data[i] = i % 2 == 0 ? 0 : 255;
        }
        GXInvalidateTexAll();
        GXTexObj texture;
        GXInitTexObj(&texture, data, SIZE, SIZE, GX_TF_I8, GX_REPEAT, GX_REPEAT, GX_FALSE);
        GXInitTexObjFilter(&texture, GX_LINEAR, GX_LINEAR);
        // 640 pixels over 30 repeats of 64 texels.
        DrawStretched(texture, anisotropy, 30.0f);
        return {int(PeekArgb(320, 240) & 0xFF), int(PeekArgb(321, 240) & 0xFF)};
    }

    // The screen filled with the texture, repeated that often across and 7.5 times down.
    static void DrawStretched(GXTexObj& texture, GXAnisotropy anisotropy, f32 repeatsAcross) {
        GXInitTexObjMaxAniso(&texture, anisotropy);
        GXLoadTexObj(&texture, GX_TEXMAP0);
        GXBegin(GX_QUADS, GX_VTXFMT1, 4);
        const f32 corners[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
        for (const auto& corner : corners) {
            GXPosition3f32(corner[0], corner[1], -0.5f);
            GXColor4u8(255, 255, 255, 255);
            GXTexCoord2f32((corner[0] + 1) * repeatsAcross / 2, (1 - corner[1]) * 3.75f);
        }
        GXEnd();
    }

    std::vector<u8> texels;
    u8* data = nullptr;
};

TEST_F(GXAnisotropyTest, MaximumAnisotropyPicksTheSharperLevel) {
    EXPECT_EQ(DrawWith(GX_ANISO_1), 40);
    EXPECT_GE(DrawWith(GX_ANISO_2), 120);
    EXPECT_EQ(DrawWith(GX_ANISO_4), 200);
}

// The console filters anisotropically only between a texture's levels: on a texture without
// them the setting changes nothing. (Left to GL, Mesa's software rasteriser walks the whole
// footprint of a level it cannot leave, which on a sliver of a triangle costs minutes a frame.)
TEST_F(GXAnisotropyTest, ATextureWithoutLevelsIsNotFilteredAnisotropically) {
    const std::array<int, 2> plain = DrawStripesWith(GX_ANISO_1);
    EXPECT_GE(plain[0], 250);
    EXPECT_LE(plain[1], 5);
    EXPECT_EQ(DrawStripesWith(GX_ANISO_4), plain);
}

}  // namespace
