/*
 * Tests the display copy: the frame it writes reads back at the EFB's size with the clear colour
 * exact, it copies before it clears, its clear follows the colour, alpha and depth update masks,
 * and its source rectangle scales to its destination. ReadFrame finds a frame only through the
 * pointer a copy wrote to; any other pointer reads nothing.
 */
#include "HeadlessGXTest.h"
#include "Console/gx/GX.h"
#include "Console/gx/GXDevice.h"

#include <gtest/gtest.h>

namespace {

class GXCopyDispTest : public HeadlessGXTest {
protected:
    // Starts from a known EFB: every update on, colour `first` and depth at the far plane.
    void ClearAll(GXColor first) { ClearEfb(first); }

    // The buffer GXCopyDisp is given; it is the key ReadFrame uses to find the copied frame.
    alignas(32) u8 xfb[32] = {};
};

TEST_F(GXCopyDispTest, ClearColourReadsBackExactlyInTheCopy) {
    const GXColor colour = {0x12, 0x34, 0x56, 0x78};
    ClearAll(colour);
    GXCopyDisp(xfb, GX_FALSE);

    GXHostImage image;
    ASSERT_TRUE(GXDevice::Get().ReadFrame(xfb, image));
    ASSERT_EQ(image.width, GXDevice::Get().GetEfbWidth());
    ASSERT_EQ(image.height, GXDevice::Get().GetEfbHeight());
    // Four bytes a pixel, in R, G, B, A order, as the loop below reads them.
    ASSERT_EQ(image.rgba.size(), size_t(image.width) * image.height * 4);
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        ASSERT_EQ(image.rgba[i + 0], colour.r) << i;
        ASSERT_EQ(image.rgba[i + 1], colour.g) << i;
        ASSERT_EQ(image.rgba[i + 2], colour.b) << i;
        ASSERT_EQ(image.rgba[i + 3], colour.a) << i;
    }
}

// The copy takes the EFB as it was before its own clear.
TEST_F(GXCopyDispTest, CopyPrecedesItsClear) {
    const GXColor first = {10, 20, 30, 40};
    ClearAll(first);
    GXSetCopyClear({200, 210, 220, 230}, 0);
    GXCopyDisp(xfb, GX_TRUE);

    GXHostImage image;
    ASSERT_TRUE(GXDevice::Get().ReadFrame(xfb, image));
    EXPECT_EQ(image.rgba[0], first.r);
    EXPECT_EQ(image.rgba[3], first.a);
    u32 argb = 0;
    GXPeekARGB(0, 0, &argb);
    // ARGB of the clear colour {200, 210, 220, 230}: A 0xE6, R 0xC8, G 0xD2, B 0xDC.
    EXPECT_EQ(argb, 0xE6C8D2DCu);
}

struct ClearRuleCase {
    bool colour;
    bool alpha;
    bool depth;
};

class GXClearRuleTest : public GXCopyDispTest, public testing::WithParamInterface<ClearRuleCase> {};

TEST_P(GXClearRuleTest, ClearsOnlyWhatTheMasksAllow) {
    const ClearRuleCase rule = GetParam();
    const GXColor first = {10, 20, 30, 40};
    const GXColor second = {200, 210, 220, 230};
    ClearAll(first);

    GXSetColorUpdate(rule.colour ? GX_TRUE : GX_FALSE);
    GXSetAlphaUpdate(rule.alpha ? GX_TRUE : GX_FALSE);
    GXSetZMode(GX_TRUE, GX_LEQUAL, rule.depth ? GX_TRUE : GX_FALSE);
    GXSetCopyClear(second, 0);
    GXCopyDisp(scratch, GX_TRUE);

    // Colour and alpha masks act apart: {false, true, true} expects {10, 20, 30, 230}.
    const GXColor rgb = rule.colour ? second : first;
    const GXColor expected = {rgb.r, rgb.g, rgb.b, rule.alpha ? second.a : first.a};
    // The four corners of the 640 x 480 EFB and its centre.
    const u16 corners[][2] = {{0, 0}, {639, 0}, {0, 479}, {639, 479}, {320, 240}};
    for (const auto& at : corners) {
        u32 argb = 0;
        u32 z = 0;
        GXPeekARGB(at[0], at[1], &argb);
        GXPeekZ(at[0], at[1], &z);
        EXPECT_EQ(argb, Argb(expected)) << at[0] << "," << at[1];
        // With z update on, the clear writes the copy clear's depth 0; off, the far plane from
        // ClearAll stays.
        EXPECT_EQ(z, rule.depth ? 0u : GX_MAX_Z24) << at[0] << "," << at[1];
    }
}

INSTANTIATE_TEST_SUITE_P(Masks, GXClearRuleTest,
                         testing::Values(ClearRuleCase{true, true, true}, ClearRuleCase{false, true, true},
                                         ClearRuleCase{true, false, true}, ClearRuleCase{true, true, false},
                                         ClearRuleCase{false, false, false}, ClearRuleCase{false, false, true}));

TEST_F(GXCopyDispTest, CopyRectangleScalesToTheDestination) {
    ClearAll({0, 0, 0, 255});
    GXSetDispCopySrc(0, 0, 640, 240);
    GXSetDispCopyDst(320, 100);
    GXCopyDisp(xfb, GX_FALSE);
    // Set back after the copy so this rectangle does not carry over to later tests.
    GXSetDispCopySrc(0, 0, 0, 0);
    GXSetDispCopyDst(0, 0);

    GXHostImage image;
    ASSERT_TRUE(GXDevice::Get().ReadFrame(xfb, image));
    EXPECT_EQ(image.width, 320u);
    EXPECT_EQ(image.height, 100u);
}

TEST_F(GXCopyDispTest, UnknownFrameBufferAndOutsidePixelsReadNothing) {
    u8 never = 0;
    GXHostImage image;
    EXPECT_FALSE(GXDevice::Get().ReadFrame(&never, image));
    // Starts at 1 so a zero shows the peek wrote; x = 640 is one past the last column, 639.
    u32 argb = 1;
    GXPeekARGB(640, 0, &argb);
    EXPECT_EQ(argb, 0u);
}

}  // namespace
