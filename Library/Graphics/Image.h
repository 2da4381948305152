#pragma once
#include "Console/os/OSTypes.h"
#include "Library/Graphics/ImageFormat.h"

// A picture in memory: size, stride, texel format, an optional palette and two flags. A plain
// Image owns its texel and palette blocks (array allocations); a MemoryImage only points at
// blocks that belong to someone else.
//
// A palette of an image with b bits per texel holds 2^b entries.
class Image {
public:
    Image() = default;
    virtual ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // Stores the eight values; frees nothing. A palette must be followed by its four
    // identification words (see PALETTE_ID_BYTES).
    virtual void Set(int width, int height, int stride, ImageFormat format, u8* pixels,
                     bool useAlpha, PaletteFormat paletteFormat, u8* palette);
    // Frees the texel and palette blocks when set and clears them.
    virtual void Destroy();

    // Replaces the blocks with new ones for the size and format (left uninitialised):
    // formats R5G5B5 to L4 get a texel block, I4 and I8 also a palette (R5G6B5 when none is
    // asked for); the other formats get no blocks. The packed flag is kept.
    void Create(int width, int height, ImageFormat format, bool useAlpha,
                PaletteFormat paletteFormat);
    // A new texel block for the size, the first rows copied and the rest zero; the stride
    // stays. Only the height may change: another width is refused (the image is unchanged).
    void Resize(int width, int height);
    // A new plain image: deep copies the blocks, shallow shares them (then only one of the
    // two may be destroyed with them).
    Image* Clone(bool deep) const;

    // Bits per texel; 0 for formats without a fixed size.
    static int GetDepth(ImageFormat format);
    // Bits per palette entry; 0 for formats that are no palette format.
    static int GetPaletteDepth(PaletteFormat format);
    int GetPaletteDepth() const { return GetPaletteDepth(paletteFormat); }
    static bool IsPalettized(ImageFormat format);

    // Bytes of the texel block: width x height x bits / 8, or more when the rows lie further
    // apart (stride x height) or, for a packed image, the tiled size (sides padded to whole
    // tiles, as the device reads them).
    u32 GetPixelBytes() const;
    static u32 GetPixelBytes(int width, int height, ImageFormat format, bool packed, int stride);
    // Bytes of the palette table: 2^bits entries of the palette format; 0 for an image
    // with no palette and no palettised format.
    u32 GetPaletteBytes() const;
    static u32 GetPaletteBytes(ImageFormat format, PaletteFormat paletteFormat);

    // Every palette travels with four identification words right after its table (in a
    // TIMG file, and in the blocks an Image allocates), by which the palette manager shares
    // device palette slots.
    static constexpr u32 PALETTE_ID_BYTES = 16;
    // The palette manager loads whole tables of 256 16-bit entries and reads the words after
    // them, whatever the image's own table holds.
    static constexpr u32 DEVICE_TABLE_BYTES = 512;
    // A zeroed palette block with room for the table and its identification words, and at
    // least for a whole device table and its words.
    static u8* NewPaletteBlock(u32 tableBytes);
    // Writes identification words derived from the table's bytes, so that images with
    // equal palettes share a slot and different ones do not: after the table, and after
    // the device table when the image's own table is shorter.
    void StampPaletteId();

    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    int GetStride() const { return stride; }
    ImageFormat GetFormat() const { return format; }
    PaletteFormat GetPaletteFormat() const { return paletteFormat; }
    u8* GetPixels() const { return pixels; }
    u8* GetPalette() const { return palette; }
    bool GetUseAlpha() const { return useAlpha; }
    bool IsPacked() const { return isPacked; }
    void SetPacked(bool packed) { isPacked = packed; }

    int width = 0;
    int height = 0;
    int stride = 0;
    ImageFormat format = FORMAT_NONE;
    PaletteFormat paletteFormat = PALETTEFORMAT_NONE;
    bool useAlpha = false;
    bool isPacked = false;  // texels already in the device's tiled layout, not in rows
    u8* pixels = nullptr;
    u8* palette = nullptr;

private:
    // Four words identifying a table of `tableBytes` in `tableFormat`, written at `out`.
    static void WriteIdWords(const u8* table, u32 tableBytes, PaletteFormat tableFormat, u8* out);
};
