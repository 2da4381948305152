#include "HeadlessGXTest.h"
#include "Console/gx/GX.h"
#include "Console/gx/GXDevice.h"
#include "Console/gx/GXRecorder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class GXDisplayCopyTest : public HeadlessGXTest {
protected:
    void TearDown() override { GXRecorder::SetOn(false); }

    // Copies the source rectangle into scratch and clears it to colour.
    void ClearRect(u16 top, u16 height, GXColor colour) {
        GXSetColorUpdate(GX_TRUE);
        GXSetAlphaUpdate(GX_TRUE);
        GXSetCopyClear(colour, GX_MAX_Z24);
        GXSetDispCopySrc(0, top, 640, height);
        GXCopyDisp(scratch, GX_TRUE);
    }

    alignas(32) u8 xfb[32] = {};
};

struct FormatCase {
    const char* name;
    GXPixelFmt format;
    u8 expected[4];
};

class GXPixelFormatTest : public GXDisplayCopyTest, public testing::WithParamInterface<FormatCase> {};

// The display copy keeps only the EFB format's bits of each channel, widened back to 8 bits.
TEST_P(GXPixelFormatTest, CopyKeepsTheFormatsBits) {
    ClearRect(0, 480, {0x12, 0x34, 0x56, 0x9A});
    GXSetPixelFmt(GetParam().format, GX_ZC_LINEAR);
    GXSetDispCopySrc(0, 0, 0, 0);
    GXCopyDisp(xfb, GX_FALSE);
    GXHostImage image;
    ASSERT_TRUE(GXDevice::Get().ReadFrame(xfb, image));
    for (int channel = 0; channel < 4; ++channel) {
        EXPECT_EQ(image.rgba[channel], GetParam().expected[channel]) << channel;
        EXPECT_EQ(image.rgba[image.rgba.size() - 4 + channel], GetParam().expected[channel]) << channel;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, GXPixelFormatTest,
    testing::Values(FormatCase{"RGB8_Z24", GX_PF_RGB8_Z24, {0x12, 0x34, 0x56, 0x9A}},
                    FormatCase{"RGBA6_Z24", GX_PF_RGBA6_Z24, {0x10, 0x34, 0x55, 0x9A}},
                    FormatCase{"RGB565_Z16", GX_PF_RGB565_Z16, {0x10, 0x34, 0x52, 0x9A}},
                    // Unknown formats are reported and leave the EFB at RGB8.
                    FormatCase{"Unknown", GXPixelFmt(7), {0x12, 0x34, 0x56, 0x9A}}),
    [](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

struct ScaleCase {
    u16 efbHeight;
    u16 xfbHeight;
};

class GXYScaleFactorTest : public GXDisplayCopyTest, public testing::WithParamInterface<ScaleCase> {};

// The factor for an EFB and frame-buffer height makes the copy write exactly the frame
// buffer's lines.
TEST_P(GXYScaleFactorTest, CopyWritesTheFrameBuffersLines) {
    const ScaleCase scale = GetParam();
    GXSetDispCopySrc(0, 0, 640, scale.efbHeight);
    const u32 lines = GXSetDispCopyYScale(GXGetYScaleFactor(scale.efbHeight, scale.xfbHeight));
    EXPECT_EQ(lines, scale.xfbHeight);
    GXCopyDisp(xfb, GX_FALSE);
    GXHostImage image;
    ASSERT_TRUE(GXDevice::Get().ReadFrame(xfb, image));
    EXPECT_EQ(image.width, 640u);
    EXPECT_EQ(image.height, scale.xfbHeight);
}

INSTANTIATE_TEST_SUITE_P(Modes, GXYScaleFactorTest,
                         testing::Values(ScaleCase{456, 480}, ScaleCase{456, 542}, ScaleCase{480, 480},
                                         ScaleCase{240, 480}));

// A doubled copy of the top half stretches each source line over two.
TEST_F(GXDisplayCopyTest, ScaledCopyStretchesThePicture) {
    ClearRect(0, 480, {255, 0, 0, 255});
    ClearRect(120, 120, {0, 255, 0, 255});
    GXSetDispCopySrc(0, 0, 640, 240);
    EXPECT_EQ(GXSetDispCopyYScale(2.0f), 480u);
    GXCopyDisp(xfb, GX_FALSE);
    GXHostImage image;
    ASSERT_TRUE(GXDevice::Get().ReadFrame(xfb, image));
    ASSERT_EQ(image.height, 480u);
    const size_t row = size_t(image.width) * 4;
    EXPECT_EQ(image.rgba[200 * row + 0], 255);
    EXPECT_EQ(image.rgba[200 * row + 1], 0);
    EXPECT_EQ(image.rgba[280 * row + 0], 0);
    EXPECT_EQ(image.rgba[280 * row + 1], 255);
}

// A scale the copy cannot make is reported and the copy keeps the source's lines.
TEST_F(GXDisplayCopyTest, BadScalesLeaveTheCopyUnscaled) {
    GXSetDispCopySrc(0, 0, 640, 200);
    for (const f32 scale : {0.5f, 0.0f, -2.0f, 300.0f, std::nanf(""), INFINITY}) {
        EXPECT_EQ(GXSetDispCopyYScale(scale), 200u) << scale;
    }
    EXPECT_FLOAT_EQ(GXGetYScaleFactor(0, 480), 1.0f);
}

// The filter, gamma and jitter calls are recorded and accepted; jitter sets the viewport.
TEST_F(GXDisplayCopyTest, FilterGammaAndJitterAreAccepted) {
    static const u8 pattern[12][2] = {};
    static const u8 filter[7] = {8, 8, 10, 12, 10, 8, 8};
    GXRecorder::Clear();
    GXRecorder::SetOn(true);
    GXSetCopyFilter(GX_FALSE, pattern, GX_TRUE, filter);
    GXSetDispCopyGamma(GX_GM_1_0);
    GXSetViewportJitter(1, 2, 300, 200, 0, 1, 0);
    GXSetPixelFmt(GX_PF_RGB8_Z24, GX_ZC_LINEAR);
    GXRecorder::SetOn(false);
    ASSERT_EQ(GXRecorder::Count(), 4u);
    EXPECT_TRUE(GXRecorder::Matches(0, GXCall::SetCopyFilter, {GX_FALSE, pattern, GX_TRUE, filter}));
    EXPECT_TRUE(GXRecorder::Matches(1, GXCall::SetDispCopyGamma, {GX_GM_1_0}));
    EXPECT_TRUE(GXRecorder::Matches(2, GXCall::SetViewportJitter, {1.0f, 2.0f, 300.0f, 200.0f, 0.0f, 1.0f, 0}));
    EXPECT_TRUE(GXRecorder::Matches(3, GXCall::SetPixelFmt, {GX_PF_RGB8_Z24, GX_ZC_LINEAR}));
    const f32* viewport = GXDevice::Get().State().viewport;
    EXPECT_EQ(viewport[0], 1.0f);
    EXPECT_EQ(viewport[3], 200.0f);
    GXRecorder::Clear();
}

// Headless there is no window to switch; the request is taken in order and drawing goes on.
TEST_F(GXDisplayCopyTest, FullscreenRequestIsHarmlessHeadless) {
    GXDevice::Get().SetFullscreen(true);
    EXPECT_FALSE(GXDevice::Get().IsFullscreen());
    ClearRect(0, 480, {1, 2, 3, 255});
    u32 argb = 0;
    GXPeekARGB(0, 0, &argb);
    EXPECT_EQ(argb, 0xFF010203u);
    GXDevice::Get().SetFullscreen(false);
}

}  // namespace
