#include "Console/gx/GXCopyTex.h"
#include "Console/gx/GXRecorder.h"

#include "Console/gx/DCache.h"
#include "Console/gx/GXDevice.h"
#include "Console/gx/GXTexState.h"
#include "Console/gx/GXTexture.h"
#include "Console/gx/PendingCopies.h"
#include "Console/gx/TexCopyEncoder.h"
#include "Console/gx/TextureCache.h"
#include "Console/os/HostAllocScope.h"
#include "Console/os/OSReport.h"

#include <algorithm>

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

// Render thread. The GPU copies into the texture a later bind at dst uses, narrowed as the
// copy format narrows; an EFB without alpha copies every texel as opaque, whatever alpha the
// draws left in the host frame buffer behind it. The bytes reach main memory only when someone
// asks for them (TextureCache::WriteCopies).
void RunCopy(const CopyJob& job) {
    FrameBuffers* frameBuffers = FrameBuffers::Current();
    if (frameBuffers == nullptr) {
        return;
    }
    const GXTexState::CopySetup& copy = job.copy;
    const GXTexFmt layout = GXTexFmt(TexCopyEncoder::LayoutOf(copy.format));
    const TexCopyTarget reuse =
        TextureCache::Get().AdoptableTarget(job.dst, layout, u16(copy.dstWidth), u16(copy.dstHeight));
    const TexCopyTarget target = frameBuffers->CopyToTexture(job.source, copy.halve, copy.dstWidth, copy.dstHeight,
                                                             job.clear ? &job.values : nullptr, layout,
                                                             !job.efbHasAlpha, reuse);
    // The copy bound its own textures behind the cache's back.
    TextureCache::Get().ForgetBindings();
    if (target.texture != 0) {
        TextureCache::Get().Adopt(job.dst, job.size, layout, u16(copy.dstWidth), u16(copy.dstHeight), target);
    }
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
// Without the wait the bytes are noted as the GPU's, for the CPU's invalidation to fetch.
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
    DCache::MarkCopied(dst, size);
    {
        HostAllocScope host;
        device.Thread().Enqueue([job] { RunCopy(job); });
    }
    if (waitForBytes) {
        DCache::WriteCopies(dst, size);
    } else {
        PendingCopies::Add(dst, size);
    }
}
