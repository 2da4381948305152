// The render device's construction, video set-up and device memory; its other jobs are in the
// RenderDevice*.cpp files beside this one.
#include "Library/Graphics/wii/RenderDevice.h"

#include "Console/gx/GX.h"
#include "Console/gx/GXCopyTex.h"
#include "Console/sc/SC.h"
#include "Console/vi/VI.h"
#include "Library/Debug/Debug.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/wii/PaletteManager.h"
#include "Library/Graphics/wii/RenderDeviceMemory.h"
#include "Library/Graphics/wii/TextureHandle.h"
#include "Library/Platform/AllocScope.h"

#include <cmath>
#include <cstring>

namespace {

// ---- The ten video modes ----

constexpr u32 TVMODE_NTSC_INT = VI_TVMODE(VI_NTSC, VI_INTERLACE);
constexpr u32 TVMODE_PAL_INT = VI_TVMODE(VI_PAL, VI_INTERLACE);
constexpr u32 TVMODE_EURGB60_INT = VI_TVMODE(VI_EURGB60, VI_INTERLACE);
constexpr u32 TVMODE_NTSC_PROG = VI_TVMODE(VI_NTSC, VI_PROGRESSIVE);
constexpr u32 TVMODE_EURGB60_PROG = VI_TVMODE(VI_EURGB60, VI_PROGRESSIVE);

constexpr GXRenderModeObj MakeMode(u32 tvMode, u16 efbHeight, u16 xfbHeight, u16 originX, u16 originY, u16 viWidth,
                                   u16 viHeight, u32 xfbMode) {
    GXRenderModeObj mode{};
    mode.viTVmode = tvMode;
    mode.fbWidth = 640;
    mode.efbHeight = efbHeight;
    mode.xfbHeight = xfbHeight;
    mode.viXOrigin = originX;
    mode.viYOrigin = originY;
    mode.viWidth = viWidth;
    mode.viHeight = viHeight;
    mode.xFBmode = xfbMode;
    mode.field_rendering = 0;
    mode.aa = 0;
    for (auto& sample : mode.sample_pattern) {
        sample[0] = 6;
        sample[1] = 6;
    }
    const u8 filter[7] = {8, 8, 10, 12, 10, 8, 8};
    for (int i = 0; i < 7; ++i) {
        mode.vfilter[i] = filter[i];
    }
    return mode;
}

// Each 16:9 variant starts 8 pixels further left and is 16 wider, so the picture keeps its centre:
// NTSC 25 + 670 / 2 = 360 and 17 + 686 / 2 = 360, PAL 27 + 333 = 19 + 341 = 360.
constexpr GXRenderModeObj NtscModeObj = MakeMode(TVMODE_NTSC_INT, 456, 456, 25, 12, 670, 456, VI_XFBMODE_DF);
constexpr GXRenderModeObj NtscMode169Obj = MakeMode(TVMODE_NTSC_INT, 456, 456, 17, 12, 686, 456, VI_XFBMODE_DF);
// PAL renders the same 456 lines as NTSC, and InitGX's display copy stretches them to 542
// frame-buffer lines.
constexpr GXRenderModeObj PalModeObj = MakeMode(TVMODE_PAL_INT, 456, 542, 27, 16, 666, 542, VI_XFBMODE_DF);
constexpr GXRenderModeObj PalMode169Obj = MakeMode(TVMODE_PAL_INT, 456, 542, 19, 16, 682, 542, VI_XFBMODE_DF);
constexpr GXRenderModeObj EurgbModeObj = MakeMode(TVMODE_EURGB60_INT, 456, 456, 25, 12, 670, 456, VI_XFBMODE_DF);
constexpr GXRenderModeObj EurgbMode169Obj = MakeMode(TVMODE_EURGB60_INT, 456, 456, 17, 12, 686, 456, VI_XFBMODE_DF);
// Progressive modes render and show 480 lines with no vertical origin, and use the single-field
// frame-buffer mode instead of the double-field one.
constexpr GXRenderModeObj NtscProgressiveModeObj =
    MakeMode(TVMODE_NTSC_PROG, 480, 480, 25, 0, 670, 480, VI_XFBMODE_SF);
constexpr GXRenderModeObj NtscProgressiveMode169Obj =
    MakeMode(TVMODE_NTSC_PROG, 480, 480, 17, 0, 686, 480, VI_XFBMODE_SF);
// The PAL-family progressive modes run on the EURGB60 TV mode, which is why CalcDefaultModePal
// sets is60HzMode for them.
constexpr GXRenderModeObj PalProgressiveModeObj =
    MakeMode(TVMODE_EURGB60_PROG, 480, 480, 27, 0, 666, 480, VI_XFBMODE_SF);
constexpr GXRenderModeObj PalProgressiveMode169Obj =
    MakeMode(TVMODE_EURGB60_PROG, 480, 480, 19, 0, 682, 480, VI_XFBMODE_SF);

// Stored in skipFrames when the console must switch its scan mode, so that Present waits for the
// retrace over these frames.
constexpr int SKIP_FRAMES_AFTER_SCAN_SWITCH = 100;

bool ProgressiveChosen() {
    // Progressive output needs both the console setting and a reported DTV connection; either one
    // alone falls back to interlaced.
    return SCGetProgressiveMode() == 1 && VIGetDTVStatus() == 1;
}

const GXRenderModeObj& Pick(const GXRenderModeObj& narrow, const GXRenderModeObj& wide) {
    return RenderDevice::IsWideScreen() ? wide : narrow;
}

}  // namespace

