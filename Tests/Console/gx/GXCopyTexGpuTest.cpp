#include "GLCallCount.h"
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

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace {

class GXCopyTexGpuTest : public HeadlessGXTest {
protected:
    void TearDown() override { GXSetTexCopyWait(GX_TRUE); }

    // A copy of the EFB's top-left 8 x 8 pixels in format into texture, without the wait;
    // texture is filled with 0xCD first, flushed.
    static void CopyWithoutWait(u8* texture, u32 bytes, u32 format, u16 width, u16 height) {
        std::fill(texture, texture + bytes, 0xCD);
        DCFlushRange(texture, bytes);
        GXSetTexCopyWait(GX_FALSE);
        GXSetTexCopySrc(0, 0, width, height);
        GXSetTexCopyDst(width, height, format, GX_FALSE);
        GXCopyTex(texture, GX_FALSE);
    }

    static u64 ReadBacks() { return TextureCache::Get().GetCopyReadBackCount(); }

    void Fill(GXColor colour) {
        alignas(32) static u8 scratch[32];
        GXSetColorUpdate(GX_TRUE);
        GXSetAlphaUpdate(GX_TRUE);
        GXSetCopyClear(colour, GX_MAX_Z24);
        GXSetDispCopySrc(0, 0, 16, 16);
        GXSetDispCopyDst(16, 16);
        GXCopyDisp(scratch, GX_TRUE);
    }
};

// Without the wait the bytes are in memory once a token set after the copy is reached and the
// CPU invalidates them, as a console program does before it reads what the GPU wrote.
TEST_F(GXCopyTexGpuTest, BytesArriveByTheDrawSyncAndTheInvalidationAfterTheCopy) {
    Fill({0x64, 0, 0, 255});
    alignas(32) u8 texture[32] = {};
    GXSetTexCopyWait(GX_FALSE);
    GXSetTexCopySrc(0, 0, 8, 4);
    GXSetTexCopyDst(8, 4, GX_CTF_R8, GX_FALSE);
    GXCopyTex(texture, GX_FALSE);
    // A token no earlier test left behind.
    const u16 token = u16(GXReadDrawSync() + 1);
    GXSetDrawSync(token);
    while (GXReadDrawSync() != token) {
        GXDevice::Get().Thread().Sync();
    }
    DCInvalidateRange(texture, sizeof(texture));
    for (u8 texel : texture) {
        ASSERT_EQ(texel, 0x64);
    }
}

// A bind at the copy's address uses the GPU's texture: nothing is decoded from the bytes.
TEST_F(GXCopyTexGpuTest, BindAfterTheCopyUploadsNothing) {
    Fill({0x30, 0x40, 0x50, 255});
    alignas(32) u8 texture[64] = {};
    GXSetTexCopySrc(0, 0, 4, 4);
    GXSetTexCopyDst(4, 4, GX_TF_RGBA8, GX_FALSE);
    GXCopyTex(texture, GX_FALSE);
    GXTexObj obj;
    GXInitTexObj(&obj, texture, 4, 4, GX_TF_RGBA8, GX_CLAMP, GX_CLAMP, GX_FALSE);
    GXLoadTexObj(&obj, GX_TEXMAP0);
    const GXTexMapState map = GXTexState::Get().Capture(0);
    const u64 before = TextureCache::Get().GetUploadCount();
    bool bound = false;
    GXDevice::Get().Thread().Enqueue([&] { bound = TextureCache::Get().Bind(map, 0); });
    GXDevice::Get().Thread().Sync();
    EXPECT_TRUE(bound);
    EXPECT_EQ(TextureCache::Get().GetUploadCount(), before);
    EXPECT_EQ(texture[1], 0x30);
    // The game invalidates every frame: the copy's bytes did not change, so it stays.
    GXInvalidateTexAll();
    GXDevice::Get().Thread().Enqueue([&] { bound = TextureCache::Get().Bind(map, 0); });
    GXDevice::Get().Thread().Sync();
    EXPECT_TRUE(bound);
    EXPECT_EQ(TextureCache::Get().GetUploadCount(), before);
}

struct GpuCopyCase {
    const char* name;
    u32 format;
    std::array<u8, 4> texel;  // the frame's colour as the texture holds it
};

class GXCopyTexOnGpuTest : public GXCopyTexGpuTest, public testing::WithParamInterface<GpuCopyCase> {};

// The game's copy formats, from its EFB without alpha: a bind of the copy shows its pixels with
// nothing read back from the GPU and nothing written to memory; the CPU's invalidation then
// reads the copy back once and finds the bytes that decode to the same pixels.
TEST_P(GXCopyTexOnGpuTest, ACopyIsReadBackOnlyForTheCpu) {
    const GpuCopyCase& c = GetParam();
    Fill({0x9C, 0x5A, 0x30, 0x60});
    const GXTexFmt layout = GXTexFmt(TexCopyEncoder::LayoutOf(c.format));
    const u32 size = GXGetTexBufferSize(8, 8, layout, GX_FALSE, 0);
    alignas(32) u8 texture[256];
    ASSERT_LE(size, sizeof(texture));
    const u64 before = ReadBacks();
    CopyWithoutWait(texture, size, c.format, 8, 8);
    const std::vector<u8> sampled = Sampled(texture, 8, 8, layout);
    for (size_t i = 0; i < sampled.size(); ++i) {
        ASSERT_EQ(sampled[i], c.texel[i % 4]) << "sampled byte " << i;
    }
    EXPECT_EQ(ReadBacks(), before);
    EXPECT_EQ(texture[0], 0xCD) << "the bytes wait for the CPU";

    DCInvalidateRange(texture, size);
    EXPECT_EQ(ReadBacks(), before + 1);
    std::vector<u8> decoded(sampled.size());
    ASSERT_TRUE(TexelDecoder::DecodeToRGBA8(texture, size, 8, 8, layout, decoded.data()));
    EXPECT_EQ(decoded, sampled);
}

// A frame's copies go to the same textures every frame: a copy into a texture a copy made
// before draws through the frame buffer that copy made, with nothing made or attached anew, and
// the frame buffer goes with the texture when the cache lets it go.
TEST_P(GXCopyTexOnGpuTest, CopiesIntoATextureKeepItsFrameBuffer) {
    using GLCallCount::Call;
    const GpuCopyCase& c = GetParam();
    Fill({0x9C, 0x5A, 0x30, 0x60});
    const GXTexFmt layout = GXTexFmt(TexCopyEncoder::LayoutOf(c.format));
    const u32 size = GXGetTexBufferSize(8, 8, layout, GX_FALSE, 0);
    alignas(32) static u8 texture[256];
    ASSERT_LE(size, sizeof(texture));
    CopyWithoutWait(texture, size, c.format, 8, 8);
    GXDevice::Get().Thread().Sync();
    const u64 made = GLCallCount::Of(Call::GenFramebuffers);
    const u64 attached = GLCallCount::Of(Call::FramebufferTexture2D);
    for (int frame = 0; frame < 4; ++frame) {
        CopyWithoutWait(texture, size, c.format, 8, 8);
    }
    GXDevice::Get().Thread().Sync();
    EXPECT_EQ(GLCallCount::Of(Call::GenFramebuffers), made);
    EXPECT_EQ(GLCallCount::Of(Call::FramebufferTexture2D), attached);
    EXPECT_EQ(Sampled(texture, 8, 8, layout)[0], c.texel[0]);

    const u64 deleted = GLCallCount::Of(Call::DeleteFramebuffers);
    const size_t held = TextureCache::Get().GetTextureCount();
    for (u64 frame = 0; frame < TextureCache::EVICTION_AGE + TextureCache::EVICTION_SWEEP; ++frame) {
        GXTexState::Get().InvalidateTextures();
    }
    GXDevice::Get().Thread().Sync();
    EXPECT_LT(TextureCache::Get().GetTextureCount(), held);
    EXPECT_GT(GLCallCount::Of(Call::DeleteFramebuffers), deleted);
}

INSTANTIATE_TEST_SUITE_P(GameFormats, GXCopyTexOnGpuTest,
                         testing::Values(GpuCopyCase{"RGBA8", GX_TF_RGBA8, {0x9C, 0x5A, 0x30, 0xFF}},
                                         GpuCopyCase{"R8", GX_CTF_R8, {0x9C, 0x9C, 0x9C, 0x9C}},
                                         GpuCopyCase{"RGB5A3", GX_TF_RGB5A3, {0x9C, 0x5A, 0x31, 0xFF}}),
                         [](const testing::TestParamInfo<GpuCopyCase>& info) { return std::string(info.param.name); });

// A copy no draw binds for long lets its texture go, but not its picture: a bind after that
// shows the copy, and the CPU's invalidation still finds its bytes (a far crowd's pictures are
// captured when the race loads and first drawn near its finish).
TEST_F(GXCopyTexGpuTest, ACopyLongUnboundKeepsItsPictureWhenItsTextureGoes) {
    // A colour whose copy differs from what the 0xCD bytes decode to.
    Fill({0x30, 0xA0, 0x60, 255});
    const u32 size = GXGetTexBufferSize(8, 8, GX_TF_RGB5A3, GX_FALSE, 0);
    alignas(32) static u8 texture[256];
    CopyWithoutWait(texture, size, GX_TF_RGB5A3, 8, 8);
    GXDevice::Get().Thread().Sync();
    const size_t held = TextureCache::Get().GetTextureCount();
    for (u64 frame = 0; frame < TextureCache::EVICTION_AGE + TextureCache::EVICTION_SWEEP; ++frame) {
        GXTexState::Get().InvalidateTextures();
    }
    GXDevice::Get().Thread().Sync();
    ASSERT_LT(TextureCache::Get().GetTextureCount(), held);
    EXPECT_EQ(texture[0], 0xCD) << "the bytes still wait for the CPU";
    const std::vector<u8> sampled = Sampled(texture, 8, 8, GX_TF_RGB5A3);
    EXPECT_EQ(sampled[0], 0x31);
    EXPECT_EQ(sampled[1], 0xA5);

    DCInvalidateRange(texture, size);
    std::vector<u8> decoded(8 * 8 * 4);
    ASSERT_TRUE(TexelDecoder::DecodeToRGBA8(texture, size, 8, 8, GX_TF_RGB5A3, decoded.data()));
    EXPECT_EQ(decoded[0], 0x31);
    EXPECT_EQ(decoded[1], 0xA5);
    EXPECT_EQ(decoded[3], 0xFF);
}

// A texture of another shape over a copy's memory decodes the copy's bytes, still without
// writing them: the 4 x 4 RGBA8 copy's tile is its alpha-red pairs, then its green-blue pairs,
// which an 8 x 8 I8 texture over the same 64 bytes reads as two rows of tiles.
TEST_F(GXCopyTexGpuTest, AnotherShapeOverACopyShowsItsBytes) {
    Fill({0x64, 0x20, 0x30, 255});
    alignas(32) u8 texture[64];
    CopyWithoutWait(texture, sizeof(texture), GX_TF_RGBA8, 4, 4);
    const std::vector<u8> sampled = Sampled(texture, 8, 8, GX_TF_I8);
    EXPECT_EQ(sampled[0], 0xFF);
    EXPECT_EQ(sampled[4 * 1], 0x64);
    EXPECT_EQ(sampled[4 * (8 * 4)], 0x20);
    EXPECT_EQ(sampled[4 * (8 * 4 + 1)], 0x30);
    EXPECT_EQ(texture[0], 0xCD) << "the bytes wait for the CPU";
}

// Bytes the CPU wrote and flushed after the copy are the CPU's: the invalidation keeps them.
TEST_F(GXCopyTexGpuTest, BytesFlushedAfterTheCopyStay) {
    Fill({0x64, 0, 0, 255});
    alignas(32) u8 texture[32];
    CopyWithoutWait(texture, sizeof(texture), GX_CTF_R8, 8, 4);
    std::fill(std::begin(texture), std::end(texture), 0x11);
    DCFlushRange(texture, sizeof(texture));
    DCInvalidateRange(texture, sizeof(texture));
    for (u8 texel : texture) {
        ASSERT_EQ(texel, 0x11);
    }
    EXPECT_EQ(Sampled(texture, 8, 4, GX_TF_I8)[0], 0x11);
}

}  // namespace
