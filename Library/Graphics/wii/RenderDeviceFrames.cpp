// The render device's frame: its start, its presentation on the next retrace, the copies of
// the frame into render targets, viewport and scissor.
#include "Console/gx/GX.h"
#include "Console/gx/GXCopyTex.h"
#include "Console/vi/VI.h"
#include "Library/Debug/Debug.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderStateTemplate.h"
#include "Library/Graphics/wii/Convert.h"
#include "Library/Graphics/wii/RenderDevice.h"
#include "Library/Graphics/wii/TextureHandle.h"

namespace {

// Intensity targets take the frame's red channel, each at its own depth: a 4-bit target
// holds half the bytes of an 8-bit copy of the same size.
u32 CopyFormatOf(ImageFormat format) {
    switch (format) {
        case FORMAT_L8:
        case FORMAT_I8: return GX_CTF_R8;
        case FORMAT_I4: return GX_CTF_R4;
        default: return u32(Convert::ConvertFormat(format));
    }
}

}  // namespace

bool RenderDevice::BeginRender() {
    const f32 width = renderMode.fbWidth;
    const f32 height = renderMode.efbHeight;
    if (renderMode.field_rendering != 0) {
        GXSetViewportJitter(0.0f, 0.0f, width, height, 0.0f, 1.0f, VIGetNextField());
    } else {
        GXSetViewport(0.0f, 0.0f, width, height, 0.0f, 1.0f);
    }
    GXInvalidateVtxCache();
    GXInvalidateTexAll();
    return true;
}

void RenderDevice::Present() {
    // Asleep until the retrace: a yield in a loop kept a host core busy for the whole wait.
    if (currentFrame < skipFrames || vsync) {
        VIWaitForRetracePast(retraceCount);
    }
    retraceCount = VIGetRetraceCount();

    const RenderState zWrite(RenderStates::ZWRITE, zClearFlag ? 1 : 0);
    const RenderState zTest(RenderStates::ZTEST, zClearFlag ? 1 : 0);
    GraphicsManager::Instance()->FlushRenderStates();

    GXSetColorUpdate(colorClearFlag ? GX_TRUE : GX_FALSE);
    GXCopyDisp(currentBuffer, (zClearFlag || colorClearFlag) ? GX_TRUE : GX_FALSE);
    GXSetColorUpdate(StatesCache::GetInt(RenderStates::COLOR_WRITE, 0) != 0 ? GX_TRUE : GX_FALSE);

    // One frame in flight: the game goes on with the next frame while the render thread draws
    // this one, and waits only for the one before. Whatever the next frame changes that this
    // one still reads waits for its own token (the locks and destroys of buffers and
    // textures), and the frame reaches the screen in queue order after its copy.
    lastFrameFinished = frameFinished;
    frameFinished = SetToken();
    WaitForToken(lastFrameFinished, "Present");

    VISetNextFrameBuffer(currentBuffer);
    if (currentFrame < skipFrames) {
        VISetBlack(GX_FALSE);
    }
    VIFlush();
    currentBuffer = currentBuffer != frameBuffer1 ? frameBuffer1 : frameBuffer2;
    ++currentFrame;
}

void RenderDevice::Sync() {
    WaitForToken(SetToken(), "Sync");
}

void RenderDevice::CopyToRenderTarget(void* texHandle, const IRect& srcRect, const IRect&, bool clearFrameBuffer,
                                      bool clearZBuffer, const Color& color) {
    TextureHandle* texture = static_cast<TextureHandle*>(texHandle);
    if (texture == nullptr || texture->buffer == nullptr) {
        Error("CopyToRenderTarget: the target has no texture memory");
        return;
    }
    if (!manualCopySync) {
        CopySync();
    }
    GXSetTexCopySrc(u16(srcRect.x), u16(srcRect.y), u16(srcRect.width), u16(srcRect.height));
    const bool halve = !(srcRect.width <= texture->width && srcRect.height <= texture->height);
    const u32 copyFormat = CopyFormatOf(texture->format);
    GXSetTexCopyDst(u16(texture->width), u16(texture->height), copyFormat, halve ? GX_TRUE : GX_FALSE);
    {
        const RenderState zWrite(RenderStates::ZWRITE, clearZBuffer ? 1 : 0);
        const RenderState zTest(RenderStates::ZTEST, clearZBuffer ? 1 : 0);
        GraphicsManager::Instance()->FlushRenderStates();
        GXSetCopyClear(Convert::ConvertColor(color), clearZ);
        GXSetColorUpdate(clearFrameBuffer ? GX_TRUE : GX_FALSE);
        GXCopyTex(texture->buffer, (clearFrameBuffer || clearZBuffer) ? GX_TRUE : GX_FALSE);
        GXSetColorUpdate(StatesCache::GetInt(RenderStates::COLOR_WRITE, 0) != 0 ? GX_TRUE : GX_FALSE);
        if (!manualCopySync) {
            CopySync();
        }
    }
}

void RenderDevice::CopySync() {
    GXPixModeSync();
    GXInvalidateTexAll();
}

void RenderDevice::SetViewPort(float x, float y, float width, float height, float nearZ, float farZ) {
    GXSetViewport(x, y, width, height, nearZ, farZ);
}

void RenderDevice::SetScissorRect(const IRect& rect) {
    GXSetScissor(u32(rect.x), u32(rect.y), u32(rect.width), u32(rect.height));
}

bool RenderDevice::Supports(Capability capability) {
    switch (capability) {
        case CAPABILITY_HARDWARE_TRANSFORM:
        case CAPABILITY_DISPLAY_LISTS:
        case CAPABILITY_INDEXED_ATTRIBUTES:
        case CAPABILITY_NON_POW2_TEXTURES:
        case CAPABILITY_RENDER_TO_TEXTURE:
        case CAPABILITY_TEXTURE_PALETTES: return true;
        default: return false;
    }
}

void RenderDevice::Clear(const IRect&, bool, Color, bool, float) {}
