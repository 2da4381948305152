/*
 * Checks how RenderDevice builds its GX render mode from the host VI and SC settings (TV format,
 * cable DTV status, aspect ratio, progressive choice), and how a fully started device sizes its
 * frame buffers, window, viewport and display copy from that mode. The fixture saves both host
 * settings in SetUp and puts them back in TearDown, so tests may overwrite them freely through
 * Configure. VIConfigure sets the VI scan mode before a mode is chosen, and the skip-frame count a
 * case expects depends on whether that scan already matches the chosen one.
 */
#include "Console/gx/GXDevice.h"
#include "Console/sc/SC.h"
#include "Console/vi/VI.h"
#include "Library/Graphics/wii/RenderDevice.h"
#include "Tests/Library/Graphics/wii/DeviceTestFixture.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

// One table row: the host settings a case starts from, then every value the chosen mode and the
// device must report for them.
struct VideoModeCase {
    const char* name;
    u32 tvFormat;
    u8 aspect;
    u8 progressive;
    u32 dtv;
    // Expected mode.
    u32 viTVmode;
    u16 efbHeight;
    u16 xfbHeight;
    u16 viXOrigin;
    u16 viYOrigin;
    u16 viWidth;
    u16 viHeight;
    u32 xfbMode;
    bool is60Hz;
    // Expected GetSkipFrames: 100 when the chosen scan differs from the interlaced one VI was
    // configured with, 1 otherwise.
    u32 skipFrames;
    float pixelRatio;
    // Expected lround(viWidth * pixelRatio), e.g. 670 * 0.9 = 603 and 686 * 1.2 = 823.2, giving
    // 823.
    int windowWidth;
};

constexpr u8 W43 = SC_ASPECT_RATIO_4x3;
constexpr u8 W169 = SC_ASPECT_RATIO_16x9;

// The scan mode before the case is interlaced, so a progressive choice waits 100 frames.
const VideoModeCase MODE_CASES[] = {
    {"NTSC 4:3", VI_NTSC, W43, 0, 1, 0, 456, 456, 25, 12, 670, 456, VI_XFBMODE_DF, true, 1, 0.9f, 603},
    {"NTSC 16:9", VI_NTSC, W169, 0, 1, 0, 456, 456, 17, 12, 686, 456, VI_XFBMODE_DF, true, 1, 1.2f, 823},
    {"PAL 4:3", VI_PAL, W43, 0, 1, 4, 456, 542, 27, 16, 666, 542, VI_XFBMODE_DF, false, 1, 1.09f, 726},
    {"PAL 16:9", VI_PAL, W169, 0, 1, 4, 456, 542, 19, 16, 682, 542, VI_XFBMODE_DF, false, 1, 1.45f, 989},
    {"EURGB60 4:3", VI_EURGB60, W43, 0, 1, 20, 456, 456, 25, 12, 670, 456, VI_XFBMODE_DF, true, 1, 0.9f, 603},
    {"EURGB60 16:9", VI_EURGB60, W169, 0, 1, 20, 456, 456, 17, 12, 686, 456, VI_XFBMODE_DF, true, 1, 1.2f, 823},
    {"NTSC progressive 4:3", VI_NTSC, W43, 1, 1, 2, 480, 480, 25, 0, 670, 480, VI_XFBMODE_SF, true, 100, 0.9f,
     603},
    {"NTSC progressive 16:9", VI_NTSC, W169, 1, 1, 2, 480, 480, 17, 0, 686, 480, VI_XFBMODE_SF, true, 100, 1.2f,
     823},
    {"PAL progressive 4:3", VI_PAL, W43, 1, 1, 22, 480, 480, 27, 0, 666, 480, VI_XFBMODE_SF, true, 100, 1.09f, 726},
    {"EURGB60 progressive 16:9", VI_EURGB60, W169, 1, 1, 22, 480, 480, 19, 0, 682, 480, VI_XFBMODE_SF, true, 100,
     1.2f, 818},
    // Progressive chosen, but the cable cannot carry it.
    {"PAL progressive without DTV", VI_PAL, W43, 1, 0, 4, 456, 542, 27, 16, 666, 542, VI_XFBMODE_DF, false, 1,
     1.09f, 726},
    {"NTSC progressive without DTV", VI_NTSC, W169, 1, 0, 0, 456, 456, 17, 12, 686, 456, VI_XFBMODE_DF, true, 1,
     1.2f, 823},
};

