/*
 * Decodes every tiled texel format to RGBA8 by pairing a decoder for one tile with a shared walker
 * over the tiles. DecodeToRGBA8 checks the inputs and the data size through TexelTile, wraps the
 * tlut in a Palette, then dispatches on the format. Direct formats go through DecodeDirect;
 * colour-index formats go through DecodeIndexed, which refuses an unusable palette before any
 * texel is written. DecodeTiles moves src on by one tile's bytes per tile and gives each decoder a
 * destination and a row stride, so a decoder writes one whole tile, either into the image or into
 * a scratch tile.
 */
#include "Console/gx/TexelDecoder.h"

#include "Console/gx/ChannelWiden.h"
#include "Console/gx/TexelTile.h"
#include "Console/os/ByteOrder.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

inline void Put(u8* texel, u8 r, u8 g, u8 b, u8 a) {
    texel[0] = r;
    texel[1] = g;
    texel[2] = b;
    texel[3] = a;
}

inline void PutIntensity(u8* texel, u8 i) { Put(texel, i, i, i, i); }

// Alpha in the high byte, intensity in the low.
inline void PutIA8(u8* texel, u32 v) {
    const u8 i = static_cast<u8>(v);
    Put(texel, i, i, i, static_cast<u8>(v >> 8));
}

inline void PutRGB565(u8* texel, u32 v) {
    // v >> 11 needs no mask because the entry is 16 bits: 0xF800 gives a red field of 31 with
    // green and blue 0.
    Put(texel, Widen5(v >> 11), Widen6((v >> 5) & 0x3F), Widen5(v & 0x1F), 255);
}

// The top bit chooses opaque R5G5B5 or A3R4G4B4.
inline void PutRGB5A3(u8* texel, u32 v) {
    // For example, 0x7FFF has the top bit clear, so its alpha field is 7 and its R, G and B fields
    // are 15 each.
    if ((v & 0x8000) != 0) {
        Put(texel, Widen5((v >> 10) & 0x1F), Widen5((v >> 5) & 0x1F), Widen5(v & 0x1F), 255);
    } else {
        Put(texel, Widen4((v >> 8) & 0xF), Widen4((v >> 4) & 0xF), Widen4(v & 0xF),
            Widen3((v >> 12) & 0x7));
    }
}

// A palette given with a colour-index texture; indices it does not hold give transparent
// black.
class Palette {
public:
    Palette(const u8* entries, u32 count, GXTlutFmt format)
        : entries(entries), count(count), putEntry(PutterFor(format)) {}

    // All three are needed; an unknown palette format leaves putEntry null, so that palette is
    // refused here too.
    bool IsUsable() const { return entries != nullptr && count > 0 && putEntry != nullptr; }

    void PutIndex(u8* texel, u32 index) const {
        // Each entry is 2 bytes, so entries must hold count x 2 bytes; C4's index 15 with 16
        // entries reads bytes 30 and 31.
        if (index < count) {
            putEntry(texel, ReadBig16(entries + std::size_t{index} * 2));
        } else {
            Put(texel, 0, 0, 0, 0);
        }
    }

private:
    using Putter = void (*)(u8*, u32);

    // Only the three palette formats shown get a putter; any other value makes the palette
    // unusable.
    static Putter PutterFor(GXTlutFmt format) {
        switch (format) {
            case GX_TL_IA8:
                return PutIA8;
            case GX_TL_RGB565:
                return PutRGB565;
            case GX_TL_RGB5A3:
                return PutRGB5A3;
            default:
                return nullptr;
        }
    }

    const u8* entries;
    u32 count;
    Putter putEntry;
};

// Each tile decoder writes one whole tile at dst, its rows stride bytes apart.

void DecodeI4Tile(const u8* src, u8* dst, std::size_t stride) {
    // An I4 tile is 8 rows of 4 bytes, two texels a byte, with the high nibble as the left texel.
    for (int y = 0; y < 8; ++y, dst += stride) {
        for (int x = 0; x < 8; x += 2, ++src) {
            PutIntensity(dst + x * 4, Widen4(*src >> 4));
            PutIntensity(dst + x * 4 + 4, Widen4(*src & 0xF));
        }
    }
}

void DecodeI8Tile(const u8* src, u8* dst, std::size_t stride) {
    for (int y = 0; y < 4; ++y, dst += stride) {
        for (int x = 0; x < 8; ++x, ++src) {
            PutIntensity(dst + x * 4, *src);
        }
    }
}

