#include "HeadlessGXTest.h"
#include "Console/gx/DCache.h"
#include "Console/gx/GX.h"
#include "Console/gx/GXCopyTex.h"
#include "Console/gx/GXDevice.h"
#include "Console/gx/GXTexObj.h"
#include "Console/gx/GXTexState.h"
#include "Console/gx/GXTexture.h"
#include "Console/gx/TexCopyEncoder.h"
#include "Console/gx/TexelDecoder.h"
#include "Console/gx/TextureCache.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using Texel = std::array<u8, 4>;

class GXCopyTexTest : public HeadlessGXTest {
protected:
    void SetUp() override {
        HeadlessGXTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        GXSetColorUpdate(GX_TRUE);
        GXSetAlphaUpdate(GX_TRUE);
        GXSetZMode(GX_TRUE, GX_LEQUAL, GX_TRUE);
    }

    // Fills an EFB rectangle through a display copy's clear.
    void Fill(u16 x, u16 y, u16 width, u16 height, GXColor colour) {
        GXSetCopyClear(colour, GX_MAX_Z24);
        GXSetDispCopySrc(x, y, width, height);
        GXSetDispCopyDst(width, height);
        GXCopyDisp(scratch, GX_TRUE);
        GXSetDispCopySrc(0, 0, 0, 0);
        GXSetDispCopyDst(0, 0);
    }

    static Texel At(const std::vector<u8>& rgba, u32 width, u32 x, u32 y) {
        const u8* texel = rgba.data() + (size_t(y) * width + x) * 4;
        return {texel[0], texel[1], texel[2], texel[3]};
    }
};

struct CopyFormatCase {
    const char* name;
    u32 format;
    Texel left;   // the opaque half, decoded
    Texel right;  // the translucent half, decoded
};

class GXCopyFormatTest : public GXCopyTexTest, public testing::WithParamInterface<CopyFormatCase> {};

