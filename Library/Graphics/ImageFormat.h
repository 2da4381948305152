#pragma once

// Texel formats of images and textures, shared by the whole renderer. The device takes
// four-byte FORMAT_A8R8G8B8 texels in the byte order A, R, G, B.
enum ImageFormat {
    FORMAT_I1 = 0,
    FORMAT_I2 = 1,
    FORMAT_I4 = 2,
    FORMAT_I8 = 3,
    FORMAT_R5G5B5 = 4,
    FORMAT_R5G6B5 = 5,
    FORMAT_RGB5A3 = 6,
    FORMAT_A8R8G8B8 = 7,
    FORMAT_DXT1 = 8,
    FORMAT_DXT3 = 9,
    FORMAT_DXT5 = 10,
    FORMAT_L8 = 11,
    FORMAT_LA8 = 12,
    FORMAT_L4 = 13,
    FORMAT_FLOAT_A16R16G16B16 = 14,
    FORMAT_FLOAT_A32R32G32B32 = 15,
    FORMAT_FLOAT_R16 = 16,
    FORMAT_FLOAT_R16G16 = 17,
    FORMAT_FLOAT_R32 = 18,
    FORMAT_FLOAT_R32G32 = 19,
    FORMAT_COUNT = 20,
    FORMAT_NONE = 21,
};

// Formats of palette entries.
enum PaletteFormat {
    PALETTEFORMAT_NONE = 0,
    PALETTEFORMAT_A8R8G8B8 = 1,
    PALETTEFORMAT_R5G5B5 = 2,
    PALETTEFORMAT_R5G6B5 = 3,
    PALETTEFORMAT_COUNT = 4,
    PALETTEFORMAT_IA8 = 5,
};