void DecodeIA4Tile(const u8* src, u8* dst, std::size_t stride) {
    for (int y = 0; y < 4; ++y, dst += stride) {
        for (int x = 0; x < 8; ++x, ++src) {
            // The low nibble is intensity and the high nibble is alpha.
            const u8 i = Widen4(*src & 0xF);
            Put(dst + x * 4, i, i, i, Widen4(*src >> 4));
        }
    }
}

// The 4 x 4 formats of 16-bit texels.
template <void (*PutTexel)(u8*, u32)>
void Decode16BitTile(const u8* src, u8* dst, std::size_t stride) {
    for (int y = 0; y < 4; ++y, dst += stride) {
        for (int x = 0; x < 4; ++x, src += 2) {
            PutTexel(dst + x * 4, ReadBig16(src));
        }
    }
}

// The A,R pairs of the 16 texels, then their G,B pairs.
void DecodeRGBA8Tile(const u8* src, u8* dst, std::size_t stride) {
    // Texel (x, y) is number 4y + x, and its pairs sit at 2(4y + x) in each half: texel 5 reads
    // bytes 10 and 11, then 42 and 43.
    const u8* ar = src;
    const u8* gb = src + 32;
    for (int y = 0; y < 4; ++y, dst += stride) {
        for (int x = 0; x < 4; ++x, ar += 2, gb += 2) {
            Put(dst + x * 4, ar[1], gb[0], gb[1], ar[0]);
        }
    }
}

// A 4 x 4 block of the compressed format: two RGB565 colours, then a byte per row of four
// 2-bit indices, the leftmost texel in the top bits.
void DecodeCmprBlock(const u8* src, u8* dst, std::size_t stride) {
    const u32 c0 = ReadBig16(src);
    const u32 c1 = ReadBig16(src + 2);
    u8 colours[4][4];
    PutRGB565(colours[0], c0);
    PutRGB565(colours[1], c1);
    for (int c = 0; c < 3; ++c) {
        const u32 a = colours[0][c];
        const u32 b = colours[1][c];
        // The raw 16-bit values are compared. When c0 > c1 the block has four colours; otherwise
        // the third is the mean and the fourth is transparent black. With channels 255 and 0,
        // four-colour mode gives 170 and 85, and three-colour mode gives 127.
        if (c0 > c1) {
            colours[2][c] = static_cast<u8>((2 * a + b) / 3);
            colours[3][c] = static_cast<u8>((a + 2 * b) / 3);
        } else {
            colours[2][c] = static_cast<u8>((a + b) / 2);
            colours[3][c] = 0;
        }
    }
    colours[2][3] = 255;
    colours[3][3] = c0 > c1 ? 255 : 0;
    for (int y = 0; y < 4; ++y, dst += stride) {
        const u32 row = src[4 + y];
        for (int x = 0; x < 4; ++x) {
            // x = 0 takes bits 7 and 6, so a row byte of 0xE4 gives the indices 3, 2, 1, 0.
            std::memcpy(dst + x * 4, colours[(row >> (6 - 2 * x)) & 3], 4);
        }
    }
}

// Four blocks: top-left, top-right, bottom-left, bottom-right.
void DecodeCmprTile(const u8* src, u8* dst, std::size_t stride) {
    DecodeCmprBlock(src, dst, stride);
    // Each block is 8 bytes. dst + 16 is four texels to the right, and 4 * stride is four rows
    // down.
    DecodeCmprBlock(src + 8, dst + 16, stride);
    DecodeCmprBlock(src + 16, dst + 4 * stride, stride);
    DecodeCmprBlock(src + 24, dst + 4 * stride + 16, stride);
}

void DecodeC4Tile(const Palette& palette, const u8* src, u8* dst, std::size_t stride) {
    for (int y = 0; y < 8; ++y, dst += stride) {
        for (int x = 0; x < 8; x += 2, ++src) {
            palette.PutIndex(dst + x * 4, *src >> 4);
            palette.PutIndex(dst + x * 4 + 4, *src & 0xF);
        }
    }
}

void DecodeC8Tile(const Palette& palette, const u8* src, u8* dst, std::size_t stride) {
    for (int y = 0; y < 4; ++y, dst += stride) {
        for (int x = 0; x < 8; ++x, ++src) {
            palette.PutIndex(dst + x * 4, *src);
        }
    }
}

void DecodeC14X2Tile(const Palette& palette, const u8* src, u8* dst, std::size_t stride) {
    for (int y = 0; y < 4; ++y, dst += stride) {
        for (int x = 0; x < 4; ++x, src += 2) {
            // The top two bits are not part of the index, so an index can reach 16383; any index
            // past the palette's count gives transparent black.
            palette.PutIndex(dst + x * 4, ReadBig16(src) & 0x3FFF);
        }
    }
}

