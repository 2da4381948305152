/*
 * Tests the Convert helpers that turn the engine's matrices, primitive types, vertex attribute
 * descriptions, texture formats, colours, combiner arguments and anisotropy into GX values for the
 * Wii's graphics library. Each test feeds known inputs and checks the GX answer, including the
 * fallback given for values outside the known set. Several cases pin those fallbacks down, such as
 * the triangle-list code for an unknown primitive type and GX_ANISO_1 for an unsupported
 * anisotropy.
 */
#include "Library/Graphics/3d/AttributeDescription.h"
#include "Library/Graphics/wii/Convert.h"
#include "Library/Math/Matrix4.h"

#include <gtest/gtest.h>

namespace {

// Entries 1 to 16 are all distinct, so any misplaced or transposed element shows.
Matrix4 Counting() {
    Matrix4 m;
    for (int i = 0; i < 16; ++i) {
        m.entry[i] = float(i + 1);
    }
    return m;
}

TEST(Convert, MatricesAreTransposedForColumnVectors) {
    const Matrix4 m = Counting();
    f32 full[4][4];
    Convert::ConvertMatrix(m, full);
    f32 affine[3][4];
    Convert::ConvertMatrix(m, affine);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            // Both the 4x4 and the 3x4 forms hold the transpose; the 3x4 keeps its first three
            // rows.
            EXPECT_EQ(full[r][c], m[c][r]);
            if (r < 3) {
                EXPECT_EQ(affine[r][c], m[c][r]);
            }
        }
    }
    f32 perspective[4][4];
    Convert::ConvertPerspectiveMatrix(m, perspective);
    // Only the depth entries differ from the plain transpose; the rest, such as [0][1], stay
    // transposed.
    EXPECT_EQ(perspective[2][2], 1.0f - m[2][2]);
    EXPECT_EQ(perspective[3][2], -m[2][3]);
    EXPECT_EQ(perspective[2][3], m[3][2]);
    EXPECT_EQ(perspective[0][1], m[1][0]);
}

TEST(Convert, PrimitiveTypes) {
    EXPECT_EQ(Convert::ConvertPrimitiveType(PRIMITIVETYPE_TRIANGLELIST), 0x90);
    EXPECT_EQ(Convert::ConvertPrimitiveType(PRIMITIVETYPE_TRIANGLESTRIP), 0x98);
    EXPECT_EQ(Convert::ConvertPrimitiveType(PRIMITIVETYPE_TRIANGLEFAN), 0xA0);
    EXPECT_EQ(Convert::ConvertPrimitiveType(PRIMITIVETYPE_LINELIST), 0xA8);
    EXPECT_EQ(Convert::ConvertPrimitiveType(PRIMITIVETYPE_POINTS), 0xB8);
    EXPECT_EQ(Convert::ConvertPrimitiveType(PRIMITIVETYPE_QUADS), 0x80);
    // An unknown type falls back to 0x90, the triangle-list code.
    EXPECT_EQ(Convert::ConvertPrimitiveType(PrimitiveType(7)), 0x90);
}

TEST(Convert, AttributesBecomeArraysComponentCountsAndTypes) {
    struct Case {
        AttributeUsage usage;
        AttributeType type;
        int usageIndex;
        GXAttr attribute;
        GXCompCnt components;
        GXCompType componentType;
    };
    const Case cases[] = {
        {ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_FLOAT, 0, GX_VA_POS, GX_POS_XYZ, GX_F32},
        {ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_S16, 0, GX_VA_POS, GX_POS_XYZ, GX_S16},
        {ATTRIBUTEUSAGE_NORMAL, ATTRIBUTETYPE_S8, 0, GX_VA_NRM, GX_NRM_XYZ, GX_S8},
        {ATTRIBUTEUSAGE_COLOR, ATTRIBUTETYPE_U32, 0, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8},
        {ATTRIBUTEUSAGE_COLOR, ATTRIBUTETYPE_U16, 1, GX_VA_CLR1, GX_CLR_RGBA, GX_RGB565},
        {ATTRIBUTEUSAGE_COLOR, ATTRIBUTETYPE_U8, 0, GX_VA_CLR0, GX_CLR_RGBA, GX_RGB8},
        {ATTRIBUTEUSAGE_TEXTURE, ATTRIBUTETYPE_U16, 3, GX_VA_TEX3, GX_TEX_ST, GX_U16},
        {ATTRIBUTEUSAGE_TEXTURE, ATTRIBUTETYPE_U8, 0, GX_VA_TEX0, GX_TEX_ST, GX_U8},
        {ATTRIBUTEUSAGE_TANGENT, ATTRIBUTETYPE_S32, 0, GX_VA_POS, GX_POS_XYZ, GX_S8},
    };
    for (const Case& c : cases) {
        AttributeDescription desc(c.usage, c.type, 3, 0);
        // usageIndex picks the numbered slot, so colour 1 gives CLR1 and texture 3 gives TEX3.
        desc.usageIndex = c.usageIndex;
        EXPECT_EQ(Convert::ConvertUsage(desc), c.attribute) << int(c.usage) << "/" << int(c.type);
        EXPECT_EQ(Convert::CalcComponents(desc), c.components) << int(c.usage) << "/" << int(c.type);
        EXPECT_EQ(Convert::ConvertType(desc), c.componentType) << int(c.usage) << "/" << int(c.type);
    }
}

