/*
 * Implements the graphics library's calls. Each one first records itself with GX_RECORD, then
 * either writes into the device's CPU-side GXState or hands work to GXDevice and its render
 * thread. GXInit starts the device, resets the state, sizes the viewport and scissor to the EFB,
 * resets the texture state and drops decoded display lists. It returns a FIFO object that only
 * holds the base and size it was given. The copy, sync and peek calls read the state the setters
 * left there when they run.
 */
#include "Console/gx/GX.h"
#include "Console/gx/GXRecorder.h"

#include "Console/gx/GXDevice.h"
#include "Console/gx/GXTexState.h"
#include "Console/os/OSReport.h"

#include <cmath>

namespace {
GXFifoObj fifo = {nullptr, 0};

// Upper bound of the display copy's vertical scale; IsValidYScale also rejects NaN, infinities and
// anything below 1.
constexpr f32 kMaxYScale = 256.0f;

bool IsValidYScale(f32 yScale) {
    return std::isfinite(yScale) && yScale >= 1.0f && yScale <= kMaxYScale;
}
}  // namespace

GXFifoObj* GXInit(void* base, u32 size) {
    GX_RECORD(Init, base, size);
    GXDevice& device = GXDevice::Get();
    device.Start();
    GXState& state = device.State();
    // The state is reset before the EFB-sized viewport and scissor are written, so those sizes
    // replace the defaults rather than being overwritten by them.
    state = GXState();
    state.viewport[2] = f32(device.GetEfbWidth());
    state.viewport[3] = f32(device.GetEfbHeight());
    state.scissor = {0, 0, device.GetEfbWidth(), device.GetEfbHeight()};
    GXTexState::Get().Reset();
    device.ForgetDisplayLists();
    fifo = {base, size};
    return &fifo;
}

void GXFlush() {
    GX_RECORD(Flush);
    GXDevice& device = GXDevice::Get();
    // Unlike GXSetDrawSync, this does not start the device: it only hands over queued commands if
    // the render thread already runs.
    if (device.Thread().IsRunning()) {
        device.Thread().Flush();
    }
}

void GXSetDrawSync(u16 token) {
    GX_RECORD(SetDrawSync, token);
    GXDevice& device = GXDevice::Get();
    device.Start();
    device.Thread().SetDrawSync(token);
}

u16 GXReadDrawSync() {
    GX_RECORD(ReadDrawSync);
    return GXDevice::Get().Thread().ReadDrawSync();
}

void GXDrawDone() {
    GX_RECORD(DrawDone);
    GXDevice& device = GXDevice::Get();
    // Start reports whether a GL context exists; only then does this wait for the render thread to
    // finish.
    if (device.Start()) {
        device.Thread().Finish();
    }
}

void GXPixModeSync() {
    GX_RECORD(PixModeSync);
}

void GXInvalidateVtxCache() {
    GX_RECORD(InvalidateVtxCache);
}

void GXInvalidateTexAll() {
    GX_RECORD(InvalidateTexAll);
    GXTexState::Get().InvalidateTextures();
}

void GXSetViewport(f32 left, f32 top, f32 width, f32 height, f32 nearZ, f32 farZ) {
    GX_RECORD(SetViewport, left, top, width, height, nearZ, farZ);
    f32* viewport = GXDevice::Get().State().viewport;
    viewport[0] = left;
    viewport[1] = top;
    viewport[2] = width;
    viewport[3] = height;
    viewport[4] = nearZ;
    viewport[5] = farZ;
}

void GXSetViewportJitter(f32 left, f32 top, f32 width, f32 height, f32 nearZ, f32 farZ, u32 field) {
    GX_RECORD(SetViewportJitter, left, top, width, height, nearZ, farZ, field);
    GXSetViewport(left, top, width, height, nearZ, farZ);
}

void GXSetScissor(u32 left, u32 top, u32 width, u32 height) {
    GX_RECORD(SetScissor, left, top, width, height);
    GXDevice::Get().State().scissor = {left, top, width, height};
}

void GXSetCopyClear(GXColor color, u32 z) {
    GX_RECORD(SetCopyClear, color, z);
    GXState& state = GXDevice::Get().State();
    state.clearColor = color;
    // Bits above GX_MAX_Z24 are dropped, so the stored clear depth always fits the 24-bit depth
    // buffer.
    state.clearZ = z & GX_MAX_Z24;
}

