#pragma once
#include "Tools/Texture/EncodedTexture.h"
#include "Tools/Texture/TexelFormat.h"

#include <cstdint>
#include <span>
#include <string>

// Lays an RGBA8 image (four bytes a texel, red first, rows top first) out in one of the
// console's texel formats, tile by tile, as the graphics library reads it.
//
// Sides not a multiple of the tile are padded to whole tiles with copies of the last
// column and row, which adds no colour to a palette and none to a compressed block.
// Channels are rounded to the nearest value of the format (see TexelPacking); intensity
// formats take the luma of the colour, and I4 and I8 drop alpha (they show I as alpha).
// The colour-index formats build their palette (in paletteFormat) from the colours the image
// uses, first seen first, and refuse an image with more than the indices reach (16 for C4,
// 256 for C8, 16384 for C14X2). The direct formats ignore paletteFormat. CMPR uses the
// simple block encoder of CmprBlockEncoder.
//
// False, with error set and encoded untouched, for an unknown format, a side of 0 or above
// 65535, or an image whose size is not width x height x 4 bytes.
class TexelEncoder {
public:
    static bool Encode(std::span<const std::uint8_t> rgba, std::uint32_t width,
                       std::uint32_t height, TexelFormat format, TlutFormat paletteFormat,
                       EncodedTexture& encoded, std::string& error);
};
