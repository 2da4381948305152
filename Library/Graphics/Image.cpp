/*
 * Builds, sizes, copies and frees in-memory images whose texel and palette blocks are array
 * allocations, and stamps palettes with identification words. Create and Resize allocate texel
 * blocks; GetPixelBytes sizes them from GetDepth, the stride and, for packed images, the device
 * tile found by FindTile. Palette blocks come from NewPaletteBlock, which leaves room for a whole
 * device table and its words. StampPaletteId and Clone can therefore write identification words
 * both after the image's own table and after the device table. The destructor calls Destroy, so
 * blocks handed in through Set are freed with the image.
 */
#include "Library/Graphics/Image.h"

#include "Console/gx/GXEnum.h"
#include "Console/gx/TexelTile.h"
#include "Console/os/ByteOrder.h"

#include <algorithm>
#include <cstring>

namespace {

// The device's tile for the formats it reads tiled; the others have no tiled layout.
bool FindTile(ImageFormat format, TexelTile& tile) {
    switch (format) {
        case FORMAT_I4:
            return TexelTile::Find(GX_TF_C4, tile);
        case FORMAT_L4:
            return TexelTile::Find(GX_TF_I4, tile);
        case FORMAT_I8:
            return TexelTile::Find(GX_TF_C8, tile);
        case FORMAT_L8:
            return TexelTile::Find(GX_TF_I8, tile);
        case FORMAT_LA8:
            return TexelTile::Find(GX_TF_IA8, tile);
        case FORMAT_R5G5B5:
        case FORMAT_R5G6B5:
            return TexelTile::Find(GX_TF_RGB565, tile);
        case FORMAT_RGB5A3:
            return TexelTile::Find(GX_TF_RGB5A3, tile);
        case FORMAT_A8R8G8B8:
            return TexelTile::Find(GX_TF_RGBA8, tile);
        case FORMAT_DXT1:
            return TexelTile::Find(GX_TF_CMPR, tile);
        // Formats with no tile here, such as DXT3, DXT5 and FLOAT_R32G32, make GetPixelBytes fall
        // back on the linear size even for a packed image.
        default:
            return false;
    }
}

}  // namespace

Image::~Image() {
    Destroy();
}

void Image::Set(int newWidth, int newHeight, int newStride, ImageFormat newFormat, u8* newPixels,
                bool newUseAlpha, PaletteFormat newPaletteFormat, u8* newPalette) {
    width = newWidth;
    height = newHeight;
    stride = newStride;
    format = newFormat;
    pixels = newPixels;
    useAlpha = newUseAlpha;
    paletteFormat = newPaletteFormat;
    palette = newPalette;
}

void Image::Destroy() {
    delete[] pixels;
    pixels = nullptr;
    delete[] palette;
    palette = nullptr;
}

void Image::Create(int newWidth, int newHeight, ImageFormat newFormat, bool newUseAlpha,
                   PaletteFormat newPaletteFormat) {
    // Freeing first releases blocks from an earlier Create or Set; formats outside both branches
    // below end with null blocks.
    Destroy();
    width = std::max(newWidth, 0);
    height = std::max(newHeight, 0);
    format = newFormat;
    useAlpha = newUseAlpha;
    paletteFormat = newPaletteFormat;
    // Example: width 10 in R5G6B5 gives a stride of 10 x 16 / 8 = 20 bytes.
    stride = width * GetDepth(format) / 8;
    // This range test relies on the declaration order of the ImageFormat values.
    if (format >= FORMAT_R5G5B5 && format <= FORMAT_L4) {
        pixels = new u8[GetPixelBytes()];
    } else if (IsPalettized(format)) {
        if (paletteFormat == PALETTEFORMAT_NONE) {
            paletteFormat = PALETTEFORMAT_R5G6B5;
        }
        pixels = new u8[GetPixelBytes()];
        // The palette format default is set before sizing. Example: I8 with R5G6B5 gives a 256 x
        // 16 / 8 = 512-byte table and a 528-byte block; I4 gives a 32-byte table and still a
        // 528-byte block.
        palette = NewPaletteBlock(GetPaletteBytes());
    }
}

void Image::Resize(int newWidth, int newHeight) {
    if (newWidth != width || newHeight < 0) {
        return;
    }
    const u32 rowBytes = static_cast<u32>(width * GetDepth(format) / 8);
    const u32 bytes = rowBytes * static_cast<u32>(newHeight);
    u8* resized = new u8[bytes];
    std::memset(resized, 0, bytes);
    // Example: growing the height from 4 to 6 copies 4 rows and leaves 2 zero rows; shrinking from
    // 6 to 4 copies 4 rows.
    const int rows = std::min(height, newHeight);
    // Taking the smaller of row width and stride keeps each copy within both the old row and the
    // new one; a negative stride copies nothing.
    const u32 copied = std::min(rowBytes, static_cast<u32>(std::max(stride, 0)));
    for (int row = 0; pixels != nullptr && row < rows; ++row) {
        std::memcpy(resized + row * rowBytes, pixels + row * stride, copied);
    }
    delete[] pixels;
    pixels = resized;
    height = newHeight;
}

