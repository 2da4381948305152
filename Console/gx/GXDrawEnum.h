/*
 * Enumerations for primitives, vertex attributes and formats, matrix slots, texture coordinate
 * generation, colour channels and lights, the texture environment stages, blending, culling, fog
 * and indirect scales, plus one helper, GXIsPrimitiveCommand, that tells a display-list command
 * byte which draws from one that does not. Several enums reuse the same numbers across groups
 * (component counts, component types, blend factors, compare ops), so a value means something only
 * together with the attribute, argument or op it is given for.
 */
#pragma once
#include "Console/os/OSTypes.h"

// The drawing side's enumerations, with the console's numbers: display lists and the game's
// own tables carry them, so the values are fixed.

enum GXPrimitive : u8 {
    // Every primitive value has its low three bits clear, so OR-ing a vertex format into it gives
    // the command byte: GX_TRIANGLES | GX_VTXFMT2 is 0x92.
    GX_QUADS = 0x80,
    GX_TRIANGLES = 0x90,
    GX_TRIANGLESTRIP = 0x98,
    GX_TRIANGLEFAN = 0xA0,
    GX_LINES = 0xA8,
    GX_LINESTRIP = 0xB0,
    GX_POINTS = 0xB8,
};

// Whether a display-list command byte draws primitives (its low three bits name the vertex
// format).
inline bool GXIsPrimitiveCommand(u8 command) {
    // The mask drops the format bits: 0x92 & 0xF8 is 0x90, a primitive, so the answer is true. A
    // padding byte 0x00, or 0x88, which no primitive uses, falls to the default and gives false.
    switch (command & 0xF8) {
    case GX_QUADS:
    case GX_TRIANGLES:
    case GX_TRIANGLESTRIP:
    case GX_TRIANGLEFAN:
    case GX_LINES:
    case GX_LINESTRIP:
    case GX_POINTS:
        return true;
    default:
        return false;
    }
}

// GX_MAX_VTXFMT is the count, 8, which sizes per-format tables such as GXDrawCommand::vtxFormat;
// three command-byte bits name formats 0 to 7.
enum GXVtxFmt : u32 { GX_VTXFMT0 = 0, GX_VTXFMT1, GX_VTXFMT2, GX_VTXFMT3, GX_VTXFMT4, GX_VTXFMT5, GX_VTXFMT6, GX_VTXFMT7, GX_MAX_VTXFMT };

enum GXAttr : u32 {
    GX_VA_PNMTXIDX = 0,
    // Values 1 to 8 have no names here, so attribute numbers are not dense; GX_VA_MAX_ATTR (21) is
    // one past GX_VA_TEX7, and texture coordinate n's attribute is GX_VA_TEX0 + n.
    GX_VA_POS = 9,
    GX_VA_NRM = 10,
    GX_VA_CLR0 = 11,
    GX_VA_CLR1 = 12,
    GX_VA_TEX0 = 13,
    GX_VA_TEX1 = 14,
    GX_VA_TEX2 = 15,
    GX_VA_TEX3 = 16,
    GX_VA_TEX4 = 17,
    GX_VA_TEX5 = 18,
    GX_VA_TEX6 = 19,
    GX_VA_TEX7 = 20,
    GX_VA_MAX_ATTR = 21,
    GX_VA_NULL = 0xFF,
};

enum GXAttrType : u32 { GX_NONE = 0, GX_DIRECT = 1, GX_INDEX8 = 2, GX_INDEX16 = 3 };

// The same number means different counts per attribute: 0 is XY for a position, XYZ for a normal,
// RGB for a colour and S for a texture coordinate.
enum GXCompCnt : u32 {
    GX_POS_XY = 0,
    GX_POS_XYZ = 1,
    GX_NRM_XYZ = 0,
    GX_NRM_NBT = 1,
    GX_NRM_NBT3 = 2,
    GX_CLR_RGB = 0,
    GX_CLR_RGBA = 1,
    GX_TEX_S = 0,
    GX_TEX_ST = 1,
};

// Numeric types for positions, normals and texture coordinates; the colour types share the
// numbers for colours.
enum GXCompType : u32 {
    GX_U8 = 0,
    GX_S8 = 1,
    GX_U16 = 2,
    GX_S16 = 3,
    GX_F32 = 4,
    // The colour formats restart at 0, so GX_U8 and GX_RGB565 are both 0; which is meant depends
    // on whether the attribute is a colour.
    GX_RGB565 = 0,
    GX_RGB8 = 1,
    GX_RGBX8 = 2,
    GX_RGBA4 = 3,
    GX_RGBA6 = 4,
    GX_RGBA8 = 5,
};

