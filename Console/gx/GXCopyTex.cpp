#include "Console/gx/GXCopyTex.h"
#include "Console/gx/GXRecorder.h"

#include "Console/gx/DCache.h"
#include "Console/gx/GXDevice.h"
#include "Console/gx/GXTexState.h"
#include "Console/gx/GXTexture.h"
#include "Console/gx/TexCopyEncoder.h"
#include "Console/gx/TexelDecoder.h"
#include "Console/gx/TextureCache.h"
#include "Console/os/HostAllocScope.h"
#include "Console/os/OSReport.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <algorithm>
#include <vector>

namespace {

// Off: GXCopyTex returns without waiting for the render thread (see GXSetTexCopyWait).
bool waitForBytes = true;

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

struct CopyJob {
    GXTexState::CopySetup copy;
    FrameBuffers::Rect source;
    bool clear;
    FrameBuffers::Clear values;
    u8* dst;
    u32 size;
    // The EFB's format at the copy: only RGBA6 stores alpha; the others copy as opaque.
    bool efbHasAlpha;
};

// An EFB without alpha copies every texel as opaque, whatever alpha the draws left in the host
// frame buffer behind it.
void MakeOpaque(std::vector<u8>& rgba) {
    for (size_t i = 3; i < rgba.size(); i += 4) {
        rgba[i] = 0xFF;
    }
}

// The copied picture, kept from copy to copy on the render thread: a frame's copies are the
// same size every frame, and a new buffer for each cost a fresh mapping and its page faults.
std::vector<u8>& CopyPicture() {
    static std::vector<u8> picture;
    return picture;
}

// Render thread. The GPU copies into the texture a later bind at dst uses; the bytes in main
// memory are packed from that texture's texels, so both always agree. Formats that narrow
// the channels (intensity, RGB565, RGB5A3) put their packed texels back into the texture, so
// that the GPU samples exactly what decoding the bytes would give.
void RunCopy(const CopyJob& job) {
    FrameBuffers* frameBuffers = FrameBuffers::Current();
    if (frameBuffers == nullptr) {
        return;
    }
    const GXTexState::CopySetup& copy = job.copy;
    const GXTexFmt layout = GXTexFmt(TexCopyEncoder::LayoutOf(copy.format));
    std::vector<u8>& rgba = CopyPicture();
    const u32 reuse = TextureCache::Get().AdoptableTexture(job.dst, layout, u16(copy.dstWidth), u16(copy.dstHeight));
    const u32 texture = frameBuffers->CopyToTexture(job.source, copy.halve, copy.dstWidth, copy.dstHeight,
                                                    job.clear ? &job.values : nullptr, rgba, reuse);
    if (texture == 0) {
        return;
    }
    if (!job.efbHasAlpha) {
        MakeOpaque(rgba);
    }
    TexCopyEncoder::Encode(rgba.data(), copy.dstWidth, copy.dstHeight, false, copy.format, copy.dstWidth,
                           copy.dstHeight, job.dst, job.size);
    if ((layout != GX_TF_RGBA8 || !job.efbHasAlpha) &&
        TexelDecoder::DecodeToRGBA8(job.dst, job.size, u16(copy.dstWidth), u16(copy.dstHeight), layout,
                                    rgba.data())) {
        glBindTexture(GL_TEXTURE_2D, texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, GLsizei(copy.dstWidth), GLsizei(copy.dstHeight), GL_RGBA,
                        GL_UNSIGNED_BYTE, rgba.data());
    }
    TextureCache::Get().Adopt(job.dst, job.size, layout, u16(copy.dstWidth), u16(copy.dstHeight), texture);
}

}  // namespace

void GXSetTexCopyWait(GXBool wait) {
    waitForBytes = wait != GX_FALSE;
}

void GXSetTexCopySrc(u16 left, u16 top, u16 width, u16 height) {
    GX_RECORD(SetTexCopySrc, left, top, width, height);
    GXTexState::CopySetup& copy = GXTexState::Get().Copy();
    copy.x = left;
    copy.y = top;
    copy.width = width;
    copy.height = height;
}

void GXSetTexCopyDst(u16 width, u16 height, u32 format, GXBool halve) {
    GX_RECORD(SetTexCopyDst, width, height, format, halve);
    GXTexState::CopySetup& copy = GXTexState::Get().Copy();
    copy.dstWidth = width;
    copy.dstHeight = height;
    copy.format = format;
    copy.halve = halve != GX_FALSE;
}

// The copy runs on the render thread in order with the draws (see RunCopy). The other
// main-memory listeners hear of the change first, so that they see it before any later draw.
void GXCopyTex(void* dst, GXBool clear) {
    GX_RECORD(CopyTex, dst, clear);
    GXDevice& device = GXDevice::Get();
    const GXTexState::CopySetup copy = GXTexState::Get().Copy();
    if (dst == nullptr || !device.Start()) {
        return;
    }
    if (!TexCopyEncoder::IsSupported(copy.format)) {
        OSReportWarning("GXCopyTex: copy format 0x%X is not supported", copy.format);
        return;
    }
    const u32 size = GXGetTexBufferSize(u16(copy.dstWidth), u16(copy.dstHeight),
                                        TexCopyEncoder::LayoutOf(copy.format),
                                        GX_FALSE, 0);
    const GXState::Rect source = SourceOf(copy, device.GetEfbWidth(), device.GetEfbHeight());
    if (size == 0 || source.width == 0 || source.height == 0) {
        return;
    }
    const GXState& state = device.State();
    const CopyJob job = {copy,
                         {source.x, source.y, source.width, source.height},
                         clear != GX_FALSE,
                         {state.clearColor, state.clearZ, state.colorUpdate, state.alphaUpdate, state.zUpdate},
                         static_cast<u8*>(dst),
                         size,
                         state.pixelFormat == GX_PF_RGBA6_Z24};
    DCache::MarkChanged(dst, size);
    {
        HostAllocScope host;
        device.Thread().Enqueue([job] { RunCopy(job); });
    }
    if (waitForBytes) {
        device.Thread().Sync();
    }
}