// The array is allocated while scope holds these settings, so hint, 32-byte alignment, optional
// offset and group all apply to it.
unsigned char* AllocDeviceMemory(u32 bytes, HeapHint hint, AllocGroup group, bool offsetFour) {
    // Device memory: 32-byte aligned, with the offset of 4 for data after a token header.
    const AllocScope scope({.hint = hint,
                            .alignment = HEAPALIGNMENT_32,
                            .alignmentOffset = offsetFour ? std::optional(HEAPALIGNMENT_OFFSET_4) : std::nullopt,
                            .group = group});
    return new unsigned char[bytes];
}

// A device buffer: one allocation, a 32-bit token header, then the data (the handle).
void* AllocBuffer(u32 dataBytes, bool alignData) {
    // Handle = block + 4, so the allocation starts four bytes before any handle; the header is
    // zeroed so a new buffer never holds leftover memory as its token.
    unsigned char* block = AllocDeviceMemory(dataBytes + 4, HEAPHINT_MEM2, GetCurrentAllocGroup(), alignData);
    std::memset(block, 0, 4);
    return block + 4;
}

RenderDevice::RenderDevice() {
    // Gives renderMode a full mode before Init picks the real one from the console settings.
    renderMode = NtscModeObj;
}

RenderDevice::~RenderDevice() {
    // The white texture is destroyed while the token count still runs, because its destruction
    // waits on its fence; the FIFO is freed only after EndTokenCount.
    if (nullTexture != nullptr) {
        DestroyTexture(nullTexture, true);
        nullTexture = nullptr;
    }
    PaletteManager::Instance()->Exit();
    EndTokenCount();
    delete[] fifoBuffer;
    delete[] frameBuffer1;
    delete[] frameBuffer2;
}