// An interlaced mode, so that VIGetScanMode answers interlaced before each case.
GXRenderModeObj InterlacedMode() {
    GXRenderModeObj mode{};
    mode.viTVmode = VI_TVMODE(VI_NTSC, VI_INTERLACE);
    mode.fbWidth = 640;
    mode.efbHeight = 456;
    mode.xfbHeight = 456;
    mode.viWidth = 640;
    mode.viHeight = 456;
    return mode;
}

class RenderDeviceVideoModeTest : public testing::Test {
protected:
    void SetUp() override {
        savedVi = VIGetHostSettings();
        savedSc = SCGetHostSettings();
        GXDevice::Get().SetDisplay(GXDevice::Display::Headless);
    }
    void TearDown() override {
        VISetHostSettings(savedVi);
        SCSetHostSettings(savedSc);
    }

    // Replaces both host settings wholesale: any field not assigned here keeps whatever a fresh
    // VIHostSettings or SCHostSettings holds.
    static void Configure(u32 tvFormat, u32 dtv, u8 aspect, u8 progressive) {
        VIHostSettings vi;
        vi.tvFormat = tvFormat;
        vi.dtvStatus = dtv;
        VISetHostSettings(vi);
        SCHostSettings sc;
        sc.aspectRatio = aspect;
        sc.progressiveMode = progressive;
        SCSetHostSettings(sc);
    }

    // Chooses the mode as Init does.
    static void Choose(RenderDevice& device) {
        // Only NTSC takes the NTSC path; PAL, EURGB60 and any other format go through
        // CalcDefaultModePal.
        if (VIGetTvFormat() == VI_NTSC) {
            device.CalcDefaultModeNtsc();
        } else {
            device.CalcDefaultModePal();
        }
    }

private:
    VIHostSettings savedVi;
    SCHostSettings savedSc;
};

TEST_F(RenderDeviceVideoModeTest, ModeFollowsFormatAspectAndScanSettings) {
    const GXRenderModeObj interlaced = InterlacedMode();
    for (const VideoModeCase& c : MODE_CASES) {
        SCOPED_TRACE(c.name);
        // Reconfigured before every case, so each progressive case starts from an interlaced scan
        // and expects the 100-frame wait.
        VIConfigure(&interlaced);
        Configure(c.tvFormat, c.dtv, c.aspect, c.progressive);
        RenderDevice device;
        Choose(device);
        const GXRenderModeObj& mode = device.GetRenderMode();
        EXPECT_EQ(mode.viTVmode, c.viTVmode);
        EXPECT_EQ(mode.fbWidth, 640);
        EXPECT_EQ(mode.efbHeight, c.efbHeight);
        EXPECT_EQ(mode.xfbHeight, c.xfbHeight);
        EXPECT_EQ(mode.viXOrigin, c.viXOrigin);
        EXPECT_EQ(mode.viYOrigin, c.viYOrigin);
        EXPECT_EQ(mode.viWidth, c.viWidth);
        EXPECT_EQ(mode.viHeight, c.viHeight);
        EXPECT_EQ(mode.xFBmode, c.xfbMode);
        // These four values are checked against constants because every case expects the same
        // ones.
        EXPECT_EQ(mode.aa, 0);
        EXPECT_EQ(mode.field_rendering, 0);
        EXPECT_EQ(mode.vfilter[3], 12);
        EXPECT_EQ(mode.sample_pattern[11][1], 6);
        EXPECT_EQ(device.Is60HzMode(), c.is60Hz);
        EXPECT_EQ(device.GetSkipFrames(), c.skipFrames);
        EXPECT_FLOAT_EQ(device.GetPixelRatio(), c.pixelRatio);
        // For "PAL 16:9" this is 682 * 1.45 = 988.9, rounded to 989; "EURGB60 progressive 16:9"
        // gives 682 * 1.2 = 818.4, hence 818 rather than the 823 of the other 16:9 rows.
        EXPECT_EQ(int(std::lround(float(mode.viWidth) * device.GetPixelRatio())), c.windowWidth);
        EXPECT_EQ(device.GetScreenWidth(), 640);
        EXPECT_EQ(device.GetScreenHeight(), c.efbHeight);
    }
}

