#pragma once
#include "Console/os/OSTypes.h"

// The graphics library's boolean and enumerations, with the numbers the console gives them:
// texel and palette formats travel inside the game's files, so their values are fixed. The
// format enumerations have a fixed underlying type so that any number read from a file
// converts to them safely; the calls that take them refuse the numbers they do not name.

typedef u8 GXBool;
constexpr GXBool GX_FALSE = 0;
constexpr GXBool GX_TRUE = 1;

// Texel formats of textures. The colour-index formats (C4, C8, C14X2) read their colours
// from a palette (TLUT) loaded beside the texture.
enum GXTexFmt : u32 {
    GX_TF_I4 = 0x0,
    GX_TF_I8 = 0x1,
    GX_TF_IA4 = 0x2,
    GX_TF_IA8 = 0x3,
    GX_TF_RGB565 = 0x4,
    GX_TF_RGB5A3 = 0x5,
    GX_TF_RGBA8 = 0x6,
    GX_TF_C4 = 0x8,
    GX_TF_C8 = 0x9,
    GX_TF_C14X2 = 0xA,
    GX_TF_CMPR = 0xE,
};

// Formats of palette entries, each 16 bits.
enum GXTlutFmt : u32 {
    GX_TL_IA8 = 0x0,
    GX_TL_RGB565 = 0x1,
    GX_TL_RGB5A3 = 0x2,
};

// Depth and alpha compare functions; the number is the order the hardware tests them in.
enum GXCompare : u32 {
    GX_NEVER = 0,
    GX_LESS = 1,
    GX_EQUAL = 2,
    GX_LEQUAL = 3,
    GX_GREATER = 4,
    GX_NEQUAL = 5,
    GX_GEQUAL = 6,
    GX_ALWAYS = 7,
};

// EFB formats: the colour bits a pixel keeps and the depth format.
enum GXPixelFmt : u32 {
    GX_PF_RGB8_Z24 = 0,
    GX_PF_RGBA6_Z24 = 1,
    GX_PF_RGB565_Z16 = 2,
};
// How 16-bit depth is compressed; the stand-in's depth is always 24 bits.
enum GXZFmt16 : u32 {
    GX_ZC_LINEAR = 0,
    GX_ZC_NEAR = 1,
    GX_ZC_MID = 2,
    GX_ZC_FAR = 3,
};
enum GXGamma : u32 {
    GX_GM_1_0 = 0,
    GX_GM_1_7 = 1,
    GX_GM_2_2 = 2,
};

// The far plane of the 24-bit depth buffer, the value a copy-clear usually writes.
constexpr u32 GX_MAX_Z24 = 0x00FFFFFF;
