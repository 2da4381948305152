/*
 * Maps the engine's primitive types, vertex attribute descriptions, image formats, colours,
 * combiner arguments and anisotropy to graphics library values, and transposes engine matrices for
 * the library. Each function is a stateless lookup. A value outside the listed cases falls back to
 * a fixed default rather than failing.
 */
#include "Library/Graphics/wii/Convert.h"

#include "Library/Graphics/3d/AttributeDescription.h"
#include "Library/Math/Matrix4.h"

namespace {

u8 ChannelToByte(float channel) {
    // Truncated like the console's float-to-byte conversion; out-of-range channels clamp so
    // that an over-bright colour cannot wrap round to dark.
    if (!(channel > 0.0f)) {
        return 0;
    }
    if (channel >= 1.0f) {
        return 255;
    }
    return static_cast<u8>(channel * 255.0f);
}

}  // namespace

GXPrimitive Convert::ConvertPrimitiveType(PrimitiveType type) {
    switch (type) {
        case PRIMITIVETYPE_TRIANGLELIST: return GX_TRIANGLES;
        case PRIMITIVETYPE_TRIANGLESTRIP: return GX_TRIANGLESTRIP;
        case PRIMITIVETYPE_TRIANGLEFAN: return GX_TRIANGLEFAN;
        case PRIMITIVETYPE_LINELIST: return GX_LINES;
        case PRIMITIVETYPE_POINTS: return GX_POINTS;
        case PRIMITIVETYPE_QUADS: return GX_QUADS;
    }
    // Reached only for a value outside the listed cases.
    return GX_TRIANGLES;
}

void Convert::ConvertMatrix(const Matrix4& m, f32 (&out)[3][4]) {
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            // The transpose turns the engine's row-vector matrix into the library's column-vector
            // form; the 3 x 4 form leaves out m's fourth column.
            out[r][c] = m[c][r];
        }
    }
}

void Convert::ConvertMatrix(const Matrix4& m, f32 (&out)[4][4]) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            out[r][c] = m[c][r];
        }
    }
}

void Convert::ConvertPerspectiveMatrix(const Matrix4& m, f32 (&out)[4][4]) {
    ConvertMatrix(m, out);
    // Example: a transposed depth entry of 0.25 becomes 0.75, and an out[3][2] of 2 becomes -2.
    out[2][2] = 1.0f - out[2][2];
    out[3][2] = -out[3][2];
}

GXAttr Convert::ConvertUsage(const AttributeDescription& desc) {
    switch (desc.usage) {
        case ATTRIBUTEUSAGE_POSITION: return GX_VA_POS;
        case ATTRIBUTEUSAGE_NORMAL: return GX_VA_NRM;
        case ATTRIBUTEUSAGE_COLOR:
            // Colour indices 0 and 1 select CLR0 and CLR1; any other index, negative ones
            // included, falls back to CLR0.
            return desc.usageIndex >= 0 && desc.usageIndex < 2 ? GXAttr(GX_VA_CLR0 + desc.usageIndex) : GX_VA_CLR0;
        case ATTRIBUTEUSAGE_TEXTURE:
            // Texture indices 0 to 7 select TEX0 to TEX7; any other index falls back to TEX0.
            return desc.usageIndex >= 0 && desc.usageIndex < 8 ? GXAttr(GX_VA_TEX0 + desc.usageIndex) : GX_VA_TEX0;
        default: return GX_VA_POS;
    }
}

GXCompCnt Convert::CalcComponents(const AttributeDescription& desc) {
    switch (desc.usage) {
        // The count depends only on usage: positions and normals three components, colours four,
        // texture coordinates two.
        case ATTRIBUTEUSAGE_POSITION: return GX_POS_XYZ;
        case ATTRIBUTEUSAGE_NORMAL: return GX_NRM_XYZ;
        case ATTRIBUTEUSAGE_COLOR: return GX_CLR_RGBA;
        case ATTRIBUTEUSAGE_TEXTURE: return GX_TEX_ST;
        default: return GX_POS_XYZ;
    }
}

