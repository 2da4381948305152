#pragma once
#include "Console/gx/GX.h"
#include "Console/gx/GXTexObj.h"
#include "Library/Graphics/3d/PrimitiveType.h"
#include "Library/Graphics/ImageFormat.h"
#include "Library/Graphics/RenderStates.h"
#include "Library/Util/Color.h"

class AttributeDescription;
class Matrix4;

// Translations of the engine's enumerations, colours and matrices into the graphics
// library's values. Engine matrices take row vectors; the library's take column vectors.
class Convert {
public:
    // Unknown types draw as triangles.
    static GXPrimitive ConvertPrimitiveType(PrimitiveType type);

    // out[r][c] = m[c][r] for the first three rows (the affine part, as the library loads it).
    static void ConvertMatrix(const Matrix4& m, f32 (&out)[3][4]);
    // out[r][c] = m[c][r].
    static void ConvertMatrix(const Matrix4& m, f32 (&out)[4][4]);
    // The transpose, with the depth row remapped from the engine's 0..1 range to the
    // library's convention: T[2][2] = 1 - T[2][2], T[3][2] = -T[3][2].
    static void ConvertPerspectiveMatrix(const Matrix4& m, f32 (&out)[4][4]);

    // The attribute an engine vertex attribute feeds; unknown usages feed the position.
    static GXAttr ConvertUsage(const AttributeDescription& desc);
    static GXCompCnt CalcComponents(const AttributeDescription& desc);
    static GXCompType ConvertType(const AttributeDescription& desc);

    // Unknown formats convert to RGBA8.
    static GXTexFmt ConvertFormat(ImageFormat format);
    // FORMAT_I4 indexes a 16-entry palette (C4); every other indexed format 256 entries (C8).
    static GXTexFmt ConvertCIFormat(ImageFormat format);

    // Each channel x 255 truncated to a byte.
    static GXColor ConvertColor(const Color& color);
    // A packed 0xAARRGGBB colour.
    static GXColor ConvertColor(int packed);

    // Combiner arguments as colour inputs; with alpha set the argument's alpha is taken.
    static GXTevColorArg ConvertColorArgument(RenderStates::CombinerArgument argument, bool alpha);
    static GXTevAlphaArg ConvertAlphaArgument(RenderStates::CombinerArgument argument);

    static GXAnisotropy ConvertAnisotropy(int anisotropy);
};
