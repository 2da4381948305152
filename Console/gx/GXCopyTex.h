#pragma once
#include "Console/gx/GXEnum.h"

// The texture copy: a rectangle of the EFB into texel data in main memory, in the console's
// tiled layout, always starting at the texture's first texel.

// Copy formats beyond the texel formats: one channel into the intensity layouts.
constexpr u32 GX_CTF_R4 = 0x20;
constexpr u32 GX_CTF_R8 = 0x28;

void GXSetTexCopySrc(u16 left, u16 top, u16 width, u16 height);
// The destination texture's size and format; with halve the source is box-filtered 2 x 2.
void GXSetTexCopyDst(u16 width, u16 height, u32 format, GXBool halve);
// Copies, then clears the source rectangle with the same rules as GXCopyDisp.
void GXCopyTex(void* dst, GXBool clear);

// A host setting of the stand-in, not a console call. The copy itself always runs on the
// GPU into the texture a later bind at dst uses, without the bytes going through main memory.
// On (the default) GXCopyTex also waits until the packed bytes are in main memory, so the CPU
// may read them at once. Off it returns at once, and the bytes reach main memory only when the
// CPU asks for them, as a console program must before it reads what the GPU wrote: with
// DCInvalidateRange over them, which then waits for the copy. Memory the CPU flushes after
// the copy keeps the CPU's bytes.
void GXSetTexCopyWait(GXBool wait);