Image* Image::Clone(bool deep) const {
    Image* copy = new Image();
    copy->Set(width, height, stride, format, pixels, useAlpha, paletteFormat, palette);
    // Set does not carry the packed flag, yet GetPixelBytes depends on it, so it is copied before
    // the blocks are sized.
    copy->isPacked = isPacked;
    if (!deep) {
        return copy;
    }
    // Without this reset, a null source block would leave the copy sharing the source's pointer.
    copy->pixels = nullptr;
    copy->palette = nullptr;
    if (pixels != nullptr) {
        const u32 bytes = GetPixelBytes();
        copy->pixels = new u8[bytes];
        std::memcpy(copy->pixels, pixels, bytes);
    }
    if (palette != nullptr) {
        const u32 bytes = GetPaletteBytes();
        copy->palette = NewPaletteBlock(bytes);
        // The copy takes the table plus its identification words; the new block is at least 528
        // bytes, so this fits.
        std::memcpy(copy->palette, palette, bytes + PALETTE_ID_BYTES);
        if (bytes < DEVICE_TABLE_BYTES) {
            // The source's words for the device table may lie past what is copied.
            WriteIdWords(copy->palette, bytes, paletteFormat, copy->palette + DEVICE_TABLE_BYTES);
        }
    }
    return copy;
}

u8* Image::NewPaletteBlock(u32 tableBytes) {
    const u32 bytes = std::max(tableBytes, DEVICE_TABLE_BYTES) + PALETTE_ID_BYTES;
    u8* block = new u8[bytes];
    // Zeroing makes the device-table entries past a short table read as zero.
    std::memset(block, 0, bytes);
    return block;
}

int Image::GetDepth(ImageFormat format) {
    switch (format) {
        case FORMAT_I4:
        case FORMAT_DXT1:
        case FORMAT_L4:
            return 4;
        case FORMAT_I8:
        case FORMAT_DXT3:
        case FORMAT_DXT5:
        case FORMAT_L8:
            return 8;
        case FORMAT_R5G5B5:
        case FORMAT_R5G6B5:
        case FORMAT_RGB5A3:
        case FORMAT_LA8:
            return 16;
        case FORMAT_A8R8G8B8:
            return 32;
        case FORMAT_FLOAT_R32G32:
            return 64;
        default:
            return 0;
    }
}

int Image::GetPaletteDepth(PaletteFormat format) {
    switch (format) {
        case PALETTEFORMAT_A8R8G8B8:
            return 32;
        case PALETTEFORMAT_R5G6B5:
        case PALETTEFORMAT_IA8:
            return 16;
        default:
            return 0;
    }
}

bool Image::IsPalettized(ImageFormat format) {
    return format == FORMAT_I4 || format == FORMAT_I8;
}

u32 Image::GetPixelBytes() const {
    return GetPixelBytes(width, height, format, isPacked, stride);
}

u32 Image::GetPixelBytes(int width, int height, ImageFormat format, bool packed, int stride) {
    if (width <= 0 || height <= 0) {
        return 0;
    }
    // Products are formed in 64 bits so that large sizes cannot wrap, and the result is clamped to
    // the u32 range.
    const u64 rows = u64{static_cast<u32>(std::max(stride, 0))} * static_cast<u32>(height);
    const u64 linear = u64{static_cast<u32>(width)} * static_cast<u32>(height) *
                       static_cast<u32>(GetDepth(format)) / 8;
    if (!packed) {
        return static_cast<u32>(std::min<u64>(std::max(linear, rows), 0xFFFFFFFFu));
    }
    TexelTile tile;
    // A packed image with no tile is sized by width, height and depth only, ignoring the stride.
    if (!FindTile(format, tile)) {
        return static_cast<u32>(std::min<u64>(linear, 0xFFFFFFFFu));
    }
    const u64 tiled = tile.LevelBytes(static_cast<u32>(width), static_cast<u32>(height));
    return static_cast<u32>(std::min<u64>(std::max(linear, tiled), 0xFFFFFFFFu));
}

u32 Image::GetPaletteBytes() const {
    // An image with a palette but a non-palettised format still reaches the static overload, which
    // returns 0 for depths above 8.
    if (palette == nullptr && !IsPalettized(format)) {
        return 0;
    }
    return GetPaletteBytes(format, paletteFormat);
}

u32 Image::GetPaletteBytes(ImageFormat format, PaletteFormat paletteFormat) {
    const int depth = GetDepth(format);
    if (depth > 8) {
        return 0;
    }
    // Example: I4 with A8R8G8B8 gives 16 x 32 / 8 = 64 bytes; with no palette format the depth is
    // 0 and the result is 0.
    return (1u << depth) * static_cast<u32>(GetPaletteDepth(paletteFormat)) / 8;
}

void Image::StampPaletteId() {
    const u32 table = GetPaletteBytes();
    // A zero-size table, for example with no palette format, gets no words.
    if (palette == nullptr || table == 0) {
        return;
    }
    WriteIdWords(palette, table, paletteFormat, palette + table);
    // Example: an I4 table of 32 bytes gets its words at offset 32 and again at 512, where the
    // palette manager reads them.
    if (table < DEVICE_TABLE_BYTES) {
        WriteIdWords(palette, table, paletteFormat, palette + DEVICE_TABLE_BYTES);
    }
}

void Image::WriteIdWords(const u8* table, u32 tableBytes, PaletteFormat tableFormat, u8* out) {
    // FNV-1a over the table, and its byte sum, size and format: equal tables share a slot.
    u32 hash = 2166136261u;
    u32 sum = 0;
    for (u32 i = 0; i < tableBytes; ++i) {
        hash = (hash ^ table[i]) * 16777619u;
        sum += table[i];
    }
    // Four big-endian words fill exactly PALETTE_ID_BYTES.
    const u32 words[] = {hash, sum, tableBytes, static_cast<u32>(tableFormat)};
    for (u32 word : words) {
        WriteBig32(out, word);
        out += 4;
    }
}
