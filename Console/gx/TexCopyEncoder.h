#pragma once
#include "Console/os/OSTypes.h"

// Turns a copied picture (RGBA8, rows top first) into texel data of a copy format in the
// console's tiled layout: every format a render target is copied in. RGBA8, RGB565 and
// RGB5A3 keep their channels (narrowed by truncation, as the copy hardware narrows; RGB5A3
// takes its opaque R5G5B5 form where alpha's top three bits are all set, else A3R4G4B4);
// the intensity formats I4, I8 and IA8 and the copy formats R4 and R8 take the red channel
// as intensity, IA8 alpha beside it. With halve each texel is the rounded mean of a 2 x 2
// box. A compressed format is no copy target.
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
