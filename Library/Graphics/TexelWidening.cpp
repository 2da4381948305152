#include "Library/Graphics/TexelWidening.h"

#include "Console/os/ByteOrder.h"
#include "Library/Debug/Debug.h"
#include "Library/Graphics/Image.h"
#include "Library/Graphics/TextureUtil.h"

#include <cstring>

namespace {

// The palette formats whose entries a widening can read.
bool IsWidenablePalette(PaletteFormat format) {
    return format == PALETTEFORMAT_A8R8G8B8 || format == PALETTEFORMAT_R5G6B5 || format == PALETTEFORMAT_IA8;
}

// Whether the index texels lie where IndexAt reads them: whole rows, or whole tiles of 32 bytes
// (8 x 4 eight-bit or 8 x 8 four-bit indices).
bool IndicesInBounds(const Image* image) {
    const bool four = image->GetFormat() == FORMAT_I4;
    if (image->GetPixels() == nullptr || image->GetWidth() <= 0 || image->GetHeight() <= 0) {
        return false;
    }
    if (!image->IsPacked()) {
        return image->GetStride() >= (four ? (image->GetWidth() + 1) / 2 : image->GetWidth());
    }
    const u64 tiles = u64((image->GetWidth() + 7) / 8) * u64((image->GetHeight() + (four ? 7 : 3)) / (four ? 8 : 4));
    return image->GetPixelBytes() >= tiles * 32;
}

// The palette index of texel (x, y): from rows of bytes or nibbles, or from the device's tiles.
// Of two four-bit indices in a byte, the left one is in the high half.
u8 IndexAt(const Image* image, int x, int y) {
    const bool four = image->GetFormat() == FORMAT_I4;
    size_t offset = 0;
    if (image->IsPacked()) {
        const int tileHeight = four ? 8 : 4;
        const size_t tile = size_t(y / tileHeight) * size_t((image->GetWidth() + 7) / 8) + size_t(x / 8);
        const size_t inTile = size_t(y % tileHeight) * 8 + size_t(x % 8);
        offset = tile * 32 + (four ? inTile / 2 : inTile);
    } else {
        offset = size_t(y) * size_t(image->GetStride()) + size_t(four ? x / 2 : x);
    }
    const u8 byte = image->GetPixels()[offset];
    return four ? (x % 2 == 0 ? u8(byte >> 4) : u8(byte & 0x0F)) : byte;
}

u8 Widen5(u32 value) { return u8((value << 3) | (value >> 2)); }
u8 Widen6(u32 value) { return u8((value << 2) | (value >> 4)); }

// Palette entry i as A, R, G, B. Sixteen-bit entries are in the console's byte order.
void ColourAt(const Image* image, u8 index, u8* argb) {
    const u8* palette = image->GetPalette();
    if (image->GetPaletteFormat() == PALETTEFORMAT_A8R8G8B8) {
        std::memcpy(argb, palette + index * 4, 4);
        return;
    }
    const u32 entry = ReadBig16(palette + index * 2);
    if (image->GetPaletteFormat() == PALETTEFORMAT_IA8) {
        // Alpha in the high byte, intensity in the low.
        argb[0] = u8(entry >> 8);
        argb[1] = argb[2] = argb[3] = u8(entry);
        return;
    }
    argb[0] = 0xFF;
    argb[1] = Widen5(entry >> 11);
    argb[2] = Widen6((entry >> 5) & 0x3F);
    argb[3] = Widen5(entry & 0x1F);
}

}  // namespace

bool TexelWidening::NeedsWidening(const Image* image) {
    if (image == nullptr || image->GetPalette() == nullptr || !Image::IsPalettized(image->GetFormat())) {
        return false;
    }
    // The device takes no four-bit indices, and its palettes hold 16-bit entries only.
    return image->GetFormat() == FORMAT_I4 ? IsWidenablePalette(image->GetPaletteFormat())
                                           : image->GetPaletteFormat() == PALETTEFORMAT_A8R8G8B8;
}

Image* TexelWidening::WidenIndexed(const Image* image) {
    if (!NeedsWidening(image)) {
        return nullptr;
    }
    Image* widened = new Image();
    widened->Create(image->GetWidth(), image->GetHeight(), FORMAT_A8R8G8B8, image->GetUseAlpha(),
                    PALETTEFORMAT_NONE);
    if (image->GetFormat() == FORMAT_I8 && !image->IsPacked()) {
        if (!TextureUtil::ConvertI8ToDirect(image, widened, IRect(), IVector2(0, 0))) {
            delete widened;
            return nullptr;
        }
        return widened;
    }
    if (!IndicesInBounds(image)) {
        Error("Indexed image of %d x %d has too few texels\n", image->GetWidth(), image->GetHeight());
        delete widened;
        return nullptr;
    }
    for (int y = 0; y < image->GetHeight(); ++y) {
        u8* row = widened->GetPixels() + size_t(y) * size_t(widened->GetStride());
        for (int x = 0; x < image->GetWidth(); ++x) {
            ColourAt(image, IndexAt(image, x, y), row + x * 4);
        }
    }
    return widened;
}

Image* TexelWidening::WidenDirect(const Image* image) {
    const ImageFormat from = image->GetFormat();
    if (image->IsPacked() || (from != FORMAT_R5G5B5 && from != FORMAT_RGB5A3)) {
        return nullptr;
    }
    // Widened in rows, so that the tiling of four-byte texels puts them where the device reads.
    Image* widened = new Image();
    widened->Create(image->GetWidth(), image->GetHeight(), FORMAT_A8R8G8B8, image->GetUseAlpha(),
                    PALETTEFORMAT_NONE);
    const bool done = from == FORMAT_R5G5B5
                          ? TextureUtil::ConvertRGB5ToDirect(image, widened, IRect(), IVector2(0, 0))
                          : TextureUtil::ConvertRGB5A3ToDirect(image, widened, IRect(), IVector2(0, 0));
    if (!done) {
        delete widened;
        return nullptr;
    }
    return widened;
}
