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
// The render thread takes each command as soon as it is queued; nothing waits for a flush.
void GXFlush();
// Records a token after every command issued so far; GXReadDrawSync answers the newest
// token whose commands have completed (0 before any).
void GXSetDrawSync(u16 token);
u16 GXReadDrawSync();
// Ordering is kept by the queue, so these have nothing to do.
void GXPixModeSync();
void GXInvalidateVtxCache();
void GXInvalidateTexAll();

void GXSetViewport(f32 left, f32 top, f32 width, f32 height, f32 nearZ, f32 farZ);
void GXSetScissor(u32 left, u32 top, u32 width, u32 height);

void GXSetCopyClear(GXColor color, u32 z);
void GXSetColorUpdate(GXBool update);
void GXSetAlphaUpdate(GXBool update);
void GXSetZMode(GXBool compareEnable, GXCompare func, GXBool update);

void GXSetDispCopySrc(u16 left, u16 top, u16 width, u16 height);
void GXSetDispCopyDst(u16 width, u16 height);
// Copies the EFB into the frame buffer at xfb; with clear, clears colour only if colour
// update is on, alpha only if alpha update is on and depth only if the z mode updates.
void GXCopyDisp(void* xfb, GXBool clear);

// Reads one EFB pixel: colour as 0xAARRGGBB, depth as a 24-bit value.
void GXPeekARGB(u16 x, u16 y, u32* color);
void GXPeekZ(u16 x, u16 y, u32* z);
