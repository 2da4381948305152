/*
 * Tests the video interface on a headless GX device. SetUp configures a 640 x 456 interlaced
 * EURGB60 mode and starts GX, and TearDown clears the black screen and the host settings, so each
 * test starts from that mode. The tests cover the retrace counter across waits and across changes
 * of field rate, the host window's size taken from the TV format, aspect ratio and viWidth, the
 * answers of the mode queries, and frames read back from the device. Frames are drawn by a
 * clearing copy that paints the EFB, then a plain copy into the buffer handed to VI and flushed.
 * Read-back tests skip when no GL context can be made.
 */
#include "Console/gx/GX.h"
#include "Console/gx/GXDevice.h"
#include "Console/gx/PngWriter.h"
#include "Console/sc/SC.h"
#include "Console/vi/VI.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

// 640 x 456 frame buffers shown 686 wide on the television, with double-field XFB mode; the
// window-width tests scale that 686.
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
        // Headless, so the tests need no visible window, and frames are read back only where GL is
        // available.
        GXDevice::Get().SetDisplay(GXDevice::Display::Headless);
        VIInit();
        const GXRenderModeObj mode = EurgbMode169();
        VIConfigure(&mode);
        GXInit(nullptr, 0);
    }
    void TearDown() override {
        VISetBlack(GX_FALSE);
        // Default host settings undo whatever TV format, DTV status or window a test chose.
        VISetHostSettings(VIHostSettings());
    }

    // The clearing copy into scratch fills the EFB with `colour`; the second copy, without
    // clearing, moves that picture into xfb, which VIFlush then shows.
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

// The counts around two waits for the retrace, taken on a thread of their own.
struct RetraceWaits {
    std::mutex lock;
    std::condition_variable done;
    bool finished = false;
    u32 counts[3] = {};
};

// Each wait comes back with the count moved on. The waits run on a thread of their own, so that
// a wait that never ends fails the test instead of hanging it; the bound is hundreds of fields.
TEST_F(VITest, RetraceCounterAdvances) {
    // Shared ownership keeps the counts alive for the detached thread even when the test has
    // already returned on a timeout.
    const auto waits = std::make_shared<RetraceWaits>();
    std::thread([waits] {
        const u32 before = VIGetRetraceCount();
        VIWaitForRetrace();
        const u32 between = VIGetRetraceCount();
        VIWaitForRetrace();
        const u32 after = VIGetRetraceCount();
        const std::lock_guard<std::mutex> guard(waits->lock);
        waits->counts[0] = before;
        waits->counts[1] = between;
        waits->counts[2] = after;
        waits->finished = true;
        waits->done.notify_all();
    }).detach();
    std::unique_lock<std::mutex> guard(waits->lock);
    // The predicate covers a notify that comes before the wait starts; after 10 seconds it returns
    // false and the assertion fails instead of hanging the test.
    ASSERT_TRUE(waits->done.wait_for(guard, std::chrono::seconds(10), [&waits] { return waits->finished; }))
        << "a wait for the retrace never came back";
    // Strictly greater: each wait must have let at least one retrace pass.
    EXPECT_GT(waits->counts[1], waits->counts[0]);
    EXPECT_GT(waits->counts[2], waits->counts[1]);
}

// The game waits for the count to change; a mode of another field rate must not send it back.
TEST_F(VITest, RetraceCounterNeverGoesBackAcrossFieldRates) {
    // A few retraces are counted at the 60 Hz field rate before the switch to PAL.
    for (int i = 0; i < 3; ++i) {
        VIWaitForRetrace();
    }
    const u32 at60 = VIGetRetraceCount();
    GXRenderModeObj pal = EurgbMode169();
    pal.viTVmode = VI_TVMODE(VI_PAL, VI_INTERLACE);
    VIConfigure(&pal);
    const u32 at50 = VIGetRetraceCount();
    // Reconfiguring at another field rate may keep or raise the count, but never lowers it.
    EXPECT_GE(at50, at60);
    VIWaitForRetrace();
    // The count goes on rising at the new rate.
    EXPECT_GT(VIGetRetraceCount(), at50);
    const GXRenderModeObj back = EurgbMode169();
    const u32 before = VIGetRetraceCount();
    VIConfigure(&back);
    // Returning to 60 Hz must not lower the count either.
    EXPECT_GE(VIGetRetraceCount(), before);
}

