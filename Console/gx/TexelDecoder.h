#pragma once
#include "Console/gx/GXEnum.h"

// Turns texel data in the console's tiled layouts into plain RGBA8 (four bytes a texel, red
// first, rows top first, width x height texels with no padding), as textures are uploaded
// to the host's graphics API.
//
// The texel data comes from the game's files, so nothing is trusted: the call refuses
// (false, out untouched) an unknown format, a side of 0, and data shorter than the format
// needs for width x height padded to whole tiles (more is fine: further levels may follow).
// The colour-index formats (C4, C8, C14X2) also need a palette: tlut points at tlutCount
// big-endian 16-bit entries of tlutFormat; a missing palette, no entries or an unknown
// palette format is refused. An index at or beyond tlutCount decodes to transparent black
// (0, 0, 0, 0) rather than refusing the texture: one bad texel should not lose the whole
// image, and what the console would show there (whatever texture memory held) is no
// defined colour either. Direct formats ignore the palette arguments.
//
// out must hold width x height x 4 bytes.
class TexelDecoder {
public:
    static bool DecodeToRGBA8(const void* data, u32 size, u16 width, u16 height, GXTexFmt format,
                              const void* tlut, GXTlutFmt tlutFormat, u32 tlutCount, u8* out);

    // The same, for a format that reads no palette.
    static bool DecodeToRGBA8(const void* data, u32 size, u16 width, u16 height, GXTexFmt format,
                              u8* out) {
        return DecodeToRGBA8(data, size, width, height, format, nullptr, GX_TL_IA8, 0, out);
    }
};
