/*
 * Turns a checked RGBA8 image into the tiled texel bytes of one format. Encode validates the
 * format, sides and size, and for the colour-index formats builds the palette over the whole
 * image. It then walks the tiles left to right and top to bottom, handing each to the tile encoder
 * chosen for the format. Every tile encoder reads through Image, which clamps coordinates to the
 * last column and row, and writes exactly the byte count the tile shape gives. The palette must be
 * complete before any tile is written, because the indexed encoders only look indices up.
 */
#include "Tools/Texture/TexelEncoder.h"

#include "Console/os/ByteOrder.h"
#include "Tools/Texture/CmprBlockEncoder.h"
#include "Tools/Texture/PaletteBuilder.h"
#include "Tools/Texture/TexelPacking.h"

#include <algorithm>
#include <optional>

namespace {

constexpr std::uint32_t MAX_SIDE = 0xFFFF;

// The source image, read with its last column and row repeated beyond its edges.
class Image {
public:
    Image(std::span<const std::uint8_t> rgba, std::uint32_t width, std::uint32_t height)
        : rgba(rgba), width(width), height(height) {}

    // Reads past the edge return the edge texel: x = 12 in a 10-wide image reads column 9. Width
    // and height must be nonzero, which CheckImage ensures before an Image is built.
    const std::uint8_t* At(std::uint32_t x, std::uint32_t y) const {
        x = std::min(x, width - 1);
        y = std::min(y, height - 1);
        // The offset can reach about four times 65535 squared, so it is computed in size_t rather
        // than in 32-bit arithmetic.
        return &rgba[(std::size_t{y} * width + x) * 4];
    }