bool RenderDevice::Init() {
    // Every other format, PAL and EURGB60 alike, takes the PAL-family path.
    isNtscMode = VIGetTvFormat() == VI_NTSC;
    if (isNtscMode) {
        CalcDefaultModeNtsc();
    } else {
        CalcDefaultModePal();
    }
    // Order matters: the mode sets the frame-buffer height, GX needs its FIFO before any GX call,
    // InitGX copies into frameBuffer2, and InitVI shows frameBuffer1.
    InitFifo();
    AllocateFrameBuffer();
    InitGX();
    InitVI();

    // A 4 x 4 A8R8G8B8 texture: 16 texels of 4 bytes, so 64 bytes of 0xFF make it opaque white. If
    // the lock fails, the texture is left unfilled.
    nullTexture = static_cast<TextureHandle*>(CreateTexture(4, 4, FORMAT_A8R8G8B8, 1, false, true));
    IRect whole(0, 0, 4, 4);
    int pitch = 0;
    if (void* texels = LockTexture(nullTexture, 0, whole, LOCKFLAG_SAFE, pitch)) {
        std::memset(texels, 0xFF, 4 * 4 * 4);
        UnlockTexture(nullTexture, 0);
    }

    // Stages 0 to 3 read their own constant colour and alpha.
    for (u32 stage = 0; stage < 4; ++stage) {
        // Stage s selects constant register s: stage 0 uses K0, stage 3 uses K3.
        GXSetTevKColorSel(GXTevStageID(stage), GXTevKColorSel(GX_TEV_KCSEL_K0 + stage));
        GXSetTevKAlphaSel(GXTevStageID(stage), GXTevKAlphaSel(GX_TEV_KASEL_K0_A + stage));
    }
    GXSetFogRangeAdj(GX_FALSE, 0, nullptr);
    // Init returns only after the processor has executed all the set-up commands issued above.
    WaitForToken(SetToken(), "Init");

    // Window width as the television shows it. NTSC 4:3 gives 670 x 0.9 = 603, 16:9 686 x 1.2 =
    // 823.2 → 823, and PAL 4:3 666 x 1.09 = 725.94 → 726.
    const int windowWidth = int(std::lround(float(renderMode.viWidth) * GetPixelRatio()));
    GraphicsManager::Instance()->Resize(windowWidth, renderMode.viHeight);
    return true;
}

void RenderDevice::CalcDefaultModeNtsc() {
    // Every NTSC mode, interlaced or progressive, runs at 60 Hz.
    is60HzMode = true;
    if (ProgressiveChosen()) {
        renderMode = Pick(NtscProgressiveModeObj, NtscProgressiveMode169Obj);
        // Frames are skipped only when the video must actually switch to progressive; otherwise
        // skipFrames keeps its default of 1.
        if (VIGetScanMode() != VI_PROGRESSIVE) {
            skipFrames = SKIP_FRAMES_AFTER_SCAN_SWITCH;
        }
        return;
    }
    renderMode = Pick(NtscModeObj, NtscMode169Obj);
}

void RenderDevice::CalcDefaultModePal() {
    if (ProgressiveChosen()) {
        renderMode = Pick(PalProgressiveModeObj, PalProgressiveMode169Obj);
        is60HzMode = true;
        if (VIGetScanMode() != VI_PROGRESSIVE) {
            skipFrames = SKIP_FRAMES_AFTER_SCAN_SWITCH;
        }
        return;
    }
    // EURGB60 is 60 Hz interlaced; only plain PAL runs at 50 Hz.
    if (VIGetTvFormat() == VI_EURGB60) {
        renderMode = Pick(EurgbModeObj, EurgbMode169Obj);
        is60HzMode = true;
    } else {
        renderMode = Pick(PalModeObj, PalMode169Obj);
        is60HzMode = false;
    }
}

void RenderDevice::InitFifo() {
    // Deleting first lets InitFifo run again on a live device; StartTokenCount then continues the
    // token numbers on the fresh FIFO.
    delete[] fifoBuffer;
    fifoBuffer = AllocDeviceMemory(FIFO_SIZE, HEAPHINT_MEM1, ALLOCGROUP_RENDERING_FIFO, false);
    GXInit(fifoBuffer, FIFO_SIZE);
    StartTokenCount();
}

