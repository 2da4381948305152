#include "Console/gx/GXCopyTex.h"

#include "Console/gx/DCache.h"
#include "Console/gx/GXDevice.h"
#include "Console/gx/GXTexState.h"
#include "Console/gx/GXTexture.h"
#include "Console/gx/TexCopyEncoder.h"
#include "Library/Debug/Debug.h"
#include "Library/Platform/HostAllocScope.h"

#include <algorithm>

namespace {

// The address the copy's picture passes through: a frame buffer of the display copy that is
// never shown.
const u8 copyScratch = 0;

u32 LayoutOf(u32 format) {
    if (format == GX_CTF_R4) {
        return GX_TF_I4;
    }
    return format == GX_CTF_R8 ? GX_TF_I8 : format;
}

// The source rectangle clipped to the EFB; a zero-sized one means the whole EFB.
GXState::Rect SourceOf(const GXTexState::CopySetup& copy, u32 efbWidth, u32 efbHeight) {
    GXState::Rect source = {copy.x, copy.y, copy.width, copy.height};
    if (source.width == 0 || source.height == 0) {
        return {0, 0, efbWidth, efbHeight};
    }
    if (source.x >= efbWidth || source.y >= efbHeight) {
        return {0, 0, 0, 0};
    }
    source.width = std::min(source.width, efbWidth - source.x);
    source.height = std::min(source.height, efbHeight - source.y);
    return source;
}

// The copy and its clear go through the display copy, so both follow its rules exactly; the
// display copy's own set-up is left as the game had it.
bool ReadSource(const GXState::Rect& source, bool clear, GXHostImage& image) {
    GXDevice& device = GXDevice::Get();
    GXState& state = device.State();
    const GXState::Rect savedSource = state.dispCopySrc;
    const u32 savedWidth = state.dispCopyDstWidth;
    const u32 savedHeight = state.dispCopyDstHeight;
    state.dispCopySrc = source;
    state.dispCopyDstWidth = source.width;
    state.dispCopyDstHeight = source.height;
    device.CopyDisp(&copyScratch, clear);
    state.dispCopySrc = savedSource;
    state.dispCopyDstWidth = savedWidth;
    state.dispCopyDstHeight = savedHeight;
    HostAllocScope host;
    return device.ReadFrame(&copyScratch, image) && image.width == source.width && image.height == source.height;
}

}  // namespace

void GXSetTexCopySrc(u16 left, u16 top, u16 width, u16 height) {
    GXTexState::CopySetup& copy = GXTexState::Get().Copy();
    copy.x = left;
    copy.y = top;
    copy.width = width;
    copy.height = height;
}

void GXSetTexCopyDst(u16 width, u16 height, u32 format, GXBool halve) {
    GXTexState::CopySetup& copy = GXTexState::Get().Copy();
    copy.dstWidth = width;
    copy.dstHeight = height;
    copy.format = format;
    copy.halve = halve != GX_FALSE;
}

// The picture is read back and encoded here, so the bytes in memory are the console's and a
// texture bound at dst later is decoded from them like any other. Reading back waits for the
// render thread; the copies are few in a frame.
void GXCopyTex(void* dst, GXBool clear) {
    GXDevice& device = GXDevice::Get();
    const GXTexState::CopySetup copy = GXTexState::Get().Copy();
    if (dst == nullptr || !device.Start()) {
        return;
    }
    if (!TexCopyEncoder::IsSupported(copy.format)) {
        Warning("GXCopyTex: copy format 0x%X is not supported", copy.format);
        return;
    }
    const u32 size = GXGetTexBufferSize(u16(copy.dstWidth), u16(copy.dstHeight), LayoutOf(copy.format),
                                        GX_FALSE, 0);
    const GXState::Rect source = SourceOf(copy, device.GetEfbWidth(), device.GetEfbHeight());
    if (size == 0 || source.width == 0 || source.height == 0) {
        return;
    }
    GXHostImage image;
    if (!ReadSource(source, clear != GX_FALSE, image)) {
        return;
    }
    TexCopyEncoder::Encode(image.rgba.data(), image.width, image.height, copy.halve, copy.format, copy.dstWidth,
                           copy.dstHeight, static_cast<u8*>(dst), size);
    DCache::MarkChanged(dst, size);
}