GXCompType Convert::ConvertType(const AttributeDescription& desc) {
    // Colours take a colour encoding instead of a number type: a 32-bit value is RGBA8, a 16-bit
    // one RGB565, and anything else RGB8.
    if (desc.usage == ATTRIBUTEUSAGE_COLOR) {
        switch (desc.type) {
            case ATTRIBUTETYPE_U32: return GX_RGBA8;
            case ATTRIBUTETYPE_U16: return GX_RGB565;
            default: return GX_RGB8;
        }
    }
    switch (desc.type) {
        case ATTRIBUTETYPE_U8: return GX_U8;
        case ATTRIBUTETYPE_S8: return GX_S8;
        case ATTRIBUTETYPE_U16: return GX_U16;
        case ATTRIBUTETYPE_S16: return GX_S16;
        case ATTRIBUTETYPE_FLOAT: return GX_F32;
        // Types not listed here, such as U32 on attributes that are not colours, become S8.
        default: return GX_S8;
    }
}

GXTexFmt Convert::ConvertFormat(ImageFormat format) {
    switch (format) {
        case FORMAT_A8R8G8B8: return GX_TF_RGBA8;
        case FORMAT_R5G6B5: return GX_TF_RGB565;
        case FORMAT_RGB5A3: return GX_TF_RGB5A3;
        case FORMAT_L8: return GX_TF_I8;
        case FORMAT_LA8: return GX_TF_IA8;
        case FORMAT_L4: return GX_TF_I4;
        case FORMAT_DXT1: return GX_TF_CMPR;
        // Indexed formats are not listed and would come out as RGBA8; their texel format comes
        // from ConvertCIFormat.
        default: return GX_TF_RGBA8;
    }
}

GXTexFmt Convert::ConvertCIFormat(ImageFormat format) {
    // Any format other than FORMAT_I4 gives C8, including formats that are not indexed.
    return format == FORMAT_I4 ? GX_TF_C4 : GX_TF_C8;
}

GXColor Convert::ConvertColor(const Color& color) {
    return GXColor{ChannelToByte(color.red), ChannelToByte(color.green), ChannelToByte(color.blue),
                   ChannelToByte(color.alpha)};
}

GXColor Convert::ConvertColor(int packed) {
    const u32 value = static_cast<u32>(packed);
    // Example: 0x80FF4020 gives red 0xFF, green 0x40, blue 0x20 and alpha 0x80.
    return GXColor{u8(value >> 16), u8(value >> 8), u8(value), u8(value >> 24)};
}

GXTevColorArg Convert::ConvertColorArgument(RenderStates::CombinerArgument argument, bool alpha) {
    switch (argument) {
        case RenderStates::COMBINERARG_CURRENT: return alpha ? GX_CC_APREV : GX_CC_CPREV;
        case RenderStates::COMBINERARG_COLOR1:
        // Both vertex colour arguments read the rasterised colour, so COLOR1 and COLOR2 give the
        // same input.
        case RenderStates::COMBINERARG_COLOR2: return alpha ? GX_CC_RASA : GX_CC_RASC;
        case RenderStates::COMBINERARG_TEXTURE: return alpha ? GX_CC_TEXA : GX_CC_TEXC;
        // The constant ignores the alpha flag and always gives the constant colour input.
        case RenderStates::COMBINERARG_CONSTANT: return GX_CC_KONST;
        default: return GX_CC_CPREV;
    }
}

GXTevAlphaArg Convert::ConvertAlphaArgument(RenderStates::CombinerArgument argument) {
    switch (argument) {
        case RenderStates::COMBINERARG_CURRENT: return GX_CA_APREV;
        case RenderStates::COMBINERARG_COLOR1:
        case RenderStates::COMBINERARG_COLOR2: return GX_CA_RASA;
        case RenderStates::COMBINERARG_TEXTURE: return GX_CA_TEXA;
        case RenderStates::COMBINERARG_CONSTANT: return GX_CA_KONST;
        default: return GX_CA_APREV;
    }
}

GXAnisotropy Convert::ConvertAnisotropy(int anisotropy) {
    switch (anisotropy) {
        case 2: return GX_ANISO_2;
        case 4: return GX_ANISO_4;
        // Only 2 and 4 are recognised; any other value, 0 and 8 included, gives GX_ANISO_1.
        default: return GX_ANISO_1;
    }
}
