/*
 * Packs an RGBA8 picture, optionally halved by a 2x2 average, into the tiled bytes of a texture
 * copy format. Encode maps the format to a layout through LayoutOf, takes the tile geometry from
 * TexelTile::Find and checks the destination size. It then walks the tiles row by row, zeroing
 * each one before EncodeTile fills it. CopiedPicture supplies the texels and returns zero for any
 * texel outside the shown area, so partial edge tiles are padded with zeros.
 */
#include "Console/gx/TexCopyEncoder.h"

#include "Console/gx/GXCopyTex.h"
#include "Console/gx/TexelTile.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

using Texel = std::array<u8, 4>;

// Reads the (halved) picture; texels outside it are 0.
class CopiedPicture {
public:
    // The shown size is the source, halved when requested, clipped to the destination; e.g. width
    // 641 halved gives 320, and with dstWidth 256 this gives 256.
    CopiedPicture(const u8* rgba, u32 width, u32 height, bool halve, u32 dstWidth, u32 dstHeight)
        : rgba(rgba), width(width), halve(halve), shownWidth(std::min(halve ? width / 2 : width, dstWidth)),
          shownHeight(std::min(halve ? height / 2 : height, dstHeight)) {}

    Texel At(u32 x, u32 y) const {
        Texel texel = {0, 0, 0, 0};
        if (x >= shownWidth || y >= shownHeight) {
            return texel;
        }
        if (!halve) {
            std::memcpy(texel.data(), rgba + (size_t(y) * width + x) * 4, 4);
            return texel;
        }
        for (u32 c = 0; c < 4; ++c) {
            // The sum of a 2x2 block is rounded to nearest: 1+2+2+2=7 gives (7+2)/4=2.
            const u32 sum = Channel(2 * x, 2 * y, c) + Channel(2 * x + 1, 2 * y, c) + Channel(2 * x, 2 * y + 1, c) +
                            Channel(2 * x + 1, 2 * y + 1, c);
            texel[c] = u8((sum + 2) / 4);
        }
        return texel;
    }

private:
    u32 Channel(u32 x, u32 y, u32 c) const { return rgba[(size_t(y) * width + x) * 4 + c]; }

    const u8* rgba;
    u32 width;
    bool halve;
    u32 shownWidth;
    u32 shownHeight;
};

void Put16(u8* out, u32 value) {
    out[0] = u8(value >> 8);
    out[1] = u8(value);
}

// An opaque texel (alpha keeps all three of its top bits) takes R5G5B5 with the top bit set;
// any other A3R4G4B4, so that a copied billboard keeps its soft edges.
u32 PackRGB5A3(const Texel& t) {
    // The top three alpha bits are 7 for any alpha from 0xE0 to 0xFF.
    const u32 alpha = t[3] >> 5;
    if (alpha == 7) {
        // Opaque white (255,255,255,255) packs to 0xFFFF.
        return 0x8000 | u32(t[0] >> 3) << 10 | u32(t[1] >> 3) << 5 | u32(t[2] >> 3);
    }
    // Alpha 128 has top bits 4, so it gives 0x4000 plus the three 4-bit colours.
    return alpha << 12 | u32(t[0] >> 4) << 8 | u32(t[1] >> 4) << 4 | u32(t[2] >> 4);
}

// Writes one tile whose top-left texel is (left, top).
void EncodeTile(const CopiedPicture& picture, u32 layout, const TexelTile& tile, u32 left, u32 top, u8* out) {
    for (u32 row = 0; row < tile.height; ++row) {
        for (u32 column = 0; column < tile.width; ++column) {
            const Texel t = picture.At(left + column, top + row);
            const u32 i = row * tile.width + column;
            switch (layout) {
            case GX_TF_I4:
                // An even index goes in the high nibble and an odd one in the low nibble, keeping
                // the other nibble of the byte.
                out[i / 2] = u8((i % 2 == 0) ? ((t[0] >> 4) << 4) | (out[i / 2] & 0x0F)
                                             : (out[i / 2] & 0xF0) | (t[0] >> 4));
                break;
            case GX_TF_I8:
                out[i] = t[0];
                break;
            case GX_TF_RGB565:
                Put16(out + 2 * i, u32(t[0] >> 3) << 11 | u32(t[1] >> 2) << 5 | u32(t[2] >> 3));
                break;
            case GX_TF_RGB5A3:
                Put16(out + 2 * i, PackRGB5A3(t));
                break;
            case GX_TF_IA8:  // alpha, then intensity (red)
                out[2 * i] = t[3];
                out[2 * i + 1] = t[0];
                break;
            // The G,B pairs are written at a fixed 32-byte offset within the tile, after the A,R
            // pairs.
            default:  // RGBA8: the A,R pairs, then the G,B pairs.
                out[2 * i] = t[3];
                out[2 * i + 1] = t[0];
                out[32 + 2 * i] = t[1];
                out[32 + 2 * i + 1] = t[2];
                break;
            }
        }
    }
}

}  // namespace

// R4 and R8 share the I4 and I8 layouts because those layouts write only the red byte; 0xFFFFFFFF
// marks an unsupported format.
u32 TexCopyEncoder::LayoutOf(u32 format) {
    switch (format) {
    case GX_TF_I4:
    case GX_CTF_R4:
        return GX_TF_I4;
    case GX_TF_I8:
    case GX_CTF_R8:
        return GX_TF_I8;
    case GX_TF_RGB565:
    case GX_TF_RGB5A3:
    case GX_TF_IA8:
        return format;
    case GX_TF_RGBA8:
        return GX_TF_RGBA8;
    default:
        return 0xFFFFFFFF;
    }
}

bool TexCopyEncoder::IsSupported(u32 format) {
    return LayoutOf(format) != 0xFFFFFFFF;
}

bool TexCopyEncoder::Encode(const u8* rgba, u32 width, u32 height, bool halve, u32 format, u32 dstWidth,
                            u32 dstHeight, u8* dst, u32 dstSize) {
    const u32 layout = LayoutOf(format);
    TexelTile tile;
    if (rgba == nullptr || dst == nullptr || !TexelTile::Find(layout, tile) || dstWidth == 0 || dstHeight == 0) {
        return false;
    }
    // The size check comes before any write, so a failure leaves dst untouched.
    if (tile.LevelBytes(dstWidth, dstHeight) > dstSize) {
        return false;
    }
    const CopiedPicture picture(rgba, width, height, halve, dstWidth, dstHeight);
    u8* out = dst;
    for (u32 tileRow = 0; tileRow < tile.RowsFor(dstHeight); ++tileRow) {
        for (u32 tileColumn = 0; tileColumn < tile.ColumnsFor(dstWidth); ++tileColumn) {
            // Clearing is required because I4 merges each nibble into the byte already there.
            std::memset(out, 0, tile.bytes);
            EncodeTile(picture, layout, tile, tileColumn * tile.width, tileRow * tile.height, out);
            out += tile.bytes;
        }
    }
    return true;
}
