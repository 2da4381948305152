#include "Console/vi/VI.h"

#include "Console/gx/GXDevice.h"

#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

struct VideoState {
    VIHostSettings settings;
    Clock::time_point start = Clock::now();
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
    video.tvMode = VI_TVMODE(video.settings.tvFormat, VI_INTERLACE);
    GXDevice::Get().Start();
}

void VIConfigure(const GXRenderModeObj* mode) {
    if (mode == nullptr) {
        return;
    }
    Video().tvMode = mode->viTVmode;
    GXDevice::Get().SetVideoSize(mode->fbWidth, mode->efbHeight, mode->viWidth, mode->viHeight);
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
    return u32(ElapsedNs() / FieldPeriodNs(Video().tvMode));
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