struct WindowCase {
    const char* name;
    u32 tvFormat;
    u8 aspect;
    u32 width;
};

// TearDown also restores the SC settings that each case changes.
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
    // The second member is the DTV status, which HostSettingsAndModeAnswer reads back through
    // VIGetDTVStatus.
    VISetHostSettings({c.tvFormat, 1});
    SCHostSettings sc;
    sc.aspectRatio = c.aspect;
    SCSetHostSettings(sc);
    const GXRenderModeObj mode = EurgbMode169();
    VIConfigure(&mode);
    EXPECT_EQ(GXDevice::Get().GetWindowWidth(), c.width);
    // Only the width follows the TV format and aspect ratio; the height stays at viHeight and the
    // EFB at the mode's 640.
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
    // With the default host settings the answers are EURGB60, DTV status 1 and interlace.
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
    // In progressive mode the next field is expected to be VI_FIELD_ABOVE.
    EXPECT_EQ(VIGetNextField(), VI_FIELD_ABOVE);
}

TEST_F(VITest, PresentedFrameReadsBackAtTheModeSize) {
    if (!GXDevice::Get().HasGL()) {
        GTEST_SKIP() << "no GL context can be made here";
    }
    Show({90, 80, 70, 255});
    GXHostImage image;
    // The presented frame has the mode's EFB size, 640 x 456, and not the window's.
    ASSERT_TRUE(GXDevice::Get().ReadPresentedFrame(image));
    EXPECT_EQ(image.width, 640u);
    EXPECT_EQ(image.height, 456u);
    EXPECT_EQ(image.rgba[0], 90);
    // size() - 2 is the blue byte of the last pixel, so both the first and last pixels carry the
    // cleared colour.
    EXPECT_EQ(image.rgba[image.rgba.size() - 2], 70);

    VISetBlack(GX_TRUE);
    VIFlush();
    ASSERT_TRUE(GXDevice::Get().ReadPresentedFrame(image));
    // A black screen reads back as zero colour with alpha 255.
    EXPECT_EQ(image.rgba[0], 0);
    EXPECT_EQ(image.rgba[3], 255);
}

struct HostWindowCase {
    const char* name;
    u32 width;
    u32 height;
    u8 aspect;
};

class VIHostWindowTest : public VITest, public testing::WithParamInterface<HostWindowCase> {
protected:
    void TearDown() override {
        // A 0 x 0 host window drops the window, so the next test sizes it from the mode again.
        VISetHostWindow(0, 0);
        SCSetHostSettings(SCHostSettings());
        VITest::TearDown();
    }

    // The frame buffer's left part in one colour and its right half in another.
    void ShowHalves(GXColor left, GXColor right) {
        GXSetCopyClear(left, GX_MAX_Z24);
        GXCopyDisp(scratch, GX_TRUE);
        // With the copy source narrowed to the right half, the second clearing copy repaints only
        // that half; the source is then set back to the whole frame before the display copy.
        GXSetDispCopySrc(320, 0, 320, 456);
        GXSetCopyClear(right, GX_MAX_Z24);
        GXCopyDisp(scratch, GX_TRUE);
        GXSetDispCopySrc(0, 0, 640, 456);
        GXCopyDisp(xfb, GX_FALSE);
        VISetNextFrameBuffer(xfb);
        VIFlush();
    }
};

// The window plays the television: its shape sets the console's picture shape, and it keeps
// its size whatever the mode's shape.
TEST_P(VIHostWindowTest, WindowSetsTheShapeAndKeepsItsSize) {
    const HostWindowCase& c = GetParam();
    SCHostSettings sc;
    // The test starts from the other aspect ratio, so the check below shows that setting the
    // window changed it.
    sc.aspectRatio = c.aspect == SC_ASPECT_RATIO_16x9 ? SC_ASPECT_RATIO_4x3 : SC_ASPECT_RATIO_16x9;
    SCSetHostSettings(sc);
    VISetHostWindow(c.width, c.height);
    EXPECT_EQ(SCGetAspectRatio(), c.aspect);
    const GXRenderModeObj mode = EurgbMode169();
    VIConfigure(&mode);
    EXPECT_EQ(GXDevice::Get().GetWindowWidth(), c.width);
    EXPECT_EQ(GXDevice::Get().GetWindowHeight(), c.height);
    // The window keeps its own size while the EFB keeps the mode's height.
    EXPECT_EQ(GXDevice::Get().GetEfbHeight(), 456u);
}

