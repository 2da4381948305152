#include "Console/gx/GX.h"
#include "Console/gx/GXDevice.h"
#include "Console/gx/PngWriter.h"
#include "Console/sc/SC.h"
#include "Console/vi/VI.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

GXRenderModeObj EurgbMode169() {
    GXRenderModeObj mode = {};
    mode.viTVmode = VI_TVMODE(VI_EURGB60, VI_INTERLACE);
    mode.fbWidth = 640;
    mode.efbHeight = 456;
    mode.xfbHeight = 456;
    mode.viXOrigin = 17;
    mode.viYOrigin = 12;
    mode.viWidth = 686;
    mode.viHeight = 456;
    mode.xFBmode = VI_XFBMODE_DF;
    return mode;
}

class VITest : public testing::Test {
protected:
    void SetUp() override {
        GXDevice::Get().SetDisplay(GXDevice::Display::Headless);
        VIInit();
        const GXRenderModeObj mode = EurgbMode169();
        VIConfigure(&mode);
        GXInit(nullptr, 0);
    }
    void TearDown() override {
        VISetBlack(GX_FALSE);
        VISetHostSettings(VIHostSettings());
    }

    void Show(GXColor colour) {
        GXSetCopyClear(colour, GX_MAX_Z24);
        GXCopyDisp(scratch, GX_TRUE);
        GXCopyDisp(xfb, GX_FALSE);
        VISetNextFrameBuffer(xfb);
        VIFlush();
    }

    alignas(32) u8 scratch[32] = {};
    alignas(32) u8 xfb[32] = {};
};

TEST_F(VITest, RetraceCounterAdvances) {
    const u32 before = VIGetRetraceCount();
    VIWaitForRetrace();
    const u32 after = VIGetRetraceCount();
    EXPECT_GT(after, before);
    VIWaitForRetrace();
    EXPECT_GT(VIGetRetraceCount(), after);
}

// The game waits for the count to change; a mode of another field rate must not send it back.
TEST_F(VITest, RetraceCounterNeverGoesBackAcrossFieldRates) {
    for (int i = 0; i < 3; ++i) {
        VIWaitForRetrace();
    }
    const u32 at60 = VIGetRetraceCount();
    GXRenderModeObj pal = EurgbMode169();
    pal.viTVmode = VI_TVMODE(VI_PAL, VI_INTERLACE);
    VIConfigure(&pal);
    const u32 at50 = VIGetRetraceCount();
    EXPECT_GE(at50, at60);
    VIWaitForRetrace();
    EXPECT_GT(VIGetRetraceCount(), at50);
    const GXRenderModeObj back = EurgbMode169();
    const u32 before = VIGetRetraceCount();
    VIConfigure(&back);
    EXPECT_GE(VIGetRetraceCount(), before);
}

struct WindowCase {
    const char* name;
    u32 tvFormat;
    u8 aspect;
    u32 width;
};

class VIWindowTest : public VITest, public testing::WithParamInterface<WindowCase> {
protected:
    void TearDown() override {
        SCSetHostSettings(SCHostSettings());
        VITest::TearDown();
    }
};

// The window is the picture as the television shows it: viWidth x the pixel ratio wide.
TEST_P(VIWindowTest, WindowTakesTheTelevisionsShape) {
    const WindowCase& c = GetParam();
    VISetHostSettings({c.tvFormat, 1});
    SCHostSettings sc;
    sc.aspectRatio = c.aspect;
    SCSetHostSettings(sc);
    const GXRenderModeObj mode = EurgbMode169();
    VIConfigure(&mode);
    EXPECT_EQ(GXDevice::Get().GetWindowWidth(), c.width);
    EXPECT_EQ(GXDevice::Get().GetWindowHeight(), 456u);
    EXPECT_EQ(GXDevice::Get().GetEfbWidth(), 640u);
}

INSTANTIATE_TEST_SUITE_P(Formats, VIWindowTest,
                         testing::Values(WindowCase{"Eurgb60Wide", VI_EURGB60, SC_ASPECT_RATIO_16x9, 823},
                                         WindowCase{"NtscNarrow", VI_NTSC, SC_ASPECT_RATIO_4x3, 617},
                                         WindowCase{"PalWide", VI_PAL, SC_ASPECT_RATIO_16x9, 995},
                                         WindowCase{"PalNarrow", VI_PAL, SC_ASPECT_RATIO_4x3, 748}),
                         [](const testing::TestParamInfo<WindowCase>& info) { return info.param.name; });

TEST_F(VITest, HostSettingsAndModeAnswer) {
    EXPECT_EQ(VIGetTvFormat(), VI_EURGB60);
    EXPECT_EQ(VIGetDTVStatus(), 1u);
    EXPECT_EQ(VIGetScanMode(), VI_INTERLACE);
    VISetHostSettings({VI_PAL, 0});
    EXPECT_EQ(VIGetTvFormat(), VI_PAL);
    EXPECT_EQ(VIGetDTVStatus(), 0u);
    GXRenderModeObj progressive = EurgbMode169();
    progressive.viTVmode = VI_TVMODE(VI_EURGB60, VI_PROGRESSIVE);
    VIConfigure(&progressive);
    EXPECT_EQ(VIGetScanMode(), VI_PROGRESSIVE);
    EXPECT_EQ(VIGetNextField(), VI_FIELD_ABOVE);
}

TEST_F(VITest, PresentedFrameReadsBackAtTheModeSize) {
    if (!GXDevice::Get().HasGL()) {
        GTEST_SKIP() << "no GL context can be made here";
    }
    Show({90, 80, 70, 255});
    GXHostImage image;
    ASSERT_TRUE(GXDevice::Get().ReadPresentedFrame(image));
    EXPECT_EQ(image.width, 640u);
    EXPECT_EQ(image.height, 456u);
    EXPECT_EQ(image.rgba[0], 90);
    EXPECT_EQ(image.rgba[image.rgba.size() - 2], 70);

    VISetBlack(GX_TRUE);
    VIFlush();
    ASSERT_TRUE(GXDevice::Get().ReadPresentedFrame(image));
    EXPECT_EQ(image.rgba[0], 0);
    EXPECT_EQ(image.rgba[3], 255);
}

TEST_F(VITest, ScreenshotIsThePresentedFrameMadeOpaque) {
    if (!GXDevice::Get().HasGL()) {
        GTEST_SKIP() << "no GL context can be made here";
    }
    Show({1, 2, 3, 0});
    GXHostImage image;
    ASSERT_TRUE(GXDevice::Get().ReadPresentedFrame(image));
    for (size_t alpha = 3; alpha < image.rgba.size(); alpha += 4) {
        image.rgba[alpha] = 255;
    }
    std::vector<u8> expected;
    ASSERT_TRUE(PngWriter::Encode(image.rgba.data(), image.width, image.height, expected));

    const std::string path = "/tmp/vi-screenshot-" + std::to_string(getpid()) + ".png";
    ASSERT_TRUE(GXDevice::Get().SaveScreenshot(path.c_str()));
    FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    std::vector<u8> written(expected.size() + 1);
    const size_t size = std::fread(written.data(), 1, written.size(), file);
    std::fclose(file);
    std::remove(path.c_str());
    written.resize(size);
    EXPECT_EQ(written, expected);
}

}  // namespace