// Walks the tiles in storage order. Whole tiles are decoded straight into the image; tiles
// on the right and bottom edges go through a scratch tile, of which only the texels inside
// the image are kept.
template <class DecodeTile>
void DecodeTiles(const u8* src, u32 width, u32 height, const TexelTile& tile, u8* out,
                 const DecodeTile& decodeTile) {
    const std::size_t stride = std::size_t{width} * 4;
    // Big enough for the largest tile, 8 x 8 texels at 4 bytes each.
    u8 scratch[8 * 8 * 4];
    for (u32 top = 0; top < height; top += tile.height) {
        const u32 rows = std::min(tile.height, height - top);
        // src moves on by a whole tile even at an edge, because storage pads the sides to whole
        // tiles.
        for (u32 left = 0; left < width; left += tile.width, src += tile.bytes) {
            const u32 columns = std::min(tile.width, width - left);
            u8* dst = out + top * stride + std::size_t{left} * 4;
            if (rows == tile.height && columns == tile.width) {
                decodeTile(src, dst, stride);
                continue;
            }
            // For example, a 10-texel-wide I8 image has a second tile column at left 8 with 2
            // columns: the tile is decoded whole here, and 8 bytes of each row are kept.
            decodeTile(src, scratch, std::size_t{tile.width} * 4);
            for (u32 y = 0; y < rows; ++y) {
                std::memcpy(dst + y * stride, scratch + y * tile.width * 4, columns * 4);
            }
        }
    }
}

// Always true; it gives direct formats the same shape of call as DecodeIndexed.
template <class DecodeTile>
bool DecodeDirect(const u8* src, u32 width, u32 height, const TexelTile& tile, u8* out,
                  const DecodeTile& decodeTile) {
    DecodeTiles(src, width, height, tile, out, decodeTile);
    return true;
}

template <void (*DecodeTile)(const Palette&, const u8*, u8*, std::size_t)>
bool DecodeIndexed(const u8* src, u32 width, u32 height, const TexelTile& tile,
                   const Palette& palette, u8* out) {
    if (!palette.IsUsable()) {
        return false;
    }
    // The lambda binds the palette so that an indexed decoder takes the three arguments
    // DecodeTiles passes.
    DecodeTiles(src, width, height, tile, out,
                [&palette](const u8* s, u8* d, std::size_t r) { DecodeTile(palette, s, d, r); });
    return true;
}

}  // namespace

bool TexelDecoder::DecodeToRGBA8(const void* data, u32 size, u16 width, u16 height, GXTexFmt format,
                                 const void* tlut, GXTlutFmt tlutFormat, u32 tlutCount, u8* out) {
    TexelTile tile;
    // LevelBytes is 64-bit, so a large padded size cannot wrap below size. A 10 x 5 I8 image needs
    // 2 x 2 tiles of 32 bytes, which is 128 bytes.
    if (data == nullptr || out == nullptr || width == 0 || height == 0 ||
        !TexelTile::Find(format, tile) || tile.LevelBytes(width, height) > size) {
        return false;
    }
    const u8* src = static_cast<const u8*>(data);
    // Built for every format, but only the indexed cases read it; a null tlut is caught by
    // IsUsable.
    const Palette palette(static_cast<const u8*>(tlut), tlutCount, tlutFormat);
    switch (format) {
        case GX_TF_I4:
            return DecodeDirect(src, width, height, tile, out, DecodeI4Tile);
        case GX_TF_I8:
            return DecodeDirect(src, width, height, tile, out, DecodeI8Tile);
        case GX_TF_IA4:
            return DecodeDirect(src, width, height, tile, out, DecodeIA4Tile);
        case GX_TF_IA8:
            return DecodeDirect(src, width, height, tile, out, Decode16BitTile<PutIA8>);
        case GX_TF_RGB565:
            return DecodeDirect(src, width, height, tile, out, Decode16BitTile<PutRGB565>);
        case GX_TF_RGB5A3:
            return DecodeDirect(src, width, height, tile, out, Decode16BitTile<PutRGB5A3>);
        case GX_TF_RGBA8:
            return DecodeDirect(src, width, height, tile, out, DecodeRGBA8Tile);
        case GX_TF_CMPR:
            return DecodeDirect(src, width, height, tile, out, DecodeCmprTile);
        case GX_TF_C4:
            return DecodeIndexed<DecodeC4Tile>(src, width, height, tile, palette, out);
        case GX_TF_C8:
            return DecodeIndexed<DecodeC8Tile>(src, width, height, tile, palette, out);
        case GX_TF_C14X2:
            return DecodeIndexed<DecodeC14X2Tile>(src, width, height, tile, palette, out);
    }
    return false;
}