// The screenshot is the picture the window shows: the frame buffer stretched over all of it.
TEST_P(VIHostWindowTest, ScreenshotFillsTheWindow) {
    if (!GXDevice::Get().HasGL()) {
        GTEST_SKIP() << "no GL context can be made here";
    }
    const HostWindowCase& c = GetParam();
    VISetHostWindow(c.width, c.height);
    const GXRenderModeObj mode = EurgbMode169();
    VIConfigure(&mode);
    // Red on the left and blue on the right, so the red channel alone tells which half a pixel
    // came from.
    ShowHalves({200, 10, 10, 255}, {10, 10, 200, 255});
    GXHostImage image;
    ASSERT_TRUE(GXDevice::Get().ReadShownFrame(image));
    ASSERT_EQ(image.width, c.width);
    ASSERT_EQ(image.height, c.height);
    const auto red = [&](u32 x, u32 y) { return image.rgba[(size_t(y) * image.width + x) * 4]; };
    const u32 middle = c.height / 2;
    EXPECT_EQ(red(0, 0), 200);
    // Two pixels to each side of the centre column, away from the seam between the halves.
    EXPECT_EQ(red(c.width / 2 - 2, middle), 200);
    EXPECT_EQ(red(c.width / 2 + 2, middle), 10);
    EXPECT_EQ(red(c.width - 1, c.height - 1), 10);
}

// The last two cases sit on either side of where the window's shape switches: 153 x 100 (1.53)
// reads as 4:3 and 155 x 100 (1.55) as 16:9.
INSTANTIATE_TEST_SUITE_P(Windows, VIHostWindowTest,
                         testing::Values(HostWindowCase{"Tv4x3", 640, 480, SC_ASPECT_RATIO_4x3},
                                         HostWindowCase{"Hd16x9", 1280, 720, SC_ASPECT_RATIO_16x9},
                                         HostWindowCase{"Fwvga", 854, 480, SC_ASPECT_RATIO_16x9},
                                         HostWindowCase{"JustUnderTheMiddle", 153, 100, SC_ASPECT_RATIO_4x3},
                                         HostWindowCase{"JustOverTheMiddle", 155, 100, SC_ASPECT_RATIO_16x9}),
                         [](const testing::TestParamInfo<HostWindowCase>& info) { return info.param.name; });

// Without a host window the window is the mode's picture: 823 x 456 at EURGB60 16:9.
TEST_F(VITest, ScreenshotIsTheShownFrameMadeOpaque) {
    if (!GXDevice::Get().HasGL()) {
        GTEST_SKIP() << "no GL context can be made here";
    }
    // Alpha 0 in the cleared colour shows that the saved screenshot makes every pixel opaque.
    Show({1, 2, 3, 0});
    GXHostImage image;
    ASSERT_TRUE(GXDevice::Get().ReadShownFrame(image));
    EXPECT_EQ(image.width, 823u);
    EXPECT_EQ(image.height, 456u);
    // Forcing alpha to 255 on the read-back frame builds what the saved PNG must hold byte for
    // byte.
    for (size_t alpha = 3; alpha < image.rgba.size(); alpha += 4) {
        image.rgba[alpha] = 255;
    }
    std::vector<u8> expected;
    ASSERT_TRUE(PngWriter::Encode(image.rgba.data(), image.width, image.height, expected));

    // The process id keeps test runs at the same time from writing to the same file.
    const std::string path = "/tmp/vi-screenshot-" + std::to_string(getpid()) + ".png";
    ASSERT_TRUE(GXDevice::Get().SaveScreenshot(path.c_str()));
    FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    // One byte more than expected, so a longer file shows up as a size mismatch instead of being
    // cut to match.
    std::vector<u8> written(expected.size() + 1);
    const size_t size = std::fread(written.data(), 1, written.size(), file);
    std::fclose(file);
    std::remove(path.c_str());
    written.resize(size);
    EXPECT_EQ(written, expected);
}

}  // namespace