enum GXProjectionType : u32 { GX_PERSPECTIVE = 0, GX_ORTHOGRAPHIC = 1 };

// Matrix slots: position and normal matrices at 0, 3, ... 27; texture matrices at 30, 33,
// ... 57; 60 is the fixed identity; the post-transform matrices at 64, 67, ... 121 and 125
// the post-transform identity.
constexpr u32 GX_PNMTX0 = 0;
// Slots are three rows apart, so matrix n is GX_PNMTX0 + 3n: n = 9 gives 27, the last. Likewise
// GX_TEXMTX0 + 3n (n = 9 gives 57) and GX_PTTEXMTX0 + 3n (n = 19 gives 121).
constexpr u32 GX_PNMTX1 = 3;
constexpr u32 GX_TEXMTX0 = 30;
constexpr u32 GX_IDENTITY = 60;
constexpr u32 GX_PTTEXMTX0 = 64;
constexpr u32 GX_PTIDENTITY = 125;

enum GXTexMtxType : u32 { GX_MTX3x4 = 0, GX_MTX2x4 = 1 };

enum GXTexGenType : u32 { GX_TG_MTX3x4 = 0, GX_TG_MTX2x4 = 1 };

enum GXTexGenSrc : u32 {
    GX_TG_POS = 0,
    GX_TG_NRM = 1,
    GX_TG_BINRM = 2,
    GX_TG_TANGENT = 3,
    // The texture-coordinate sources are consecutive, so source coordinate n is GX_TG_TEX0 + n: n
    // = 7 gives 11, GX_TG_TEX7.
    GX_TG_TEX0 = 4,
    GX_TG_TEX7 = 11,
};

enum GXTexCoordID : u32 { GX_TEXCOORD0 = 0, GX_TEXCOORD7 = 7, GX_MAX_TEXCOORD = 8, GX_TEXCOORD_NULL = 0xFF };
enum GXTexMapID : u32 {
    GX_TEXMAP0 = 0,
    GX_TEXMAP1 = 1,
    GX_TEXMAP2 = 2,
    GX_TEXMAP3 = 3,
    GX_TEXMAP4 = 4,
    GX_TEXMAP5 = 5,
    GX_TEXMAP6 = 6,
    GX_TEXMAP7 = 7,
    // Eight maps: GXDrawCommand::textures has this many entries and its textureMask and
    // texturesCarried use bits 0 to 7.
    GX_MAX_TEXMAP = 8,
    GX_TEXMAP_NULL = 0xFF
};

enum GXChannelID : u32 {
    GX_COLOR0 = 0,
    GX_COLOR1 = 1,
    GX_ALPHA0 = 2,
    GX_ALPHA1 = 3,
    GX_COLOR0A0 = 4,
    GX_COLOR1A1 = 5,
    GX_COLOR_ZERO = 6,
    GX_COLOR_NULL = 0xFF,
};

enum GXColorSrc : u32 { GX_SRC_REG = 0, GX_SRC_VTX = 1 };
enum GXDiffuseFn : u32 { GX_DF_NONE = 0, GX_DF_SIGN = 1, GX_DF_CLAMP = 2 };
enum GXAttnFn : u32 { GX_AF_SPEC = 0, GX_AF_SPOT = 1, GX_AF_NONE = 2 };
// Light masks: light i is bit i.
constexpr u32 GX_LIGHT0 = 1;
constexpr u32 GX_MAX_LIGHT = 8;

// Only stage 0 is named; stage n is GX_TEVSTAGE0 + n for n below 16.
enum GXTevStageID : u32 { GX_TEVSTAGE0 = 0, GX_MAX_TEVSTAGE = 16 };

enum GXTevColorArg : u32 {
    // Each register's colour and alpha come as an even-odd pair (CPREV/APREV, C0/A0 ...), the
    // alpha one a single value spread over the colour.
    GX_CC_CPREV = 0,
    GX_CC_APREV = 1,
    GX_CC_C0 = 2,
    GX_CC_A0 = 3,
    GX_CC_C1 = 4,
    GX_CC_A1 = 5,
    GX_CC_C2 = 6,
    GX_CC_A2 = 7,
    GX_CC_TEXC = 8,
    GX_CC_TEXA = 9,
    GX_CC_RASC = 10,
    GX_CC_RASA = 11,
    GX_CC_ONE = 12,
    GX_CC_HALF = 13,
    GX_CC_KONST = 14,
    GX_CC_ZERO = 15,
};

