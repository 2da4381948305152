#include "HeadlessGXTest.h"

#include "Console/gx/GXDraw.h"

#include <cstdlib>

namespace {

// The process may end while the render thread still compiles the last draw's program: the
// thread has to stop before the driver's own objects go at exit.
class GXExitTest : public HeadlessGXTest {};

TEST_F(GXExitTest, EndingRightAfterADrawIsClean) {
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_S16, 0);
    GXBegin(GX_POINTS, GX_VTXFMT0, 1);
    GXPosition3s16(0, 0, 0);
    GXEnd();
}

// The render thread binds a texture, so that the texture cache holds one, and the program ends
// at once, without the shutdown the test programs do before they end.
[[noreturn]] void BindATextureAndEnd() {
    alignas(32) static u8 texels[8 * 4] = {};
    GXTexObj texture;
    GXInitTexObj(&texture, texels, 8, 4, GX_TF_I8, GX_CLAMP, GX_CLAMP, GX_FALSE);
    GXLoadTexObj(&texture, GX_TEXMAP0);
    const GXTexMapState map = GXTexState::Get().Capture(0);
    GXDevice::Get().Thread().Enqueue([map] { TextureCache::Get().Bind(map, 0); });
    GXDevice::Get().Thread().Sync();
    std::exit(0);
}

// A program that ends without shutting the stand-in down (a tool, a fuzz target) stops the
// render thread from the device's exit handler, and the thread's stop empties the texture
// cache: the cache must still be there then, though the thread makes it only at its first
// texture, after the handler was registered. Under the sanitizers a cache destroyed first is a
// use after free, and the program does not end cleanly.
TEST(GXExitWithoutShutdown, AProgramThatBoundATextureEndsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    GXDevice::Get().SetDisplay(GXDevice::Display::Headless);
    GXInit(nullptr, 0);
    if (!GXDevice::Get().HasGL()) {
        GTEST_SKIP() << "no GL context can be made here";
    }
    EXPECT_EXIT(BindATextureAndEnd(), testing::ExitedWithCode(0), "");
}

}  // namespace
