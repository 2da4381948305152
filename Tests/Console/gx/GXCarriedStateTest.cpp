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
        GXLoadPosMtxImm(identity, GX_PNMTX1);
        GXSetCurrentMtx(GX_PNMTX0);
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

// Draws carry only the matrix slots loaded since the draw before; the render thread keeps the
// rest. Each case loads, switches and draws (red, then green, then blue) and reads which colour
// each half of the screen ends with: a quad squeezed by "left" covers the left half, by "right"
// the right half.
using Quad = void (*)(GXColor);
struct MatrixCase {
    const char* name;
    // Draws through quad, the fixture's screen quad.
    void (*draw)(Quad quad);
    u32 left;
    u32 right;
};

constexpr f32 kLeft[3][4] = {{0.5f, 0, 0, -0.5f}, {0, 1, 0, 0}, {0, 0, 1, 0}};
constexpr f32 kRight[3][4] = {{0.5f, 0, 0, 0.5f}, {0, 1, 0, 0}, {0, 0, 1, 0}};
constexpr GXColor kRed = {255, 0, 0, 255};
constexpr GXColor kGreen = {0, 255, 0, 255};
constexpr GXColor kBlue = {0, 0, 255, 255};

const MatrixCase kMatrixCases[] = {
    // The slot the second draw uses was loaded before the first, which did not use it.
    {"ASlotLoadedBeforeAnEarlierDrawIsKept",
     [](Quad quad) {
         GXLoadPosMtxImm(kLeft, GX_PNMTX0);
         GXLoadPosMtxImm(kRight, GX_PNMTX1);
         quad(kRed);
         GXSetCurrentMtx(GX_PNMTX1);
         quad(kGreen);
     },
     0xFFFF0000u, 0xFF00FF00u},
    // The slot a draw used is loaded again: the next draw uses the new matrix.
    {"ASlotChangedBetweenTwoDrawsIsTheOneTheSecondUses",
     [](Quad quad) {
         GXLoadPosMtxImm(kLeft, GX_PNMTX0);
         quad(kRed);
         GXLoadPosMtxImm(kRight, GX_PNMTX0);
         quad(kGreen);
     },
     0xFFFF0000u, 0xFF00FF00u},
    // Switching back to a slot loads nothing: the draw uses the slot as the render thread kept
    // it.
    {"SwitchingBackToASlotUsesItAsItWasLoaded",
     [](Quad quad) {
         GXLoadPosMtxImm(kLeft, GX_PNMTX0);
         GXLoadPosMtxImm(kRight, GX_PNMTX1);
         quad(kRed);
         GXSetCurrentMtx(GX_PNMTX1);
         quad(kGreen);
         GXSetCurrentMtx(GX_PNMTX0);
         quad(kBlue);
     },
     0xFF0000FFu, 0xFF00FF00u},
    // A slot loaded as a 3x4 texture-matrix call on a position id is a position slot too.
    {"APositionSlotLoadedThroughTheTextureMatrixCallIsCarried",
     [](Quad quad) {
         GXLoadPosMtxImm(kLeft, GX_PNMTX0);
         quad(kRed);
         GXLoadTexMtxImm(kRight, GX_PNMTX1, GX_MTX3x4);
         GXSetCurrentMtx(GX_PNMTX1);
         quad(kGreen);
     },
     0xFFFF0000u, 0xFF00FF00u},
};

class GXCarriedMatrixTest : public GXCarriedStateTest, public testing::WithParamInterface<MatrixCase> {};

TEST_P(GXCarriedMatrixTest, EachDrawUsesTheMatricesLoadedBeforeIt) {
    GetParam().draw(&ScreenQuad);
    EXPECT_EQ(PeekArgb(160, 240), GetParam().left);
    EXPECT_EQ(PeekArgb(480, 240), GetParam().right);
}

INSTANTIATE_TEST_SUITE_P(Slots, GXCarriedMatrixTest, testing::ValuesIn(kMatrixCases),
                         [](const testing::TestParamInfo<MatrixCase>& info) { return info.param.name; });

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
