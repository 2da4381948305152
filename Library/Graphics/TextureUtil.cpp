/*
 * Copies pixel rectangles between images of equal texel depth, widens 8-bit palette indices and
 * two 16-bit layouts into four-byte texels, and reorders linear images into the console's tiles.
 * Each public call first checks both images through the helpers below. When a check fails, it logs
 * through Error or Warning and returns false before writing any target pixel. Rectangle work
 * resolves one CopyArea and walks its rows through SourceRow and TargetRow, and WidenArea hands
 * each texel pair to a small conversion lambda. Tiling walks the source tile by tile, writes the
 * tiles back to back from the target's first byte, then marks the target packed.
 */
#include "Library/Graphics/TextureUtil.h"

#include "Library/Debug/Debug.h"
#include "Library/Graphics/Image.h"

#include <cstring>

namespace {

// Bytes per texel of every widened target and per palette entry. The widening checks demand a
// 32-bit target from it.
constexpr int DIRECT_BYTES = 4;
constexpr u32 PALETTE_ENTRIES = 256;

// One tile shape of the console's layouts.
struct TileShape {
    int width;   // texels
    int height;  // texels
    int bits;    // per texel
};

// Tile sizes in bytes: 8 x 4 x 1 and 4 x 4 x 2 both give 32, while 4 x 4 x 4 gives 64. That is the
// step PackTiles moves the target by per tile.
constexpr TileShape I8_TILE = {8, 4, 8};
constexpr TileShape R5G6B5_TILE = {4, 4, 16};
constexpr TileShape RGB8_TILE = {4, 4, 32};

// The rectangle a copy reads and where it lands, once checked against both images.
struct CopyArea {
    IRect rect;
    IVector2 destination{0, 0};
};

// Null images, images without a pixel buffer and images with no area fail. Code past this check
// reads the pixels, width and height without testing them again.
bool HasPixels(const Image* image) {
    return image != nullptr && image->GetPixels() != nullptr && image->GetWidth() > 0 && image->GetHeight() > 0;
}

// Whether rows of this image hold `bits` per texel and fit its stride.
bool HasRows(const Image* image, int bits) {
    // The stride must cover a row rounded up to whole bytes: a 5-texel row at 4 bits needs (20 +
    // 7) / 8 = 3 bytes.
    return Image::GetDepth(image->GetFormat()) == bits &&
           image->GetStride() >= (image->GetWidth() * bits + 7) / 8;
}

// A rectangle of width 0 or less means the whole source. Sub-byte texels only start and
// end on whole bytes.
bool ResolveArea(const Image* source, const Image* target, IRect rect, IVector2 destination, int sourceBits,
                 int targetBits, CopyArea& area) {
    // The substituted whole-source rectangle still goes through every check below.
    if (rect.width <= 0) {
        rect = IRect(0, 0, source->GetWidth(), source->GetHeight());
    }
    // Sizes are compared with the space left after the offset, so no offset-plus-size sum can
    // overflow. A source 8 wide with x 6 and width 4 fails, since 4 > 8 - 6.
    const bool insideSource = rect.x >= 0 && rect.y >= 0 && rect.height > 0 &&
                              rect.width <= source->GetWidth() - rect.x &&
                              rect.height <= source->GetHeight() - rect.y;
    const bool insideTarget = destination.x >= 0 && destination.y >= 0 &&
                              rect.width <= target->GetWidth() - destination.x &&
                              rect.height <= target->GetHeight() - destination.y;
    // With 4-bit texels, x = 3 starts at bit 12, in the middle of a byte, so the rectangle is
    // refused; x = 2 with width 6 passes. Texels of 8 bits or wider always pass.
    const bool wholeBytes = (rect.x * sourceBits) % 8 == 0 && (rect.width * sourceBits) % 8 == 0 &&
                            (destination.x * targetBits) % 8 == 0;
    if (!insideSource || !insideTarget || !wholeBytes) {
        Error("TextureUtil: rectangle (%d, %d, %d x %d) to (%d, %d) does not fit a %d x %d source and a %d x %d "
              "target\n",
              rect.x, rect.y, rect.width, rect.height, destination.x, destination.y, source->GetWidth(),
              source->GetHeight(), target->GetWidth(), target->GetHeight());
        return false;
    }
    area = {rect, destination};
    return true;
}

const u8* SourceRow(const Image* source, const CopyArea& area, int bits, int row) {
    // The row index is widened to size_t before it is multiplied by the stride. For 16-bit texels,
    // stride 64, a rectangle at (3, 2) and row 1, the address is 3 x 64 + 3 x 16 / 8 = 198 bytes
    // in.
    return source->GetPixels() + static_cast<size_t>(area.rect.y + row) * source->GetStride() +
           area.rect.x * bits / 8;
}

u8* TargetRow(Image* target, const CopyArea& area, int bits, int row) {
    return target->GetPixels() + static_cast<size_t>(area.destination.y + row) * target->GetStride() +
           area.destination.x * bits / 8;
}

// Checks a widening's images and area: `sourceBits` texels into four-byte ones.
bool ResolveWidening(const char* name, const Image* source, const Image* target, IRect rect, IVector2 destination,
                     int sourceBits, CopyArea& area) {
    // Source rows must hold sourceBits texels and target rows four-byte ones. The area check then
    // measures the destination in 32-bit texels.
    if (!HasPixels(source) || !HasPixels(target) || !HasRows(source, sourceBits) ||
        !HasRows(target, DIRECT_BYTES * 8)) {
        Error("TextureUtil: %s needs a %d-bit source and a 32-bit target with pixels\n", name, sourceBits);
        return false;
    }
    return ResolveArea(source, target, rect, destination, sourceBits, DIRECT_BYTES * 8, area);
}

// Runs `widen(sourceTexel, targetTexel)` over every texel of the area.
template <class Widen>
void WidenArea(const Image* source, Image* target, const CopyArea& area, int sourceBits, Widen widen) {
    // Callers pass 8 or 16, so each texel is a whole number of bytes. The source advances by that
    // many bytes per texel and the target by four.
    const int sourceBytes = sourceBits / 8;
    for (int row = 0; row < area.rect.height; ++row) {
        const u8* from = SourceRow(source, area, sourceBits, row);
        u8* to = TargetRow(target, area, DIRECT_BYTES * 8, row);
        for (int x = 0; x < area.rect.width; ++x, from += sourceBytes, to += DIRECT_BYTES) {
            widen(from, to);
        }
    }
}

// Assembles the 16-bit texel low byte first, so the value is the same on any host byte order.
u32 ReadLowFirst16(const u8* texel) {
    return u32(texel[0]) | u32(texel[1]) << 8;
}

// Checks a tiling's images; false (target untouched) when it cannot or need not run.
bool CanPack(const char* name, const Image* source, const Image* target, const TileShape& tile) {
    // The two pixel buffers must differ, because tiles are written while source rows are still
    // being read. The stride must be a whole number of texels, because PackTiles measures it in
    // texels.
    if (!HasPixels(source) || !HasPixels(target) || source->GetPixels() == target->GetPixels() ||
        !HasRows(source, tile.bits) || Image::GetDepth(target->GetFormat()) != tile.bits ||
        source->GetStride() % (tile.bits / 8) != 0) {
        Error("TextureUtil: %s needs a linear %d-bit source and a separate target\n", name, tile.bits);
        return false;
    }
    // Tiling keeps every texel, so the target must have exactly the source's size.
    if (target->GetWidth() != source->GetWidth() || target->GetHeight() != source->GetHeight()) {
        Error("TextureUtil: %s target of %d x %d for a source of %d x %d\n", name, target->GetWidth(),
              target->GetHeight(), source->GetWidth(), source->GetHeight());
        return false;
    }
    if (source->IsPacked()) {
        Warning("TextureUtil: %s source is tiled already\n", name);
        return false;
    }
    // Images smaller than one tile are refused silently and left untouched.
    if (source->GetWidth() < tile.width || source->GetHeight() < tile.height) {
        return false;
    }
    // Whole tiles only: the target's block holds exactly width x height texels, so a
    // padded last tile would run past it.
    if (source->GetWidth() % tile.width != 0 || source->GetHeight() % tile.height != 0) {
        Warning("TextureUtil: %s of %d x %d is not made of whole %d x %d tiles\n", name, source->GetWidth(),
                source->GetHeight(), tile.width, tile.height);
        return false;
    }
    return true;
}

template <class PackTile>
void PackTiles(const Image* source, Image* target, const TileShape& tile, PackTile packTile) {
    const int texelBytes = tile.bits / 8;
    // The packers step between source rows by this many texels and each multiplies back by its own
    // texel size. The target's stride is never read: tiles fill it as one contiguous run, so a 16
    // x 8 I8 source gives 2 x 2 tiles of 32 bytes, 128 bytes in all.
    const int rowStep = source->GetStride() / texelBytes;
    const int tileBytes = tile.width * tile.height * texelBytes;
    u8* to = target->GetPixels();
    for (int ty = 0; ty < source->GetHeight(); ty += tile.height) {
        for (int tx = 0; tx < source->GetWidth(); tx += tile.width, to += tileBytes) {
            packTile(source->GetPixels() + static_cast<size_t>(ty) * source->GetStride() + tx * texelBytes, to,
                     rowStep);
        }
    }
    // The flag is set only after every tile is written. CanPack refuses a packed source, so a
    // packed image cannot be tiled a second time.
    target->SetPacked(true);
}

}  // namespace

