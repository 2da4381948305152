#include "HeadlessGXTest.h"
#include "Console/gx/GX.h"
#include "Console/gx/GXCopyTex.h"
#include "Console/gx/GXDevice.h"
#include "Console/gx/GXTexObj.h"
#include "Console/gx/GXTexState.h"
#include "Console/gx/TextureCache.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class GXCopyTexGpuTest : public HeadlessGXTest {
protected:
    void TearDown() override { GXSetTexCopyWait(GX_TRUE); }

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

// Without the wait the bytes are in memory once a token set after the copy is reached.
TEST_F(GXCopyTexGpuTest, BytesArriveByTheDrawSyncAfterTheCopy) {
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

}  // namespace
