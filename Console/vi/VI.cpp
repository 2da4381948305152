#include "Console/vi/VI.h"

#include "Console/gx/GXDevice.h"
#include "Console/sc/SC.h"
#include "Console/vi/RetraceClock.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Field periods in nanoseconds: 50 Hz for PAL, 60000/1001 Hz for the 60 Hz formats.
u64 FieldPeriodNs(u32 tvMode) {
    return (tvMode >> 2) == VI_PAL ? 20000000u : 16683333u;
}

struct VideoState {
    VIHostSettings settings;
    Clock::time_point start = Clock::now();
    u32 tvMode = VI_TVMODE(VI_EURGB60, VI_INTERLACE);
    // Counted from start at the mode's field rate; a new rate goes on from the count reached.
    RetraceClock retraces{0, FieldPeriodNs(tvMode)};
    void* nextFrameBuffer = nullptr;
    bool black = false;
    // The host's window; 0: the mode's shape.
    u32 hostWidth = 0;
    u32 hostHeight = 0;
};

VideoState& Video() {
    static VideoState video;
    return video;
}

// The shape of the television's pixels for the host's format and picture shape: the window
// is as wide as the picture on the television (the frame buffer's pixels are not square).
f32 PixelRatio() {
    const bool wide = SCGetAspectRatio() == SC_ASPECT_RATIO_16x9;
    switch (VIGetTvFormat()) {
    case VI_NTSC:
    case VI_EURGB60:
        return wide ? 1.2f : 0.9f;
    case VI_PAL:
        return wide ? 1.45f : 1.09f;
    default:
        return wide ? 1.2f : 1.0f;
    }
}

// The shapes lie at 4:3 and 16:9; a window is nearer the wide one when its width over its
// height is above their geometric middle, sqrt(4/3 x 16/9) = 8 / sqrt(27), about 1.54
// (compared squared, in integers: w^2 x 27 > h^2 x 64).
bool NearerWide(u32 width, u32 height) {
    return u64(width) * width * 27 > u64(height) * height * 64;
}

u64 ElapsedNs() {
    return u64(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - Video().start).count());
}

}  // namespace

void VISetHostSettings(const VIHostSettings& settings) {
    Video().settings = settings;
}

const VIHostSettings& VIGetHostSettings() {
    return Video().settings;
}

void VISetHostWindow(u32 width, u32 height) {
    VideoState& video = Video();
    const bool set = width > 0 && height > 0;
    video.hostWidth = set ? width : 0;
    video.hostHeight = set ? height : 0;
    if (set) {
        SCHostSettings settings = SCGetHostSettings();
        settings.aspectRatio = NearerWide(width, height) ? SC_ASPECT_RATIO_16x9 : SC_ASPECT_RATIO_4x3;
        SCSetHostSettings(settings);
    }
}

void VIInit() {
    VideoState& video = Video();
    video.start = Clock::now();
    video.tvMode = VI_TVMODE(video.settings.tvFormat, VI_INTERLACE);
    video.retraces = RetraceClock(0, FieldPeriodNs(video.tvMode));
    GXDevice::Get().Start();
}

void VIConfigure(const GXRenderModeObj* mode) {
    if (mode == nullptr) {
        return;
    }
    VideoState& video = Video();
    // A new field rate restarts the clock at the count reached, so the count never goes back.
    if (FieldPeriodNs(mode->viTVmode) != video.retraces.PeriodNs()) {
        video.retraces = RetraceClock(VIGetRetraceCount(), FieldPeriodNs(mode->viTVmode));
        video.start = Clock::now();
    }
    video.tvMode = mode->viTVmode;
    const bool hostWindow = video.hostWidth > 0;
    const u32 windowWidth = hostWindow ? video.hostWidth : u32(std::lround(f32(mode->viWidth) * PixelRatio()));
    const u32 windowHeight = hostWindow ? video.hostHeight : mode->viHeight;
    GXDevice::Get().SetVideoSize(mode->fbWidth, mode->efbHeight, windowWidth, windowHeight);
}

void VISetNextFrameBuffer(void* xfb) {
    Video().nextFrameBuffer = xfb;
}

void VIFlush() {
    const VideoState& video = Video();
    GXDevice::Get().Present(video.nextFrameBuffer, video.black);
}

void VIWaitForRetrace() {
    VIWaitForRetracePast(VIGetRetraceCount());
}

void VIWaitForRetracePast(u32 count) {
    const RetraceClock& retraces = Video().retraces;
    while (const u64 wait = retraces.NsUntilPast(count, ElapsedNs())) {
        std::this_thread::sleep_for(std::chrono::nanoseconds(wait));
    }
}

u32 VIGetRetraceCount() {
    return Video().retraces.CountAt(ElapsedNs());
}

void VISetBlack(GXBool black) {
    Video().black = black != GX_FALSE;
}

void VISetGamma(u32) {}

u32 VIGetTvFormat() {
    return Video().settings.tvFormat;
}

u32 VIGetDTVStatus() {
    return Video().settings.dtvStatus;
}

u32 VIGetScanMode() {
    return Video().tvMode & 3;
}

u32 VIGetNextField() {
    if (VIGetScanMode() == VI_PROGRESSIVE) {
        return VI_FIELD_ABOVE;
    }
    return (VIGetRetraceCount() & 1) == 0 ? VI_FIELD_ABOVE : VI_FIELD_BELOW;
}