TEST(Convert, TextureFormats) {
    EXPECT_EQ(Convert::ConvertFormat(FORMAT_A8R8G8B8), GX_TF_RGBA8);
    EXPECT_EQ(Convert::ConvertFormat(FORMAT_R5G6B5), GX_TF_RGB565);
    EXPECT_EQ(Convert::ConvertFormat(FORMAT_RGB5A3), GX_TF_RGB5A3);
    EXPECT_EQ(Convert::ConvertFormat(FORMAT_L8), GX_TF_I8);
    EXPECT_EQ(Convert::ConvertFormat(FORMAT_LA8), GX_TF_IA8);
    EXPECT_EQ(Convert::ConvertFormat(FORMAT_L4), GX_TF_I4);
    EXPECT_EQ(Convert::ConvertFormat(FORMAT_DXT1), GX_TF_CMPR);
    // DXT5 has no GX form and falls back to RGBA8.
    EXPECT_EQ(Convert::ConvertFormat(FORMAT_DXT5), GX_TF_RGBA8);
    // Indexed I4 and I8 images map to the colour-index formats C4 and C8.
    EXPECT_EQ(Convert::ConvertCIFormat(FORMAT_I4), GX_TF_C4);
    EXPECT_EQ(Convert::ConvertCIFormat(FORMAT_I8), GX_TF_C8);
}

TEST(Convert, ColoursTruncateEachChannelToAByte) {
    // Each channel is scaled by 255 and truncated: 0.5 gives 127.5, so 127; 0.25 gives 63.75, so
    // 63; 0.999 gives 254.745, so 254.
    const GXColor c = Convert::ConvertColor(Color(1.0f, 0.5f, 0.25f, 0.999f));
    EXPECT_EQ(c.r, 255);
    EXPECT_EQ(c.g, 127);
    EXPECT_EQ(c.b, 63);
    EXPECT_EQ(c.a, 254);
    // Out-of-range channels are clamped, 2.0 to 255 and -1.0 to 0.
    const GXColor over = Convert::ConvertColor(Color(2.0f, -1.0f, 0.0f, 1.0f));
    EXPECT_EQ(over.r, 255);
    EXPECT_EQ(over.g, 0);
    // A packed int is read as 0xAARRGGBB, alpha in the top byte.
    const GXColor packed = Convert::ConvertColor(int(0x80FF4020u));
    EXPECT_EQ(packed.r, 0xFF);
    EXPECT_EQ(packed.g, 0x40);
    EXPECT_EQ(packed.b, 0x20);
    EXPECT_EQ(packed.a, 0x80);
}

TEST(Convert, CombinerArguments) {
    using RS = RenderStates;
    struct Case {
        RS::CombinerArgument argument;
        GXTevColorArg color;
        GXTevColorArg colorAlpha;
        GXTevAlphaArg alpha;
    };
    const Case cases[] = {
        {RS::COMBINERARG_CURRENT, GX_CC_CPREV, GX_CC_APREV, GX_CA_APREV},
        {RS::COMBINERARG_COLOR1, GX_CC_RASC, GX_CC_RASA, GX_CA_RASA},
        {RS::COMBINERARG_COLOR2, GX_CC_RASC, GX_CC_RASA, GX_CA_RASA},
        {RS::COMBINERARG_TEXTURE, GX_CC_TEXC, GX_CC_TEXA, GX_CA_TEXA},
        {RS::COMBINERARG_CONSTANT, GX_CC_KONST, GX_CC_KONST, GX_CA_KONST},
        {RS::CombinerArgument(7), GX_CC_CPREV, GX_CC_CPREV, GX_CA_APREV},
    };
    // Both vertex colours map to the rasterised colour; the alpha flag selects the alpha form of a
    // colour argument; an unknown argument falls back to the previous stage.
    for (const Case& c : cases) {
        EXPECT_EQ(Convert::ConvertColorArgument(c.argument, false), c.color) << int(c.argument);
        EXPECT_EQ(Convert::ConvertColorArgument(c.argument, true), c.colorAlpha) << int(c.argument);
        EXPECT_EQ(Convert::ConvertAlphaArgument(c.argument), c.alpha) << int(c.argument);
    }
}

TEST(Convert, Anisotropy) {
    EXPECT_EQ(Convert::ConvertAnisotropy(1), GX_ANISO_1);
    EXPECT_EQ(Convert::ConvertAnisotropy(2), GX_ANISO_2);
    EXPECT_EQ(Convert::ConvertAnisotropy(4), GX_ANISO_4);
    // Only 1, 2 and 4 have their own setting; 8 and 0 fall back to GX_ANISO_1.
    EXPECT_EQ(Convert::ConvertAnisotropy(8), GX_ANISO_1);
    EXPECT_EQ(Convert::ConvertAnisotropy(0), GX_ANISO_1);
}

}  // namespace