bool TextureUtil::CopyImage(const Image* source, Image* target, IRect sourceRect, IVector2 destination) {
    if (!HasPixels(source) || !HasPixels(target)) {
        Error("TextureUtil: CopyImage needs two images with pixels\n");
        return false;
    }
    const int bits = Image::GetDepth(source->GetFormat());
    if (bits == 0 || Image::GetDepth(target->GetFormat()) != bits || !HasRows(source, bits) ||
        !HasRows(target, bits)) {
        Error("TextureUtil: CopyImage between formats %d and %d\n", int(source->GetFormat()),
              int(target->GetFormat()));
        return false;
    }
    CopyArea area;
    if (!ResolveArea(source, target, sourceRect, destination, bits, bits, area)) {
        return false;
    }
    const int rowBytes = area.rect.width * bits / 8;
    const bool whole = area.rect.x == 0 && area.rect.y == 0 && area.rect.width == source->GetWidth() &&
                       area.rect.height == source->GetHeight();
    // A whole source with no row padding on either side, going into a target of exactly its size,
    // is one contiguous block. A 16 x 4 image of 32-bit texels copies as 256 bytes at once; any
    // other case copies rowBytes per row.
    if (whole && source->GetStride() == rowBytes && target->GetStride() == rowBytes &&
        target->GetWidth() == area.rect.width && target->GetHeight() == area.rect.height) {
        std::memcpy(target->GetPixels(), source->GetPixels(), static_cast<size_t>(rowBytes) * area.rect.height);
    } else {
        for (int row = 0; row < area.rect.height; ++row) {
            std::memcpy(TargetRow(target, area, bits, row), SourceRow(source, area, bits, row), rowBytes);
        }
    }
    // The target takes the source's tiled flag, since the copied bytes keep the source's order.
    target->SetPacked(source->IsPacked());
    return true;
}

