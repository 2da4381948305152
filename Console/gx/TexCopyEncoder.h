#pragma once
#include "Console/os/OSTypes.h"

// Turns a copied picture (RGBA8, rows top first) into texel data of a copy format in the
// console's tiled layout. RGBA8 and RGB565 keep their channels (RGB565 by truncation, as the
// copy hardware narrows); the intensity formats I4 and I8 and the copy formats R4 and R8
// take the red channel. With halve each texel is the rounded mean of a 2 x 2 box.
class TexCopyEncoder {
public:
    static bool IsSupported(u32 format);
    // The texel layout a copy format is stored in (R4 in I4's, R8 in I8's); 0xFFFFFFFF for a
    // format no copy makes.
    static u32 LayoutOf(u32 format);
    // The texture is dstWidth x dstHeight; the (halved) picture lands at texel (0, 0),
    // clipped to it, and texels it does not cover are 0. False for an unsupported format, a
    // side of 0 or dst shorter than the texture's padded size (dst untouched then).
    static bool Encode(const u8* rgba, u32 width, u32 height, bool halve, u32 format, u32 dstWidth,
                       u32 dstHeight, u8* dst, u32 dstSize);
};
