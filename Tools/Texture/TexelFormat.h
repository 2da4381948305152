#pragma once
#include <cstdint>

// The console's texel and palette formats, by the numbers the graphics library and the
// game's files give them. The tools keep their own copy so they need none of the game's code.
enum class TexelFormat : std::uint32_t {
    I4 = 0,
    I8 = 1,
    IA4 = 2,
    IA8 = 3,
    RGB565 = 4,
    RGB5A3 = 5,
    RGBA8 = 6,
    C4 = 8,
    C8 = 9,
    C14X2 = 10,
    CMPR = 14,
};

// Formats of the 16-bit palette entries of the colour-index formats (C4, C8, C14X2).
enum class TlutFormat : std::uint32_t {
    IA8 = 0,
    RGB565 = 1,
    RGB5A3 = 2,
};

// A texture is stored tile by tile, left to right then top to bottom, each tile row by row,
// its sides padded to whole tiles.
struct TexelTileShape {
    std::uint32_t width = 0;   // in texels
    std::uint32_t height = 0;  // in texels
    std::uint32_t bytes = 0;
};

// False for a number that names no texel format.
constexpr bool FindTileShape(TexelFormat format, TexelTileShape& shape) {
    switch (format) {
        case TexelFormat::I4:
        case TexelFormat::C4:
        case TexelFormat::CMPR:
            shape = {8, 8, 32};
            return true;
        case TexelFormat::I8:
        case TexelFormat::IA4:
        case TexelFormat::C8:
            shape = {8, 4, 32};
            return true;
        case TexelFormat::IA8:
        case TexelFormat::RGB565:
        case TexelFormat::RGB5A3:
        case TexelFormat::C14X2:
            shape = {4, 4, 32};
            return true;
        case TexelFormat::RGBA8:
            shape = {4, 4, 64};
            return true;
    }
    return false;
}