enum GXTevAlphaArg : u32 {
    GX_CA_APREV = 0,
    GX_CA_A0 = 1,
    GX_CA_A1 = 2,
    GX_CA_A2 = 3,
    GX_CA_TEXA = 4,
    GX_CA_RASA = 5,
    GX_CA_KONST = 6,
    GX_CA_ZERO = 7,
};

enum GXTevOp : u32 {
    GX_TEV_ADD = 0,
    GX_TEV_SUB = 1,
    // The A8 comparisons share 14 and 15 with the RGB8 ones, so the same number reads as RGB8 in a
    // colour op and as A8 in an alpha op.
    GX_TEV_COMP_R8_GT = 8,
    GX_TEV_COMP_R8_EQ = 9,
    GX_TEV_COMP_GR16_GT = 10,
    GX_TEV_COMP_GR16_EQ = 11,
    GX_TEV_COMP_BGR24_GT = 12,
    GX_TEV_COMP_BGR24_EQ = 13,
    GX_TEV_COMP_RGB8_GT = 14,
    GX_TEV_COMP_RGB8_EQ = 15,
    GX_TEV_COMP_A8_GT = 14,
    GX_TEV_COMP_A8_EQ = 15,
};

enum GXTevBias : u32 { GX_TB_ZERO = 0, GX_TB_ADDHALF = 1, GX_TB_SUBHALF = 2 };
enum GXTevScale : u32 { GX_CS_SCALE_1 = 0, GX_CS_SCALE_2 = 1, GX_CS_SCALE_4 = 2, GX_CS_DIVIDE_2 = 3 };
// The numbering differs from the stage arguments: register GX_TEVREG0 is 1 here, but its colour is
// GX_CC_C0 = 2 and its alpha GX_CA_A0 = 1.
enum GXTevRegID : u32 { GX_TEVPREV = 0, GX_TEVREG0 = 1, GX_TEVREG1 = 2, GX_TEVREG2 = 3, GX_MAX_TEVREG = 4 };
enum GXTevKColorID : u32 { GX_KCOLOR0 = 0, GX_KCOLOR1, GX_KCOLOR2, GX_KCOLOR3, GX_MAX_KCOLOR };

// Constant selections: 0-7 the fractions 1, 7/8 ... 1/8; then K0-K3 whole (colour only),
// and K0-K3's red, green, blue and alpha.
enum GXTevKColorSel : u32 {
    // Values 0 to 7 stand for (8 - v) / 8: 0 gives 1, 4 gives 1/2, 7 gives 1/8. A single channel
    // is 16 + 4 × channel + register, with red 0 to alpha 3: K2's blue is 16 + 8 + 2 = 26.
    GX_TEV_KCSEL_1 = 0,
    GX_TEV_KCSEL_7_8 = 1,
    GX_TEV_KCSEL_3_4 = 2,
    GX_TEV_KCSEL_5_8 = 3,
    GX_TEV_KCSEL_1_2 = 4,
    GX_TEV_KCSEL_3_8 = 5,
    GX_TEV_KCSEL_1_4 = 6,
    GX_TEV_KCSEL_1_8 = 7,
    GX_TEV_KCSEL_K0 = 12,
    GX_TEV_KCSEL_K1 = 13,
    GX_TEV_KCSEL_K2 = 14,
    GX_TEV_KCSEL_K3 = 15,
    GX_TEV_KCSEL_K0_R = 16,
    GX_TEV_KCSEL_K1_R = 17,
    GX_TEV_KCSEL_K2_R = 18,
    GX_TEV_KCSEL_K3_R = 19,
    GX_TEV_KCSEL_K0_G = 20,
    GX_TEV_KCSEL_K1_G = 21,
    GX_TEV_KCSEL_K2_G = 22,
    GX_TEV_KCSEL_K3_G = 23,
    GX_TEV_KCSEL_K0_B = 24,
    GX_TEV_KCSEL_K1_B = 25,
    GX_TEV_KCSEL_K2_B = 26,
    GX_TEV_KCSEL_K3_B = 27,
    GX_TEV_KCSEL_K0_A = 28,
    GX_TEV_KCSEL_K1_A = 29,
    GX_TEV_KCSEL_K2_A = 30,
    GX_TEV_KCSEL_K3_A = 31,
};
// There is nothing between 7 and 16, since alpha has no whole-colour constant choice.
enum GXTevKAlphaSel : u32 {
    GX_TEV_KASEL_1 = 0,
    GX_TEV_KASEL_7_8 = 1,
    GX_TEV_KASEL_3_4 = 2,
    GX_TEV_KASEL_5_8 = 3,
    GX_TEV_KASEL_1_2 = 4,
    GX_TEV_KASEL_3_8 = 5,
    GX_TEV_KASEL_1_4 = 6,
    GX_TEV_KASEL_1_8 = 7,
    GX_TEV_KASEL_K0_R = 16,
    GX_TEV_KASEL_K1_R = 17,
    GX_TEV_KASEL_K2_R = 18,
    GX_TEV_KASEL_K3_R = 19,
    GX_TEV_KASEL_K0_G = 20,
    GX_TEV_KASEL_K1_G = 21,
    GX_TEV_KASEL_K2_G = 22,
    GX_TEV_KASEL_K3_G = 23,
    GX_TEV_KASEL_K0_B = 24,
    GX_TEV_KASEL_K1_B = 25,
    GX_TEV_KASEL_K2_B = 26,
    GX_TEV_KASEL_K3_B = 27,
    GX_TEV_KASEL_K0_A = 28,
    GX_TEV_KASEL_K1_A = 29,
    GX_TEV_KASEL_K2_A = 30,
    GX_TEV_KASEL_K3_A = 31,
};

