#pragma once
#include "Console/gx/GXColor.h"
// The drawing calls too, so that game code finds every call through this one header.
#include "Console/gx/GXDraw.h"
#include "Console/gx/GXEnum.h"

// The graphics library's calls, over the render thread of GXDevice: each updates the
// CPU-side state or enqueues a command, in the order the game makes them.

// The command FIFO the game hands over; the stand-in keeps its own queue instead.
struct GXFifoObj {
    void* base;
    u32 size;
};

// Starts the device (render thread and GL context) and resets the state to its defaults.
GXFifoObj* GXInit(void* base, u32 size);
// Hands the commands queued so far to the render thread; otherwise they go in chunks, or when
// something waits for them.
void GXFlush();
// Records a token after every command issued so far; GXReadDrawSync answers the newest
// token whose commands have completed (0 before any).
void GXSetDrawSync(u16 token);
u16 GXReadDrawSync();
// Waits until every command issued before has been drawn: every token set before it has
// passed and every copy before it is in main memory once it returns.
void GXDrawDone();
// Ordering is kept by the queue, so these have nothing to do. Display lists kept decoded are
// dropped by the data-cache flushes of the bytes they read (DCache.h), which the console asks
// for after every write anyway; the vertex cache's invalidation comes at every buffer unlock and
// frame, and honoured it would decode every list anew each frame.
void GXPixModeSync();
void GXInvalidateVtxCache();
void GXInvalidateTexAll();

void GXSetViewport(f32 left, f32 top, f32 width, f32 height, f32 nearZ, f32 farZ);
// Field rendering shifts the viewport half a line per field; the game never renders fields,
// so this sets the viewport as given and ignores the field.
void GXSetViewportJitter(f32 left, f32 top, f32 width, f32 height, f32 nearZ, f32 farZ, u32 field);
void GXSetScissor(u32 left, u32 top, u32 width, u32 height);

void GXSetCopyClear(GXColor color, u32 z);
void GXSetColorUpdate(GXBool update);
void GXSetAlphaUpdate(GXBool update);
void GXSetZMode(GXBool compareEnable, GXCompare func, GXBool update);

// The EFB format. The stand-in draws in 8 bits a channel whatever the format; with fewer
// bits (RGBA6_Z24, RGB565_Z16) the display copy keeps only the format's bits of each channel.
// Only RGBA6_Z24 stores alpha: under it blending reads the EFB's alpha as destination alpha,
// under the others destination alpha is 1.0.
// Depth stays 24 bits, so the 16-bit depth compression is stored and has no effect.
void GXSetPixelFmt(GXPixelFmt pixelFormat, GXZFmt16 depthFormat);

void GXSetDispCopySrc(u16 left, u16 top, u16 width, u16 height);
// The frame buffer's size; its height is the copy's unless a vertical scale is set.
void GXSetDispCopyDst(u16 width, u16 height);
// Vertical scale of the display copy (1 to 256): the copy then writes the source height times
// the scale, rounded, in lines, which this returns (for the current source rectangle). Other
// values are reported and leave the scale at 1.
u32 GXSetDispCopyYScale(f32 yScale);
// The scale that turns efbHeight lines into xfbHeight lines (1 for an empty EFB).
f32 GXGetYScaleFactor(u16 efbHeight, u16 xfbHeight);
// Anti-aliasing sample pattern and the deflicker filter of the display copy: accepted and
// ignored, as the copy is a plain scaling blit.
void GXSetCopyFilter(GXBool antiAlias, const u8 samplePattern[12][2], GXBool verticalFilter, const u8 filter[7]);
// Gamma of the display copy: accepted and ignored (the game only sets 1.0).
void GXSetDispCopyGamma(GXGamma gamma);
// Copies the EFB into the frame buffer at xfb; with clear, clears colour only if colour
// update is on, alpha only if alpha update is on and depth only if the z mode updates.
void GXCopyDisp(void* xfb, GXBool clear);

// Reads one EFB pixel: colour as 0xAARRGGBB, depth as a 24-bit value.
void GXPeekARGB(u16 x, u16 y, u32* color);
void GXPeekZ(u16 x, u16 y, u32* z);
