#include "Console/vi/VI.h"

#include "Console/gx/GXDevice.h"
#include "Console/sc/SC.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

struct VideoState {
    VIHostSettings settings;
    Clock::time_point start = Clock::now();
    // Retraces counted before the field rate last changed; the count goes on from there.
    u32 startCount = 0;
    u32 tvMode = VI_TVMODE(VI_EURGB60, VI_INTERLACE);
    void* nextFrameBuffer = nullptr;
    bool black = false;
};

VideoState& Video() {
    static VideoState video;
    return video;
}

// Field periods in nanoseconds: 50 Hz for PAL, 60000/1001 Hz for the 60 Hz formats.
u64 FieldPeriodNs(u32 tvMode) {
    return (tvMode >> 2) == VI_PAL ? 20000000u : 16683333u;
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

void VIInit() {
    VideoState& video = Video();
    video.start = Clock::now();
    video.startCount = 0;
    video.tvMode = VI_TVMODE(video.settings.tvFormat, VI_INTERLACE);
    GXDevice::Get().Start();
}

void VIConfigure(const GXRenderModeObj* mode) {
    if (mode == nullptr) {
        return;
    }
    VideoState& video = Video();
    // A new field rate restarts the clock at the count reached, so the count never goes back.
    if (FieldPeriodNs(mode->viTVmode) != FieldPeriodNs(video.tvMode)) {
        video.startCount = VIGetRetraceCount();
        video.start = Clock::now();
    }
    video.tvMode = mode->viTVmode;
    const u32 windowWidth = u32(std::lround(f32(mode->viWidth) * PixelRatio()));
    GXDevice::Get().SetVideoSize(mode->fbWidth, mode->efbHeight, windowWidth, mode->viHeight);
}

void VISetNextFrameBuffer(void* xfb) {
    Video().nextFrameBuffer = xfb;
}

void VIFlush() {
    const VideoState& video = Video();
    GXDevice::Get().Present(video.nextFrameBuffer, video.black);
}

void VIWaitForRetrace() {
    const u64 period = FieldPeriodNs(Video().tvMode);
    const u64 next = (ElapsedNs() / period + 1) * period;
    while (ElapsedNs() < next) {
        std::this_thread::sleep_for(std::chrono::nanoseconds(next - ElapsedNs()));
    }
}

u32 VIGetRetraceCount() {
    return Video().startCount + u32(ElapsedNs() / FieldPeriodNs(Video().tvMode));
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