bool TextureUtil::ConvertI8ToDirect(const Image* source, Image* target, IRect sourceRect, IVector2 destination) {
    CopyArea area;
    if (!ResolveWidening("ConvertI8ToDirect", source, target, sourceRect, destination, 8, area)) {
        return false;
    }
    const u8* palette = source->GetPalette();
    const u32 paletteBytes = source->GetPaletteBytes();
    // Any index may pick any of the 256 entries: a smaller table (or one of unknown size)
    // would be read past its end.
    if (palette == nullptr || paletteBytes < PALETTE_ENTRIES * DIRECT_BYTES) {
        Error("TextureUtil: ConvertI8ToDirect needs a palette of %u four-byte entries\n", PALETTE_ENTRIES);
        return false;
    }
    // Each index picks the four bytes at index x 4 unchanged: index 5 copies palette bytes 20 to
    // 23.
    WidenArea(source, target, area, 8, [palette](const u8* from, u8* to) {
        std::memcpy(to, palette + size_t(*from) * DIRECT_BYTES, DIRECT_BYTES);
    });
    return true;
}

bool TextureUtil::ConvertRGB5ToDirect(const Image* source, Image* target, IRect sourceRect, IVector2 destination) {
    CopyArea area;
    if (!ResolveWidening("ConvertRGB5ToDirect", source, target, sourceRect, destination, 16, area)) {
        return false;
    }
    // X1R5G5B5 into the device's A, R, G, B.
    WidenArea(source, target, area, 16, [](const u8* from, u8* to) {
        // Bits 10–14, 5–9 and 0–4 land in the top five bits of bytes 1, 2 and 3, with the low
        // three bits zero. Bit 15 is not read, so 0x7FFF gives FF, F8, F8, F8.
        const u32 v = ReadLowFirst16(from);
        to[0] = 0xFF;
        to[1] = static_cast<u8>((v >> 7) & 0xF8);
        to[2] = static_cast<u8>((v >> 2) & 0xF8);
        to[3] = static_cast<u8>((v << 3) & 0xF8);
    });
    return true;
}

