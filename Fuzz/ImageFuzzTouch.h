#pragma once
#include "Library/Graphics/Image.h"

#include <cstdint>

// Reads every byte an image says it has (texels, and the palette table with its
// identification words), so that a block that lies past what the reader checked shows up
// as an out-of-bounds read.
inline std::uint32_t TouchImage(const Image& image) {
    std::uint32_t sum = 0;
    const std::uint32_t pixelBytes = image.pixels != nullptr ? image.GetPixelBytes() : 0;
    for (std::uint32_t i = 0; i < pixelBytes; ++i) {
        sum += image.pixels[i];
    }
    const std::uint32_t paletteBytes =
        image.palette != nullptr ? image.GetPaletteBytes() + Image::PALETTE_ID_BYTES : 0;
    for (std::uint32_t i = 0; i < paletteBytes; ++i) {
        sum += image.palette[i];
    }
    return sum;
}