enum GXTevSwapSel : u32 { GX_TEV_SWAP0 = 0, GX_TEV_SWAP1, GX_TEV_SWAP2, GX_TEV_SWAP3, GX_MAX_TEVSWAP };
enum GXTevColorChan : u32 { GX_CH_RED = 0, GX_CH_GREEN = 1, GX_CH_BLUE = 2, GX_CH_ALPHA = 3 };

enum GXAlphaOp : u32 { GX_AOP_AND = 0, GX_AOP_OR = 1, GX_AOP_XOR = 2, GX_AOP_XNOR = 3 };

enum GXCullMode : u32 { GX_CULL_NONE = 0, GX_CULL_FRONT = 1, GX_CULL_BACK = 2, GX_CULL_ALL = 3 };

enum GXBlendMode : u32 { GX_BM_NONE = 0, GX_BM_BLEND = 1, GX_BM_LOGIC = 2, GX_BM_SUBTRACT = 3 };
// 2 and 3 read the destination's colour as a source factor and the source's as a destination
// factor.
enum GXBlendFactor : u32 {
    GX_BL_ZERO = 0,
    GX_BL_ONE = 1,
    GX_BL_SRCCLR = 2,
    GX_BL_INVSRCCLR = 3,
    GX_BL_SRCALPHA = 4,
    GX_BL_INVSRCALPHA = 5,
    GX_BL_DSTALPHA = 6,
    GX_BL_INVDSTALPHA = 7,
    GX_BL_DSTCLR = 2,
    GX_BL_INVDSTCLR = 3,
};
// The sixteen logic operations in GL's order.
enum GXLogicOp : u32 { GX_LO_CLEAR = 0, GX_LO_COPY = 3, GX_LO_NOOP = 5, GX_LO_SET = 15 };

// The orthographic forms carry bit 3: the fog rebuilds eye depth linearly for them.
enum GXFogType : u32 { GX_FOG_NONE = 0, GX_FOG_LIN = 2, GX_FOG_ORTHO_LIN = 10 };

enum GXIndTexStageID : u32 { GX_INDTEXSTAGE0 = 0, GX_INDTEXSTAGE1, GX_INDTEXSTAGE2, GX_INDTEXSTAGE3 };
// Value n names a scale of 2 to the n: GX_ITS_8 is 3 and GX_ITS_256 is 8.
enum GXIndTexScale : u32 {
    GX_ITS_1 = 0, GX_ITS_2, GX_ITS_4, GX_ITS_8, GX_ITS_16, GX_ITS_32, GX_ITS_64, GX_ITS_128, GX_ITS_256
};