void RenderDevice::AllocateFrameBuffer() {
    delete[] frameBuffer1;
    delete[] frameBuffer2;
    // The width is rounded up to 16 pixels (640 stays 640), at 2 bytes per pixel: NTSC 640 x 456 x
    // 2 = 583,680 bytes, PAL 640 x 542 x 2 = 693,760 bytes per buffer.
    const u32 width = (u32(renderMode.fbWidth) + 15) & ~15u;
    const u32 bytes = width * renderMode.xfbHeight * 2;
    frameBuffer1 = AllocDeviceMemory(bytes, HEAPHINT_MEM2, ALLOCGROUP_FRAMEBUFFER, false);
    frameBuffer2 = AllocDeviceMemory(bytes, HEAPHINT_MEM2, ALLOCGROUP_FRAMEBUFFER, false);
    // VI shows frameBuffer1 first, so the next frame is copied into the other buffer.
    currentBuffer = frameBuffer2;
}

void RenderDevice::InitGX() {
    const f32 width = renderMode.fbWidth;
    const f32 height = renderMode.efbHeight;
    GXSetViewport(0.0f, 0.0f, width, height, 0.0f, 1.0f);
    GXSetZScaleOffset(1.0f, 0.0f);
    GXSetScissor(0, 0, renderMode.fbWidth, renderMode.efbHeight);
    // The vertical scale counts its lines over the current copy source, so the source comes
    // first: the library's default source (480 lines) would give more lines than the frame
    // buffers hold.
    GXSetDispCopySrc(0, 0, renderMode.fbWidth, renderMode.efbHeight);
    // The scale answers the number of frame-buffer lines the copy writes (for PAL 456 → 542), and
    // that becomes the copy's destination height.
    const u32 lines = GXSetDispCopyYScale(GXGetYScaleFactor(renderMode.efbHeight, renderMode.xfbHeight));
    GXSetDispCopyDst(renderMode.fbWidth, u16(lines));
    GXSetCopyFilter(renderMode.aa, renderMode.sample_pattern, GX_TRUE, renderMode.vfilter);
    GXSetDispCopyGamma(GX_GM_1_0);
    // Every mode made by MakeMode has aa 0, so these take the 24-bit colour and depth format.
    if (renderMode.aa != 0) {
        GXSetPixelFmt(GX_PF_RGB565_Z16, GX_ZC_LINEAR);
    } else {
        GXSetPixelFmt(GX_PF_RGB8_Z24, GX_ZC_LINEAR);
    }
    // Fills frameBuffer2 from the embedded frame buffer and clears the latter.
    GXCopyDisp(frameBuffer2, GX_TRUE);
    const f32 identity[2][4] = {{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}};
    GXLoadTexMtxImm(identity, GX_TEXMTX0, GX_MTX2x4);
    // The render targets are only ever drawn with, never read by the CPU: a copy into one
    // stays on the GPU, and the frame goes on without waiting for it.
    GXSetTexCopyWait(GX_FALSE);
}

void RenderDevice::InitVI() {
    // The screen stays black while VI is reconfigured, and the changes take effect at a retrace.
    VISetBlack(GX_TRUE);
    VIWaitForRetrace();
    VIConfigure(&renderMode);
    VISetNextFrameBuffer(frameBuffer1);
    currentBuffer = frameBuffer2;
    VIFlush();
    VIWaitForRetrace();
    if ((renderMode.viTVmode & 1) != 0) {
        VIWaitForRetrace();
    }
    VISetBlack(GX_FALSE);
    // The retrace count at the moment display starts.
    retraceCount = VIGetRetraceCount();
}

bool RenderDevice::IsWideScreen() {
    return SCGetAspectRatio() == SC_ASPECT_RATIO_16x9;
}

float RenderDevice::GetPixelRatio() const {
    const bool wide = IsWideScreen();
    const u32 format = VIGetTvFormat();
    switch (format) {
        case VI_NTSC:
        // Horizontal stretch per TV format and aspect; an unknown format is reported and gets 1.0
        // (or 1.2 when wide).
        case VI_EURGB60: return wide ? 1.2f : 0.9f;
        case VI_PAL: return wide ? 1.45f : 1.09f;
        default:
            Error("Unsupported tv format: %d", int(format));
            return wide ? 1.2f : 1.0f;
    }
}
