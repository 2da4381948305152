#include "Tests/Console/gx/HeadlessGXTest.h"

#include "Console/gx/GXTexObj.h"
#include "Library/Graphics/Image.h"
#include "Library/Graphics/TextureUtil.h"
#include "Library/Graphics/wii/PaletteManager.h"
#include "Library/Graphics/wii/TextureHandle.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>

namespace {

struct Rgb {
    int r, g, b;
};

// Draws device textures as the game lays them out and reads the frame back: the texel
// and palette bytes must mean to the graphics library what the game means by them.
class TextureDrawTest : public HeadlessGXTest {
protected:
    void SetUp() override {
        HeadlessGXTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        PaletteManager::Instance()->Exit();
        ClearEfb({0, 0, 0, 255});
        SetUpPassThrough();
        // One stage showing the texture of map 0 as it is.
        GXSetVtxDesc(GX_VA_TEX0, GX_DIRECT);
        GXSetVtxAttrFmt(GX_VTXFMT1, GX_VA_TEX0, GX_TEX_ST, GX_F32, 0);
        GXSetNumTexGens(1);
        GXSetTexCoordGen2(GX_TEXCOORD0, GX_TG_MTX2x4, GX_TG_TEX0, GX_IDENTITY, GX_FALSE, GX_PTIDENTITY);
        GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR0A0);
        GXSetTevColorIn(GX_TEVSTAGE0, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_TEXC);
    }
    void TearDown() override { PaletteManager::Instance()->Exit(); }

    // The texture over the whole screen.
    static void DrawQuad() {
        GXBegin(GX_QUADS, GX_VTXFMT1, 4);
        const f32 corners[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
        for (const auto& corner : corners) {
            GXPosition3f32(corner[0], corner[1], -0.5f);
            GXColor4u8(255, 255, 255, 255);
            GXTexCoord2f32((corner[0] + 1) / 2, (1 - corner[1]) / 2);
        }
        GXEnd();
    }

    static void ExpectPixel(u16 x, u16 y, Rgb want) {
        u32 argb = 0;
        GXPeekARGB(x, y, &argb);
        const Rgb got = {int(argb >> 16 & 0xFF), int(argb >> 8 & 0xFF), int(argb & 0xFF)};
        EXPECT_LE(std::abs(got.r - want.r), 1) << "red at " << x << ", " << y;
        EXPECT_LE(std::abs(got.g - want.g), 1) << "green at " << x << ", " << y;
        EXPECT_LE(std::abs(got.b - want.b), 1) << "blue at " << x << ", " << y;
    }

    // Writes level 0 through a lock, as the texture upload does, and loads it into map 0.
    static void Upload(TextureHandle& handle, const u8* tiled, size_t bytes) {
        IRect whole(0, 0, handle.width, handle.height);
        int pitch = 0;
        u8* level = handle.Lock(whole, 0, LOCKFLAG_SAFE, pitch);
        ASSERT_NE(level, nullptr);
        std::memcpy(level, tiled, bytes);
        handle.Unlock(0);
        handle.SetFilter(GX_NEAR, GX_NEAR);
        handle.Bind(0);
    }
};

// One 8 x 4 tile of palette indices, left half 1 and right half 2, reading an R5G6B5
// palette through the slot the palette manager gives it.
TEST_F(TextureDrawTest, PalettisedTextureShowsItsPaletteColours) {
    alignas(32) static std::array<u8, 1040> block{};
    block[2] = 0xF8;  // entry 1: red
    block[3] = 0x00;
    block[4] = 0x00;  // entry 2: blue
    block[5] = 0x1F;
    const u32 words[4] = {1, 2, 3, 4};
    std::memcpy(&block[512], words, sizeof(words));
    const u32 slot = PaletteManager::Instance()->Add(block.data(), -1);
    ASSERT_NE(slot, PaletteManager::NO_SLOT);

    TextureHandle handle(8, 4, FORMAT_I8, 1, true);
    handle.SetLut(int(slot));
    std::array<u8, 32> indices{};
    for (int row = 0; row < 4; ++row) {
        std::memset(&indices[row * 8], 1, 4);
        std::memset(&indices[row * 8 + 4], 2, 4);
    }
    Upload(handle, indices.data(), indices.size());
    DrawQuad();
    // Five-bit channels at full widen to 255.
    ExpectPixel(160, 240, {255, 0, 0});
    ExpectPixel(480, 240, {0, 0, 255});
}

// X1R5G5B5 texels widened and tiled by the game come out in their own colours.
TEST_F(TextureDrawTest, WidenedR5G5B5TextureKeepsItsColours) {
    Image source;
    source.Create(4, 4, FORMAT_R5G5B5, false, PALETTEFORMAT_NONE);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            u8* texel = source.GetPixels() + y * source.GetStride() + x * 2;
            texel[0] = x < 2 ? 0x00 : 0x1F;  // red on the left, blue on the right
            texel[1] = x < 2 ? 0x7C : 0x00;
        }
    }
    Image direct;
    direct.Create(4, 4, FORMAT_A8R8G8B8, false, PALETTEFORMAT_NONE);
    ASSERT_TRUE(TextureUtil::ConvertRGB5ToDirect(&source, &direct, IRect(), IVector2(0, 0)));
    Image tiled;
    tiled.Create(4, 4, FORMAT_A8R8G8B8, false, PALETTEFORMAT_NONE);
    ASSERT_TRUE(TextureUtil::PackRGB8(&direct, &tiled));

    TextureHandle handle(4, 4, FORMAT_A8R8G8B8, 1, true);
    Upload(handle, tiled.GetPixels(), tiled.GetPixelBytes());
    DrawQuad();
    ExpectPixel(160, 240, {248, 0, 0});
    ExpectPixel(480, 240, {0, 0, 248});
}

}  // namespace
