#include "Console/gx/GX.h"

#include "Console/gx/GXDevice.h"
#include "Console/gx/GXTexState.h"

namespace {
GXFifoObj fifo = {nullptr, 0};
}  // namespace

GXFifoObj* GXInit(void* base, u32 size) {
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

void GXFlush() {}

void GXSetDrawSync(u16 token) {
    GXDevice& device = GXDevice::Get();
    device.Start();
    device.Thread().SetDrawSync(token);
}

u16 GXReadDrawSync() {
    return GXDevice::Get().Thread().ReadDrawSync();
}

void GXPixModeSync() {}

void GXInvalidateVtxCache() {}

void GXInvalidateTexAll() {
    GXTexState::Get().InvalidateTextures();
}

void GXSetViewport(f32 left, f32 top, f32 width, f32 height, f32 nearZ, f32 farZ) {
    f32* viewport = GXDevice::Get().State().viewport;
    viewport[0] = left;
    viewport[1] = top;
    viewport[2] = width;
    viewport[3] = height;
    viewport[4] = nearZ;
    viewport[5] = farZ;
}

void GXSetScissor(u32 left, u32 top, u32 width, u32 height) {
    GXDevice::Get().State().scissor = {left, top, width, height};
}

void GXSetCopyClear(GXColor color, u32 z) {
    GXState& state = GXDevice::Get().State();
    state.clearColor = color;
    state.clearZ = z & GX_MAX_Z24;
}

void GXSetColorUpdate(GXBool update) {
    GXDevice::Get().State().colorUpdate = update != GX_FALSE;
}

void GXSetAlphaUpdate(GXBool update) {
    GXDevice::Get().State().alphaUpdate = update != GX_FALSE;
}

void GXSetZMode(GXBool compareEnable, GXCompare func, GXBool update) {
    GXState& state = GXDevice::Get().State();
    state.zEnable = compareEnable != GX_FALSE;
    state.zFunc = func;
    state.zUpdate = update != GX_FALSE;
}

void GXSetDispCopySrc(u16 left, u16 top, u16 width, u16 height) {
    GXDevice::Get().State().dispCopySrc = {left, top, width, height};
}

void GXSetDispCopyDst(u16 width, u16 height) {
    GXState& state = GXDevice::Get().State();
    state.dispCopyDstWidth = width;
    state.dispCopyDstHeight = height;
}

void GXCopyDisp(void* xfb, GXBool clear) {
    GXDevice::Get().CopyDisp(xfb, clear != GX_FALSE);
}

void GXPeekARGB(u16 x, u16 y, u32* color) {
    const u32 value = GXDevice::Get().PeekArgb(x, y);
    if (color != nullptr) {
        *color = value;
    }
}

void GXPeekZ(u16 x, u16 y, u32* z) {
    const u32 value = GXDevice::Get().PeekZ(x, y);
    if (z != nullptr) {
        *z = value;
    }
}
