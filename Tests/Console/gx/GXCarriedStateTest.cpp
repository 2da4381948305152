#include "HeadlessGXTest.h"
#include "Console/gx/GX.h"
#include "Console/gx/GXDevice.h"
#include "Console/gx/GXDraw.h"

#include <gtest/gtest.h>

namespace {

// A draw carries the state snapshot and the matrices only when they changed since the last
// draw that carried them; the render thread keeps what it was sent.
class GXCarriedStateTest : public PassThroughGXTest {
protected:
    void TearDown() override {
        const f32 identity[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
        GXLoadPosMtxImm(identity, GX_PNMTX0);
    }

    // Moves what is drawn half the screen to the right: the screen quad covers the right half.
    static void ShiftRight() {
        const f32 shift[3][4] = {{1, 0, 0, 1}, {0, 1, 0, 0}, {0, 0, 1, 0}};
        GXLoadPosMtxImm(shift, GX_PNMTX0);
    }
};

// The second draw loads no matrix but changes the snapshot: it is drawn with the matrix the
// first one carried.
TEST_F(GXCarriedStateTest, ADrawWithoutNewMatricesUsesTheOnesSentBefore) {
    ShiftRight();
    ScreenQuad({255, 0, 0, 255});
    GXSetCullMode(GX_CULL_BACK);
    GXSetCullMode(GX_CULL_NONE);
    ScreenQuad({0, 255, 0, 255});
    EXPECT_EQ(PeekArgb(480, 240), 0xFF00FF00u);
    EXPECT_EQ(PeekArgb(160, 240), 0x00000000u);
}

// The render thread draws later than the calls are made: a draw keeps the copy of the blocks it
// was made with, so a change after it (register and blend alike) reaches only the draws after
// the change, and a block set back to its earlier values draws as it did.
TEST_F(GXCarriedStateTest, AChangeAfterADrawLeavesThatDrawAsItWas) {
    const f32 left[3][4] = {{0.5f, 0, 0, -0.5f}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    const f32 right[3][4] = {{0.5f, 0, 0, 0.5f}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    GXSetTevColorIn(GX_TEVSTAGE0, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_C0);
    GXSetTevColor(GX_TEVREG0, {200, 0, 0, 255});
    GXLoadPosMtxImm(left, GX_PNMTX0);
    ScreenQuad({0, 0, 0, 255});
    GXSetTevColor(GX_TEVREG0, {0, 0, 100, 255});
    GXSetBlendMode(GX_BM_BLEND, GX_BL_ONE, GX_BL_ONE, GX_LO_COPY);
    GXLoadPosMtxImm(right, GX_PNMTX0);
    ScreenQuad({0, 0, 0, 255});
    ScreenQuad({0, 0, 0, 255});
    GXSetBlendMode(GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LO_COPY);
    GXSetTevColor(GX_TEVREG0, {200, 0, 0, 255});
    EXPECT_EQ(PeekArgb(160, 240), 0xFFC80000u);
    // Drawn twice, added.
    EXPECT_EQ(PeekArgb(480, 240), 0xFF0000C8u);
    GXSetTevColorIn(GX_TEVSTAGE0, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_RASC);
}

// A restarted render thread holds nothing from before: the first draw after the restart
// carries everything again, though nothing changed on the calling side.
TEST_F(GXCarriedStateTest, DrawsAfterARestartCarryTheirStateAgain) {
    ShiftRight();
    ScreenQuad({255, 0, 0, 255});
    GXDevice::Get().Shutdown();
    ASSERT_TRUE(GXDevice::Get().Start());
    ClearEfb({0, 0, 0, 0});
    ScreenQuad({0, 0, 255, 255});
    EXPECT_EQ(PeekArgb(480, 240), 0xFF0000FFu);
    EXPECT_EQ(PeekArgb(160, 240), 0x00000000u);
}

}  // namespace