bool TextureUtil::ConvertRGB5A3ToDirect(const Image* source, Image* target, IRect sourceRect,
                                        IVector2 destination) {
    CopyArea area;
    if (!ResolveWidening("ConvertRGB5A3ToDirect", source, target, sourceRect, destination, 16, area)) {
        return false;
    }
    WidenArea(source, target, area, 16, [](const u8* from, u8* to) {
        const u32 v = ReadLowFirst16(from);
        // Bits 4–7, 8–11 and 12–15 become the top nibbles of bytes 0, 1 and 2, and bits 0–2 the
        // top three bits of byte 3. Bit 3 is not read, so 0xFFFF gives F0, F0, F0, E0.
        to[0] = static_cast<u8>(v & 0xF0);
        to[1] = static_cast<u8>((v >> 4) & 0xF0);
        to[2] = static_cast<u8>((v >> 8) & 0xF0);
        to[3] = static_cast<u8>((v << 5) & 0xE0);
    });
    return true;
}

bool TextureUtil::PackI8(const Image* source, Image* target) {
    if (!CanPack("PackI8", source, target, I8_TILE)) {
        return false;
    }
    PackTiles(source, target, I8_TILE, &TextureUtil::PackTileI8);
    return true;
}

bool TextureUtil::PackR5G6B5(const Image* source, Image* target) {
    if (!CanPack("PackR5G6B5", source, target, R5G6B5_TILE)) {
        return false;
    }
    PackTiles(source, target, R5G6B5_TILE, &TextureUtil::PackTileR5G6B5);
    return true;
}

bool TextureUtil::PackRGB8(const Image* source, Image* target) {
    if (!CanPack("PackRGB8", source, target, RGB8_TILE)) {
        return false;
    }
    PackTiles(source, target, RGB8_TILE, &TextureUtil::PackTileRGB8);
    return true;
}

void TextureUtil::PackTileI8(const u8* source, u8* target, int sourceWidth) {
    // Four rows of eight index bytes, with source rows sourceWidth bytes apart; the tile's 32
    // bytes are laid out row after row.
    for (int y = 0; y < I8_TILE.height; ++y, source += sourceWidth, target += I8_TILE.width) {
        std::memcpy(target, source, I8_TILE.width);
    }
}

void TextureUtil::PackTileR5G6B5(const u8* source, u8* target, int sourceWidth) {
    constexpr int ROW_BYTES = R5G6B5_TILE.width * 2;
    // sourceWidth counts texels, so the source moves by twice that many bytes per row. Each tile
    // row is 8 bytes.
    for (int y = 0; y < R5G6B5_TILE.height; ++y, source += sourceWidth * 2, target += ROW_BYTES) {
        std::memcpy(target, source, ROW_BYTES);
    }
}

// The first 32 bytes take the A, R halves of the texels, the next 32 the G, B halves.
void TextureUtil::PackTileRGB8(const u8* source, u8* target, int sourceWidth) {
    constexpr int HALF = 32;
    for (int y = 0; y < RGB8_TILE.height; ++y, source += sourceWidth * DIRECT_BYTES) {
        // The target advances two bytes per texel. Texel (1, 2), number 9 in the tile, puts its
        // first two bytes at 18 and 19 and its last two at 50 and 51.
        for (int x = 0; x < RGB8_TILE.width; ++x, target += 2) {
            const u8* texel = source + x * DIRECT_BYTES;
            target[0] = texel[0];
            target[1] = texel[1];
            target[HALF] = texel[2];
            target[HALF + 1] = texel[3];
        }
    }
}
