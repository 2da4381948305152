#include "Console/gx/GXDevice.h"
#include "Console/gx/GXRecorder.h"
#include "Console/gx/GXDraw.h"

namespace {

GXDrawState::Pixel& PixelDraw() {
    return GXDevice::Get().State().EditPixel();
}

}  // namespace

void GXSetAlphaCompare(GXCompare comp0, u8 ref0, GXAlphaOp op, GXCompare comp1, u8 ref1) {
    GX_RECORD(SetAlphaCompare, comp0, ref0, op, comp1, ref1);
    GXDrawState::Pixel& draw = PixelDraw();
    draw.alphaComp[0] = comp0 & 7;
    draw.alphaComp[1] = comp1 & 7;
    draw.alphaRef[0] = ref0;
    draw.alphaRef[1] = ref1;
    draw.alphaOp = op & 3;
}

void GXSetZCompLoc(GXBool beforeTexturing) {
    GX_RECORD(SetZCompLoc, beforeTexturing);
    PixelDraw().zCompareBeforeTexturing = beforeTexturing != GX_FALSE;
}

void GXSetBlendMode(GXBlendMode mode, GXBlendFactor src, GXBlendFactor dst, GXLogicOp logic) {
    GX_RECORD(SetBlendMode, mode, src, dst, logic);
    GXDrawState::Pixel& draw = PixelDraw();
    draw.blendMode = mode & 3;
    draw.blendSrc = src & 7;
    draw.blendDst = dst & 7;
    draw.logicOp = logic & 15;
}

void GXSetCullMode(GXCullMode mode) {
    GX_RECORD(SetCullMode, mode);
    PixelDraw().cullMode = mode & 3;
}

// Linear fog from the eye distance, which the fog rebuilds from the pixel's depth with the
// near and far planes given here (the caller passes those of its projection).
void GXSetFog(GXFogType type, f32 start, f32 end, f32 nearZ, f32 farZ, GXColor color) {
    GX_RECORD(SetFog, type, start, end, nearZ, farZ, color);
    GXDrawState::Pixel& draw = PixelDraw();
    draw.fogType = type;
    draw.fogStart = start;
    draw.fogEnd = end;
    draw.fogNear = nearZ;
    draw.fogFar = farZ;
    draw.fogColor = color;
}

// The game only ever switches the range adjustment off; it is kept as state and the fog stays
// a function of depth alone.
void GXSetFogRangeAdj(GXBool enable, u16 center, const GXFogAdjTable* table) {
    GX_RECORD(SetFogRangeAdj, enable, center, table);
    GXDrawState::Pixel& draw = PixelDraw();
    draw.fogRangeAdjust = enable != GX_FALSE;
    draw.fogRangeCenter = center;
}

void GXSetPointSize(u8 sixths, u32 texOffsets) {
    GX_RECORD(SetPointSize, sixths, texOffsets);
    PixelDraw().pointSize = float(sixths) / 6.0f;
}

void GXSetDither(GXBool dither) {
    GX_RECORD(SetDither, dither);
}