TEST_F(RenderDeviceVideoModeTest, AlreadyProgressiveOutputSkipsNoExtraFrames) {
    GXRenderModeObj progressive = InterlacedMode();
    progressive.viTVmode = VI_TVMODE(VI_EURGB60, VI_PROGRESSIVE);
    VIConfigure(&progressive);
    Configure(VI_EURGB60, 1, W43, 1);
    RenderDevice device;
    // The scan is already progressive when the mode is chosen, so no 100-frame wait is expected;
    // 22 is the same value the progressive PAL and EURGB60 rows expect.
    device.CalcDefaultModePal();
    EXPECT_EQ(device.GetRenderMode().viTVmode, 22u);
    EXPECT_EQ(device.GetSkipFrames(), 1u);
    const GXRenderModeObj interlaced = InterlacedMode();
    // TearDown restores only the host settings, not the VI configuration, so the interlaced scan
    // is put back here for the tests that follow.
    VIConfigure(&interlaced);
}

TEST_F(RenderDeviceVideoModeTest, UnsupportedFormatReportsAndKeepsDefaultRatios) {
    // MPAL has no table row; the device is only constructed, never asked to choose, yet its pixel
    // ratio still follows the aspect: 1.0 for 4:3.
    Configure(VI_MPAL, 1, W43, 0);
    RenderDevice device;
    EXPECT_FLOAT_EQ(device.GetPixelRatio(), 1.0f);
    // The same device answers 1.2 after the settings change, so the ratio follows the current SC
    // aspect rather than one fixed at construction.
    Configure(VI_MPAL, 1, W169, 0);
    EXPECT_FLOAT_EQ(device.GetPixelRatio(), 1.2f);
    EXPECT_TRUE(RenderDevice::IsWideScreen());
}

// A PAL console set to 16:9 and interlaced output, started whole.
class RenderDevicePalWideTest : public GraphicsDeviceTest {
protected:
    // Ignores the settings passed in and installs PAL, a DTV cable, 16:9 and interlaced output.
    void ConfigureHost(const VIHostSettings&, const SCHostSettings&) override {
        VIHostSettings vi;
        vi.tvFormat = VI_PAL;
        vi.dtvStatus = 1;
        VISetHostSettings(vi);
        SCHostSettings sc;
        sc.aspectRatio = SC_ASPECT_RATIO_16x9;
        sc.progressiveMode = 0;
        SCSetHostSettings(sc);
        Record();
    }
};

TEST_F(RenderDevicePalWideTest, InitSizesFrameBufferCopyAndWindowFromTheMode) {
    const GXRenderModeObj& mode = Device()->GetRenderMode();
    EXPECT_EQ(mode.viTVmode, 4u);
    EXPECT_EQ(mode.viWidth, 682);
    EXPECT_EQ(Device()->GetScreenWidth(), 640);
    EXPECT_EQ(Device()->GetScreenHeight(), 456);
    EXPECT_EQ(GXDevice::Get().GetEfbWidth(), 640u);
    EXPECT_EQ(GXDevice::Get().GetEfbHeight(), 456u);
    // 989 is lround(682 * 1.45) and 542 the PAL frame-buffer height: the window takes the
    // displayed size, not the 640 x 456 drawing size.
    EXPECT_EQ(Graphics()->GetWindowWidth(), 989);
    EXPECT_EQ(Graphics()->GetWindowHeight(), 542);
    const IRect& viewPort = Graphics()->GetViewPort();
    EXPECT_EQ(viewPort.width, 640);
    EXPECT_EQ(viewPort.height, 456);
    // The display copy stretches the 456 lines to the 542 of the frame buffer.
    const size_t copyDst = FindCall(GXCall::SetDispCopyDst);
    // The index must fall inside the recording before Matches reads that call's arguments.
    ASSERT_LT(copyDst, GXRecorder::Count());
    EXPECT_TRUE(GXRecorder::Matches(copyDst, GXCall::SetDispCopyDst, {640, 542})) << GXRecorder::Describe(copyDst);
    EXPECT_TRUE(GXRecorder::Matches(FindCall(GXCall::SetDispCopySrc), GXCall::SetDispCopySrc, {0, 0, 640, 456}));
}

}  // namespace
