#pragma once
#include "Console/gx/GXColor.h"
#include "Console/gx/GXEnum.h"
#include "Console/gx/GXHostImage.h"
#include "Console/gx/TexCopyConverter.h"
#include "Console/gx/TexCopyTarget.h"

#include <array>
#include <vector>

class GLContext;

// The render thread's frame buffers: the embedded frame buffer (EFB, RGBA8 colour and a
// 24-bit depth buffer, the target of all drawing) and the external frame buffers (XFB) the
// video interface shows, one GL texture for each address the game copies to. GL keeps rows
// bottom first; everything here takes and gives the console's top-left coordinates.
// Render thread only.
class FrameBuffers {
public:
    struct Rect {
        u32 x;
        u32 y;
        u32 width;
        u32 height;
    };
    // What a copy clears, and the masks that gate each part.
    struct Clear {
        GXColor color;
        u32 z;
        bool colorUpdate;
        bool alphaUpdate;
        bool zUpdate;
    };

    FrameBuffers() = default;
    ~FrameBuffers();
    FrameBuffers(const FrameBuffers&) = delete;
    FrameBuffers& operator=(const FrameBuffers&) = delete;

    // Any earlier contents are lost; sizes of 0 become 1.
    void ResizeEfb(u32 width, u32 height);
    u32 GetEfbWidth() const { return efbWidth; }
    u32 GetEfbHeight() const { return efbHeight; }
    // The EFB as a GL frame-buffer object, the target of the draws.
    u32 GetEfbFramebuffer() const { return efbFramebuffer; }
    // The shape of the picture on the television (the video mode's window size): a window
    // shows the frame buffer stretched to it, as the television does. 0 keeps the frame
    // buffer's own shape.
    void SetDisplayShape(u32 width, u32 height) {
        displayWidth = width;
        displayHeight = height;
    }

    // Resolves the source rectangle (clipped to the EFB) into the frame buffer of the given
    // address, scaled to its size, keeping only the colour bits of the EFB format, then
    // clears the rectangle when asked.
    void CopyDisp(const void* xfb, Rect source, u32 width, u32 height, const Clear* clear,
                  GXPixelFmt format = GX_PF_RGB8_Z24);
    void ClearEfb(Rect area, const Clear& clear);
    // The texture copy on the GPU: the source rectangle (clipped to the EFB), box-filtered
    // 2 x 2 with halve, lands at texel (0, 0) of a new width x height RGBA8 texture whose
    // first row is the console's top row (texels it does not cover are 0); with opaque (an
    // EFB without alpha) the texels it covers take alpha 255. A layout narrower than RGBA8
    // narrows the texels as packing them in it and decoding them again would; then the
    // rectangle is cleared when asked. Nothing is read back. reuse's texture, when not 0, is a
    // width x height RGBA8 texture of the caller's that takes the copy in place of a new one (a
    // frame's copies go to the same textures every frame), drawn through reuse's frame buffer
    // when it has one. The caller owns the target's texture and frame buffer; both 0 when
    // nothing was copied.
    TexCopyTarget CopyToTexture(Rect source, bool halve, u32 width, u32 height, const Clear* clear,
                                GXTexFmt layout, bool opaque, TexCopyTarget reuse = {});

    // The frame buffers of the running device, for the render thread's commands that are not
    // the device's own (the texture copy); null before the EFB exists.
    static FrameBuffers* Current() { return current; }

    // Shows the frame buffer (nothing known at that address shows black).
    void Present(const void* xfb, bool black, GLContext& context);

    bool ReadFrame(const void* xfb, GXHostImage& image);
    bool ReadPresented(GXHostImage& image);
    // The presented frame as the window shows it: scaled to fill the display shape (the
    // frame buffer's own size without one).
    bool ReadShown(GXHostImage& image);
    // Colour as 0xAARRGGBB and 24-bit depth at an EFB pixel; 0 outside.
    u32 PeekArgb(u32 x, u32 y);
    u32 PeekZ(u32 x, u32 y);

    void Destroy();

private:
    struct External {
        const void* address;
        u32 width;
        u32 height;
        u32 texture;
        u32 framebuffer;
    };

    External* Find(const void* xfb);
    External& Prepare(const void* xfb, u32 width, u32 height);
    // Cuts each channel of the frame buffer to the format's bits, widened back to 8 bits.
    void Quantise(const External& external, GXPixelFmt format);
    void DrawToWindow(const External* shown, GLContext& context);
    static void ClearCorner(u32 width, u32 height, const std::array<float, 4>& colour);
    // The GL calls after which the renderer may end work by itself, each with the fences it
    // needs kept (see GLFenceKeeper). Rectangles are x0, y0, x1, y1; the colour is blitted.
    static void BindDrawFramebuffer(u32 target, u32 framebuffer);
    static void Blit(const std::array<s32, 4>& from, const std::array<s32, 4>& to, u32 filter);
    static void ReadPixels(s32 x, s32 y, s32 width, s32 height, u32 format, u32 type, void* pixels);
    // Reads a width x height frame-buffer object, rows top first.
    static void ReadRows(u32 framebuffer, u32 width, u32 height, GXHostImage& image);
    // target with a width x height RGBA8 texture and a frame buffer of it, each made when missing.
    static TexCopyTarget PrepareCopyTarget(TexCopyTarget target, u32 width, u32 height);

    u32 efbWidth = 0;
    u32 efbHeight = 0;
    u32 efbFramebuffer = 0;
    u32 efbColor = 0;
    u32 efbDepth = 0;
    std::vector<External> externals;
    TexCopyConverter converter;
    static inline FrameBuffers* current = nullptr;
    const void* presented = nullptr;
    bool presentedBlack = false;
    u32 displayWidth = 0;
    u32 displayHeight = 0;
};
