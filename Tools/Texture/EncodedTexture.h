#pragma once
#include <cstdint>
#include <vector>

// A texture laid out in one of the console's texel formats: the tiles of level 0, and for
// the colour-index formats the palette they index.
struct EncodedTexture {
    std::vector<std::uint8_t> texels;
    // paletteCount big-endian 16-bit entries; empty for the direct formats.
    std::vector<std::uint8_t> palette;
    std::uint32_t paletteCount = 0;
};