    std::uint32_t Width() const { return width; }
    std::uint32_t Height() const { return height; }

private:
    std::span<const std::uint8_t> rgba;
    std::uint32_t width;
    std::uint32_t height;
};

// Each tile encoder writes the tile whose top-left texel is (left, top) at dst.
using TileEncoder = void (*)(const Image&, const PaletteBuilder*, std::uint32_t left,
                             std::uint32_t top, std::uint8_t* dst);

// Intensity on a 0 to 15 scale: an intensity of 200 gives (200 x 15 + 127) / 255 = 12.
std::uint8_t Intensity4(const std::uint8_t* texel) {
    return static_cast<std::uint8_t>(TexelPacking::Narrow(TexelPacking::Intensity(texel), 15));
}

void EncodeI4Tile(const Image& image, const PaletteBuilder*, std::uint32_t left, std::uint32_t top,
                  std::uint8_t* dst) {
    // Eight rows of four bytes make the 32-byte tile; each byte holds two texels, with the left
    // one in the high nibble.
    for (std::uint32_t y = top; y < top + 8; ++y) {
        for (std::uint32_t x = left; x < left + 8; x += 2) {
            *dst++ = static_cast<std::uint8_t>((Intensity4(image.At(x, y)) << 4) |
                                               Intensity4(image.At(x + 1, y)));
        }
    }
}

void EncodeI8Tile(const Image& image, const PaletteBuilder*, std::uint32_t left, std::uint32_t top,
                  std::uint8_t* dst) {
    // Four rows of eight one-byte intensities fill the 32 bytes, and alpha is not stored.
    for (std::uint32_t y = top; y < top + 4; ++y) {
        for (std::uint32_t x = left; x < left + 8; ++x) {
            *dst++ = TexelPacking::Intensity(image.At(x, y));
        }
    }
}

void EncodeIA4Tile(const Image& image, const PaletteBuilder*, std::uint32_t left, std::uint32_t top,
                   std::uint8_t* dst) {
    // Each byte carries alpha narrowed to 4 bits in the high nibble and intensity in the low
    // nibble, so 32 texels make 32 bytes.
    for (std::uint32_t y = top; y < top + 4; ++y) {
        for (std::uint32_t x = left; x < left + 8; ++x) {
            const std::uint8_t* texel = image.At(x, y);
            *dst++ = static_cast<std::uint8_t>((TexelPacking::Narrow(texel[3], 15) << 4) |
                                               Intensity4(texel));
        }
    }
}

// The 4 x 4 formats of 16-bit texels.
template <std::uint16_t (*Pack)(const std::uint8_t*)>
void Encode16BitTile(const Image& image, const PaletteBuilder*, std::uint32_t left,
                     std::uint32_t top, std::uint8_t* dst) {
    // Sixteen big-endian 16-bit texels make 32 bytes, and Pack chooses the channel layout.
    for (std::uint32_t y = top; y < top + 4; ++y) {
        for (std::uint32_t x = left; x < left + 4; ++x, dst += 2) {
            WriteBig16(dst, Pack(image.At(x, y)));
        }
    }
}

// The A,R pairs of the 16 texels, then their G,B pairs.
void EncodeRGBA8Tile(const Image& image, const PaletteBuilder*, std::uint32_t left,
                     std::uint32_t top, std::uint8_t* dst) {
    // The first 32 bytes hold alpha and red for each texel in row order, and the next 32 hold
    // green and blue, so a tile is 64 bytes.
    std::uint8_t* ar = dst;
    std::uint8_t* gb = dst + 32;
    for (std::uint32_t y = top; y < top + 4; ++y) {
        for (std::uint32_t x = left; x < left + 4; ++x, ar += 2, gb += 2) {
            const std::uint8_t* texel = image.At(x, y);
            ar[0] = texel[3];
            ar[1] = texel[0];
            gb[0] = texel[1];
            gb[1] = texel[2];
        }
    }
}

// Four blocks: top-left, top-right, bottom-left, bottom-right.
void EncodeCmprTile(const Image& image, const PaletteBuilder*, std::uint32_t left,
                    std::uint32_t top, std::uint8_t* dst) {
    for (std::uint32_t block = 0; block < 4; ++block, dst += 8) {
        // Block 1 starts four texels to the right, block 2 four texels down and block 3 both; each
        // block takes 8 of the tile's 32 bytes.
        const std::uint32_t blockLeft = left + (block % 2) * 4;
        const std::uint32_t blockTop = top + (block / 2) * 4;
        CmprBlockEncoder::Texels texels;
        for (std::uint32_t i = 0; i < 16; ++i) {
            // Texel i of a block sits at column i % 4 and row i / 4, so the array runs row by row;
            // padding positions clamp to edge copies.
            const std::uint8_t* texel = image.At(blockLeft + i % 4, blockTop + i / 4);
            std::copy(texel, texel + 4, texels[i].begin());
        }
        CmprBlockEncoder::Encode(texels, dst);
    }
}

void EncodeC4Tile(const Image& image, const PaletteBuilder* palette, std::uint32_t left,
                  std::uint32_t top, std::uint8_t* dst) {
    // Indices fit a nibble because the C4 palette holds at most 16 entries; the left texel takes
    // the high nibble.
    for (std::uint32_t y = top; y < top + 8; ++y) {
        for (std::uint32_t x = left; x < left + 8; x += 2) {
            *dst++ = static_cast<std::uint8_t>((palette->IndexOf(image.At(x, y)) << 4) |
                                               palette->IndexOf(image.At(x + 1, y)));
        }
    }
}

void EncodeC8Tile(const Image& image, const PaletteBuilder* palette, std::uint32_t left,
                  std::uint32_t top, std::uint8_t* dst) {
    for (std::uint32_t y = top; y < top + 4; ++y) {
        for (std::uint32_t x = left; x < left + 8; ++x) {
            *dst++ = static_cast<std::uint8_t>(palette->IndexOf(image.At(x, y)));
        }
    }
}

// The top two bits of each entry are left 0.
void EncodeC14X2Tile(const Image& image, const PaletteBuilder* palette, std::uint32_t left,
                     std::uint32_t top, std::uint8_t* dst) {
    for (std::uint32_t y = top; y < top + 4; ++y) {
        for (std::uint32_t x = left; x < left + 4; ++x, dst += 2) {
            // Indices reach at most 16383, so they stay within the low 14 bits of the big-endian
            // word.
            WriteBig16(dst, palette->IndexOf(image.At(x, y)));
        }
    }
}

// Covers the same formats FindTileShape accepts, so Encode never receives the nullptr fallback.
TileEncoder TileEncoderFor(TexelFormat format) {
    switch (format) {
        case TexelFormat::I4:
            return EncodeI4Tile;
        case TexelFormat::I8:
            return EncodeI8Tile;
        case TexelFormat::IA4:
            return EncodeIA4Tile;
        case TexelFormat::IA8:
            return Encode16BitTile<TexelPacking::IA8>;
        case TexelFormat::RGB565:
            return Encode16BitTile<TexelPacking::RGB565>;
        case TexelFormat::RGB5A3:
            return Encode16BitTile<TexelPacking::RGB5A3>;
        case TexelFormat::RGBA8:
            return EncodeRGBA8Tile;
        case TexelFormat::C4:
            return EncodeC4Tile;
        case TexelFormat::C8:
            return EncodeC8Tile;
        case TexelFormat::C14X2:
            return EncodeC14X2Tile;
        case TexelFormat::CMPR:
            return EncodeCmprTile;
    }
    return nullptr;
}

// How many palette entries the indices of a colour-index format reach; 0 for the others.
std::uint32_t PaletteCapacity(TexelFormat format) {
    switch (format) {
        case TexelFormat::C4:
            return 16;
        case TexelFormat::C8:
            return 256;
        case TexelFormat::C14X2:
            return 1u << 14;
        default:
            return 0;
    }
}

bool CheckImage(std::span<const std::uint8_t> rgba, std::uint32_t width, std::uint32_t height,
                std::string& error) {
    // A zero side would make Image clamp to width - 1, which wraps to the largest uint32; the
    // bound of 65535 keeps rows x tile height and the loop counters well within 32 bits.
    if (width == 0 || height == 0 || width > MAX_SIDE || height > MAX_SIDE) {
        error = "the image must be 1 to 65535 texels a side";
        return false;
    }
    if (rgba.size() != std::size_t{width} * height * 4) {
        error = "the image must hold width x height x 4 bytes";
        return false;
    }
    return true;
}

bool BuildPalette(const Image& image, PaletteBuilder& palette, std::string& error) {
    // Only real texels are added, in row order, so the first colour seen gets index 0; the padding
    // repeats edge texels and so adds nothing.
    for (std::uint32_t y = 0; y < image.Height(); ++y) {
        for (std::uint32_t x = 0; x < image.Width(); ++x) {
            if (!palette.Add(image.At(x, y), error)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

bool TexelEncoder::Encode(std::span<const std::uint8_t> rgba, std::uint32_t width,
                          std::uint32_t height, TexelFormat format, TlutFormat paletteFormat,
                          EncodedTexture& encoded, std::string& error) {
    TexelTileShape tile;
    // The shape check comes first, so an unknown number never reaches PaletteCapacity or
    // TileEncoderFor.
    if (!FindTileShape(format, tile)) {
        error = "unknown texel format " + std::to_string(static_cast<std::uint32_t>(format));
        return false;
    }
    if (!CheckImage(rgba, width, height, error)) {
        return false;
    }
    const Image image(rgba, width, height);
    const std::uint32_t capacity = PaletteCapacity(format);
    std::optional<PaletteBuilder> palette;
    if (capacity > 0) {
        // The palette format is checked only for the colour-index formats; the direct formats
        // accept any value.
        if (paletteFormat != TlutFormat::IA8 && paletteFormat != TlutFormat::RGB565 &&
            paletteFormat != TlutFormat::RGB5A3) {
            error = "unknown palette format " +
                    std::to_string(static_cast<std::uint32_t>(paletteFormat));
            return false;
        }
        palette.emplace(paletteFormat, capacity);
        if (!BuildPalette(image, *palette, error)) {
            return false;
        }
    }
    // Rounding up pads partial tiles: a 10 x 5 image in I4 (8 x 8 tiles) gives 2 columns and 1
    // row, so 64 bytes.
    const std::uint32_t columns = (width + tile.width - 1) / tile.width;
    const std::uint32_t rows = (height + tile.height - 1) / tile.height;
    std::vector<std::uint8_t> texels(std::size_t{columns} * rows * tile.bytes);
    const TileEncoder encodeTile = TileEncoderFor(format);
    std::uint8_t* dst = texels.data();
    // top and left cover the padded extent, so the last tiles read clamped texels beyond the
    // image.
    for (std::uint32_t top = 0; top < rows * tile.height; top += tile.height) {
        for (std::uint32_t left = 0; left < columns * tile.width; left += tile.width) {
            // The direct formats get a null palette, which their encoders never read.
            encodeTile(image, palette ? &*palette : nullptr, left, top, dst);
            dst += tile.bytes;
        }
    }
    // encoded is written only here, after every check has passed, so a failure leaves it
    // unchanged.
    encoded.texels = std::move(texels);
    encoded.palette = palette ? palette->Bytes() : std::vector<std::uint8_t>{};
    encoded.paletteCount = palette ? palette->Count() : 0;
    return true;
}