void GXSetColorUpdate(GXBool update) {
    GX_RECORD(SetColorUpdate, update);
    GXDevice::Get().State().colorUpdate = update != GX_FALSE;
}

void GXSetAlphaUpdate(GXBool update) {
    GX_RECORD(SetAlphaUpdate, update);
    GXDevice::Get().State().alphaUpdate = update != GX_FALSE;
}

void GXSetZMode(GXBool compareEnable, GXCompare func, GXBool update) {
    GX_RECORD(SetZMode, compareEnable, func, update);
    GXState& state = GXDevice::Get().State();
    state.zEnable = compareEnable != GX_FALSE;
    state.zFunc = func;
    state.zUpdate = update != GX_FALSE;
}

void GXSetDispCopySrc(u16 left, u16 top, u16 width, u16 height) {
    GX_RECORD(SetDispCopySrc, left, top, width, height);
    GXDevice::Get().State().dispCopySrc = {left, top, width, height};
}

void GXSetDispCopyDst(u16 width, u16 height) {
    GX_RECORD(SetDispCopyDst, width, height);
    GXState& state = GXDevice::Get().State();
    state.dispCopyDstWidth = width;
    state.dispCopyDstHeight = height;
}

void GXSetPixelFmt(GXPixelFmt pixelFormat, GXZFmt16 depthFormat) {
    GX_RECORD(SetPixelFmt, pixelFormat, depthFormat);
    GXState& state = GXDevice::Get().State();
    // Formats numbered above GX_PF_RGB565_Z16 are reported and replaced by RGB8_Z24 rather than
    // stored.
    if (pixelFormat > GX_PF_RGB565_Z16) {
        OSReportWarning("GXSetPixelFmt: EFB format %u is not supported; the EFB stays RGB8_Z24", u32(pixelFormat));
        state.pixelFormat = GX_PF_RGB8_Z24;
    } else {
        state.pixelFormat = pixelFormat;
    }
    // Only the low two bits of the depth compression are kept.
    state.depthFormat = GXZFmt16(depthFormat & 3);
}

u32 GXSetDispCopyYScale(f32 yScale) {
    GX_RECORD(SetDispCopyYScale, yScale);
    GXState& state = GXDevice::Get().State();
    if (!IsValidYScale(yScale)) {
        OSReportWarning("GXSetDispCopyYScale: scale %g is outside 1 to 256; the copy is not scaled", double(yScale));
        yScale = 1.0f;
    }
    state.dispCopyYScale = yScale;
    // An empty source rectangle means the whole EFB height. With a height of 225 and a scale of
    // 1.5, ScaledLines gives floor(337.5 + 0.5) = 338 lines.
    const u32 height = state.dispCopySrc.height != 0 ? state.dispCopySrc.height : GXDevice::Get().GetEfbHeight();
    return GXDevice::ScaledLines(height, yScale);
}

f32 GXGetYScaleFactor(u16 efbHeight, u16 xfbHeight) {
    GX_RECORD(GetYScaleFactor, efbHeight, xfbHeight);
    // A zero height on either side would divide by zero or give a zero scale, so it answers 1.
    if (efbHeight == 0 || xfbHeight == 0) {
        return 1.0f;
    }
    return f32(xfbHeight) / f32(efbHeight);
}

void GXSetCopyFilter(GXBool antiAlias, const u8 samplePattern[12][2], GXBool verticalFilter, const u8 filter[7]) {
    GX_RECORD(SetCopyFilter, antiAlias, samplePattern, verticalFilter, filter);
}

void GXSetDispCopyGamma(GXGamma gamma) {
    GX_RECORD(SetDispCopyGamma, gamma);
}

void GXCopyDisp(void* xfb, GXBool clear) {
    GX_RECORD(CopyDisp, xfb, clear);
    GXDevice::Get().CopyDisp(xfb, clear != GX_FALSE);
}

void GXPeekARGB(u16 x, u16 y, u32* color) {
    GX_RECORD(PeekARGB, x, y, color);
    const u32 value = GXDevice::Get().PeekArgb(x, y);
    // The pixel is read on the render thread even when color is null; the value is only stored
    // through a non-null pointer.
    if (color != nullptr) {
        *color = value;
    }
}

void GXPeekZ(u16 x, u16 y, u32* z) {
    GX_RECORD(PeekZ, x, y, z);
    const u32 value = GXDevice::Get().PeekZ(x, y);
    if (z != nullptr) {
        *z = value;
    }
}