// A known frame, opaque (F8, 84, 21) on the left and (9C, 5A, 30) with alpha 0x60 on the
// right, copied in each format a render target is copied in (from an EFB that keeps alpha, as
// render targets do): the bytes decode to the frame narrowed to the format, and a texture over
// them samples the same.
TEST_P(GXCopyFormatTest, CopiedTexelsShowTheFrame) {
    const CopyFormatCase& c = GetParam();
    GXSetPixelFmt(GX_PF_RGBA6_Z24, GX_ZC_LINEAR);
    Fill(0, 0, 8, 8, {0xF8, 0x84, 0x21, 0xFF});
    Fill(4, 0, 4, 8, {0x9C, 0x5A, 0x30, 0x60});
    const GXTexFmt layout = GXTexFmt(TexCopyEncoder::LayoutOf(c.format));
    const u32 size = GXGetTexBufferSize(8, 8, layout, GX_FALSE, 0);
    ASSERT_GT(size, 0u);
    alignas(32) u8 texture[256];
    std::fill(std::begin(texture), std::end(texture), 0xCD);
    DCFlushRange(texture, size);
    GXSetTexCopySrc(0, 0, 8, 8);
    GXSetTexCopyDst(8, 8, c.format, GX_FALSE);
    GXCopyTex(texture, GX_FALSE);

    std::vector<u8> decoded(8 * 8 * 4);
    ASSERT_TRUE(TexelDecoder::DecodeToRGBA8(texture, size, 8, 8, layout, decoded.data()));
    const std::vector<u8> sampled = Sampled(texture, 8, 8, layout);
    for (u32 y = 0; y < 8; ++y) {
        for (u32 x = 0; x < 8; ++x) {
            const Texel expected = x < 4 ? c.left : c.right;
            ASSERT_EQ(At(decoded, 8, x, y), expected) << x << ", " << y;
            ASSERT_EQ(At(sampled, 8, x, y), expected) << "sampled " << x << ", " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, GXCopyFormatTest,
    testing::Values(
        CopyFormatCase{"RGBA8", GX_TF_RGBA8, {0xF8, 0x84, 0x21, 0xFF}, {0x9C, 0x5A, 0x30, 0x60}},
        CopyFormatCase{"RGB565", GX_TF_RGB565, {0xFF, 0x86, 0x21, 0xFF}, {0x9C, 0x59, 0x31, 0xFF}},
        // Opaque texels keep five bits a channel; the translucent ones four, and three of alpha.
        CopyFormatCase{"RGB5A3", GX_TF_RGB5A3, {0xFF, 0x84, 0x21, 0xFF}, {0x99, 0x55, 0x33, 0x6D}},
        // The intensity formats take red.
        CopyFormatCase{"IA8", GX_TF_IA8, {0xF8, 0xF8, 0xF8, 0xFF}, {0x9C, 0x9C, 0x9C, 0x60}},
        CopyFormatCase{"I8", GX_TF_I8, {0xF8, 0xF8, 0xF8, 0xF8}, {0x9C, 0x9C, 0x9C, 0x9C}},
        CopyFormatCase{"R8", GX_CTF_R8, {0xF8, 0xF8, 0xF8, 0xF8}, {0x9C, 0x9C, 0x9C, 0x9C}},
        CopyFormatCase{"I4", GX_TF_I4, {0xFF, 0xFF, 0xFF, 0xFF}, {0x99, 0x99, 0x99, 0x99}},
        CopyFormatCase{"R4", GX_CTF_R4, {0xFF, 0xFF, 0xFF, 0xFF}, {0x99, 0x99, 0x99, 0x99}}),
    [](const testing::TestParamInfo<CopyFormatCase>& info) { return std::string(info.param.name); });

// A texture over a copy from an EFB without alpha samples opaque texels, in every layout that
// carries alpha.
TEST_F(GXCopyTexTest, ACopyOfAnEfbWithoutAlphaSamplesOpaque) {
    for (const u32 format : {u32(GX_TF_RGBA8), u32(GX_TF_RGB5A3), u32(GX_TF_IA8)}) {
        Fill(0, 0, 8, 8, {0x9C, 0x5A, 0x30, 0x60});
        const GXTexFmt layout = GXTexFmt(TexCopyEncoder::LayoutOf(format));
        alignas(32) u8 texture[256];
        GXSetTexCopySrc(0, 0, 8, 8);
        GXSetTexCopyDst(8, 8, format, GX_FALSE);
        GXCopyTex(texture, GX_FALSE);
        const std::vector<u8> sampled = Sampled(texture, 8, 8, layout);
        ASSERT_EQ(sampled[4 * (8 * 3 + 5) + 3], 0xFF) << format;
    }
}

// A compressed texture is no copy target: the copy is refused and writes nothing.
TEST_F(GXCopyTexTest, CompressedCopyIsRefused) {
    Fill(0, 0, 8, 8, {0x10, 0x20, 0x30, 0xFF});
    alignas(32) u8 texture[32];
    std::fill(std::begin(texture), std::end(texture), 0xCD);
    GXSetTexCopySrc(0, 0, 8, 8);
    GXSetTexCopyDst(8, 8, GX_TF_CMPR, GX_FALSE);
    GXCopyTex(texture, GX_FALSE);
    GXDrawDone();
    for (u8 byte : texture) {
        ASSERT_EQ(byte, 0xCD);
    }
}

// The EFB's default format, RGB8, has no alpha: whatever alpha the draws left, the copy is
// opaque.
TEST_F(GXCopyTexTest, Rgba8CopyWritesTheTiledBytes) {
    Fill(0, 0, 16, 16, {0x11, 0x22, 0x33, 0x44});
    alignas(32) u8 texture[4 * 64];
    std::fill(std::begin(texture), std::end(texture), 0xCD);
    GXSetTexCopySrc(0, 0, 8, 8);
    GXSetTexCopyDst(8, 8, GX_TF_RGBA8, GX_FALSE);
    GXCopyTex(texture, GX_FALSE);
    for (u32 tile = 0; tile < 4; ++tile) {
        const u8* t = texture + tile * 64;
        for (u32 i = 0; i < 16; ++i) {
            ASSERT_EQ(t[2 * i], 0xFF);
            ASSERT_EQ(t[2 * i + 1], 0x11);
            ASSERT_EQ(t[32 + 2 * i], 0x22);
            ASSERT_EQ(t[32 + 2 * i + 1], 0x33);
        }
    }
}

// The red channel into I8 (copy format 0x28) and into I4; the source rectangle starts
// anywhere but lands at the first texel.
TEST_F(GXCopyTexTest, IntensityCopiesTakeRed) {
    Fill(0, 0, 64, 64, {0, 0, 0, 255});
    Fill(20, 10, 8, 4, {0xA7, 0x10, 0x20, 255});
    alignas(32) u8 i8[32] = {};
    GXSetTexCopySrc(20, 10, 8, 4);
    GXSetTexCopyDst(8, 4, GX_CTF_R8, GX_FALSE);
    GXCopyTex(i8, GX_FALSE);
    for (u8 texel : i8) {
        ASSERT_EQ(texel, 0xA7);
    }
    alignas(32) u8 i4[32] = {};
    GXSetTexCopySrc(20, 10, 8, 8);
    GXSetTexCopyDst(8, 8, GX_TF_I4, GX_FALSE);
    GXCopyTex(i4, GX_FALSE);
    EXPECT_EQ(i4[0], 0xAA);    // row 0
    EXPECT_EQ(i4[15], 0xAA);   // row 3
    EXPECT_EQ(i4[16], 0x00);   // row 4: below the filled rectangle
}

// Halved: columns alternate 200 and 100 in red, so each 2 x 2 box averages 150.
TEST_F(GXCopyTexTest, HalvedCopyAveragesBoxes) {
    for (u16 x = 0; x < 16; ++x) {
        Fill(x, 0, 1, 8, {u8(x % 2 == 0 ? 200 : 100), 0, 0, 255});
    }
    alignas(32) u8 i8[32] = {};
    GXSetTexCopySrc(0, 0, 16, 8);
    GXSetTexCopyDst(8, 4, GX_TF_I8, GX_TRUE);
    GXCopyTex(i8, GX_FALSE);
    for (u8 texel : i8) {
        ASSERT_EQ(texel, 150);
    }
}

// After the copy the source is cleared as a display copy clears: colour only with colour
// update on, depth only with z update on; outside the source nothing changes.
TEST_F(GXCopyTexTest, ClearFollowsTheDisplayCopyRules) {
    const GXColor first = {10, 20, 30, 40};
    const GXColor second = {200, 210, 220, 230};
    Fill(0, 0, 32, 32, first);
    alignas(32) u8 texture[64];

    GXSetCopyClear(second, 0);
    GXSetColorUpdate(GX_FALSE);
    GXSetAlphaUpdate(GX_FALSE);
    GXSetTexCopySrc(0, 0, 4, 4);
    GXSetTexCopyDst(4, 4, GX_TF_RGBA8, GX_FALSE);
    GXCopyTex(texture, GX_TRUE);
    EXPECT_EQ(texture[1], first.r) << "the copy precedes its clear";
    u32 colour = 0;
    u32 z = 0;
    GXPeekARGB(1, 1, &colour);
    GXPeekZ(1, 1, &z);
    EXPECT_EQ(colour, Argb(first));
    EXPECT_EQ(z, 0u);

    GXSetColorUpdate(GX_TRUE);
    GXSetAlphaUpdate(GX_TRUE);
    GXSetZMode(GX_TRUE, GX_LEQUAL, GX_FALSE);
    GXSetCopyClear(second, GX_MAX_Z24);
    GXCopyTex(texture, GX_TRUE);
    GXPeekARGB(3, 3, &colour);
    GXPeekZ(3, 3, &z);
    EXPECT_EQ(colour, Argb(second));
    EXPECT_EQ(z, 0u);
    GXPeekARGB(4, 4, &colour);
    EXPECT_EQ(colour, Argb(first));
}

// A texture over the copy's memory shows the copied pixels, also when an older upload of the
// same memory was cached.
TEST_F(GXCopyTexTest, TextureAtTheCopyShowsTheCopiedPixels) {
    alignas(32) u8 texture[32] = {};
    // An earlier copy may have left its texture at this address; the flush says the bytes
    // changed, as it would on the console.
    DCFlushRange(texture, sizeof(texture));
    GXTexObj obj;
    GXInitTexObj(&obj, texture, 8, 4, GX_TF_I8, GX_CLAMP, GX_CLAMP, GX_FALSE);
    GXLoadTexObj(&obj, GX_TEXMAP0);
    const GXTexMapState map = GXTexState::Get().Capture(0);
    u8 texel[4] = {};
    auto read = [&] {
        GXDevice::Get().Thread().Enqueue([&] {
            TextureCache::Get().Bind(map, 0);
            std::vector<u8> texels(8 * 4 * 4);
            glActiveTexture(GL_TEXTURE0);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
            std::copy(texels.begin(), texels.begin() + 4, texel);
        });
        GXDevice::Get().Thread().Sync();
    };
    read();
    EXPECT_EQ(texel[0], 0);

    Fill(0, 0, 8, 4, {0x5A, 0, 0, 255});
    GXSetTexCopySrc(0, 0, 8, 4);
    GXSetTexCopyDst(8, 4, GX_CTF_R8, GX_FALSE);
    GXCopyTex(texture, GX_FALSE);
    read();
    EXPECT_EQ(texel[0], 0x5A);
    EXPECT_EQ(texel[3], 0x5A);

    // A copy again to the same memory lands in the texture the one before left there.
    Fill(0, 0, 8, 4, {0x21, 0, 0, 255});
    GXCopyTex(texture, GX_FALSE);
    read();
    EXPECT_EQ(texel[0], 0x21);
}

}  // namespace
