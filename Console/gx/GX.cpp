#include "Console/gx/GX.h"
#include "Console/gx/GXRecorder.h"

#include "Console/gx/GXDevice.h"
#include "Console/gx/GXTexState.h"

namespace {
GXFifoObj fifo = {nullptr, 0};
}  // namespace

GXFifoObj* GXInit(void* base, u32 size) {
    GX_RECORD(Init, base, size);
    GXDevice& device = GXDevice::Get();
    device.Start();
    GXState& state = device.State();
    state = GXState();
    state.viewport[2] = f32(device.GetEfbWidth());
    state.viewport[3] = f32(device.GetEfbHeight());
    state.scissor = {0, 0, device.GetEfbWidth(), device.GetEfbHeight()};
    GXTexState::Get().Reset();
    fifo = {base, size};
    return &fifo;
}

void GXFlush() {
    GX_RECORD(Flush);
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

void GXSetScissor(u32 left, u32 top, u32 width, u32 height) {
    GX_RECORD(SetScissor, left, top, width, height);
    GXDevice::Get().State().scissor = {left, top, width, height};
}

void GXSetCopyClear(GXColor color, u32 z) {
    GX_RECORD(SetCopyClear, color, z);
    GXState& state = GXDevice::Get().State();
    state.clearColor = color;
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

void GXCopyDisp(void* xfb, GXBool clear) {
    GX_RECORD(CopyDisp, xfb, clear);
    GXDevice::Get().CopyDisp(xfb, clear != GX_FALSE);
}

void GXPeekARGB(u16 x, u16 y, u32* color) {
    GX_RECORD(PeekARGB, x, y, color);
    const u32 value = GXDevice::Get().PeekArgb(x, y);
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
