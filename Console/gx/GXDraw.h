#pragma once
#include "Console/gx/GXColor.h"
#include "Console/gx/GXDrawEnum.h"
#include "Console/gx/GXEnum.h"

// The graphics library's drawing calls: vertex description, immediate vertices, display
// lists, transforms, colour channels, the texture environment (TEV) and the pixel state.
// Each updates the CPU-side state; the draws snapshot it into a command for the render thread.
//
// Memory rule: everything GX reads from main memory (vertex arrays given to GXSetArray and
// display lists) is big-endian, as on the console, so file data is drawn in place; whoever
// fills such memory on the host stores it big-endian. The values given to the immediate
// write functions are plain host numbers, copied at the call.
//
// A display list and the array elements it fetches are read on the render thread when the
// list's draw comes to be drawn, not at GXCallDisplayList, and a list called again is drawn
// from what was decoded at an earlier call until memory it read is flushed. So, as on the
// console: the CPU must not change or free a list or an array a queued draw still reads
// (wait for a draw-sync token set after the draw, or GXDrawDone), and after writing one it
// must flush the bytes written (DCFlushRange or DCStoreRange) before the next draw that reads
// them. The arrays' bases are taken at the call: GXSetArray may change them at once.

void GXClearVtxDesc();
void GXSetVtxDesc(GXAttr attr, GXAttrType type);
void GXSetVtxAttrFmt(GXVtxFmt format, GXAttr attr, GXCompCnt count, GXCompType type, u8 frac);
void GXSetArray(GXAttr attr, const void* base, u8 stride);

// Immediate drawing: n vertices follow, each with its enabled attributes in GX order
// (position, normal, colour 0, colour 1, texture coordinates 0-7).
void GXBegin(GXPrimitive primitive, GXVtxFmt format, u16 count);
void GXEnd();
void GXPosition3f32(f32 x, f32 y, f32 z);
void GXPosition3s16(s16 x, s16 y, s16 z);
void GXPosition2f32(f32 x, f32 y);
void GXPosition1x16(u16 index);
void GXNormal3f32(f32 x, f32 y, f32 z);
void GXNormal1x16(u16 index);
void GXColor4u8(u8 r, u8 g, u8 b, u8 a);
void GXColor3u8(u8 r, u8 g, u8 b);
void GXColor1u32(u32 rgba);
void GXColor1x16(u16 index);
void GXTexCoord2f32(f32 s, f32 t);
void GXTexCoord2s16(s16 s, s16 t);
void GXTexCoord1x16(u16 index);

// Decodes a display list: per primitive, the command byte (primitive | vertex format), a
// big-endian vertex count and each vertex's attributes; 0x00 pads to the length.
void GXCallDisplayList(const void* list, u32 bytes);

using GXMtx = f32[3][4];
using GXMtx44 = f32[4][4];
void GXLoadPosMtxImm(const GXMtx matrix, u32 id);
void GXLoadNrmMtxImm(const GXMtx matrix, u32 id);
void GXSetCurrentMtx(u32 id);
void GXSetProjection(const GXMtx44 matrix, GXProjectionType type);
void GXLoadTexMtxImm(const f32 matrix[][4], u32 id, GXTexMtxType type);
void GXSetNumTexGens(u8 count);
void GXSetTexCoordGen2(GXTexCoordID dst, GXTexGenType type, GXTexGenSrc src, u32 matrix, GXBool normalize,
                       u32 postMatrix);
void GXSetTexCoordGen(GXTexCoordID dst, GXTexGenType type, GXTexGenSrc src, u32 matrix);
void GXSetZScaleOffset(f32 scale, f32 offset);

// Colour channels and lights.
struct GXLightObj {
    f32 position[3];
    GXColor color;
};
void GXSetNumChans(u8 count);
void GXSetChanCtrl(GXChannelID channel, GXBool enable, GXColorSrc ambSrc, GXColorSrc matSrc, u32 lightMask,
                   GXDiffuseFn diffuseFn, GXAttnFn attnFn);
void GXSetChanMatColor(GXChannelID channel, GXColor color);
void GXSetChanAmbColor(GXChannelID channel, GXColor color);
void GXInitLightColor(GXLightObj* light, GXColor color);
void GXInitLightPos(GXLightObj* light, f32 x, f32 y, f32 z);
void GXLoadLightObjImm(const GXLightObj* light, u32 lightBit);

// Texture environment.
void GXSetNumTevStages(u8 count);
void GXSetTevOrder(GXTevStageID stage, GXTexCoordID coord, u32 map, GXChannelID channel);
void GXSetTevColorIn(GXTevStageID stage, GXTevColorArg a, GXTevColorArg b, GXTevColorArg c, GXTevColorArg d);
void GXSetTevAlphaIn(GXTevStageID stage, GXTevAlphaArg a, GXTevAlphaArg b, GXTevAlphaArg c, GXTevAlphaArg d);
void GXSetTevColorOp(GXTevStageID stage, GXTevOp op, GXTevBias bias, GXTevScale scale, GXBool clamp,
                     GXTevRegID out);
void GXSetTevAlphaOp(GXTevStageID stage, GXTevOp op, GXTevBias bias, GXTevScale scale, GXBool clamp,
                     GXTevRegID out);
void GXSetTevColor(GXTevRegID reg, GXColor color);
// Channels are clamped to the registers' range, -1024 to 1023.
void GXSetTevColorS10(GXTevRegID reg, GXColorS10 color);
void GXSetTevKColor(GXTevKColorID id, GXColor color);
void GXSetTevKColorSel(GXTevStageID stage, GXTevKColorSel sel);
void GXSetTevKAlphaSel(GXTevStageID stage, GXTevKAlphaSel sel);
void GXSetTevSwapMode(GXTevStageID stage, GXTevSwapSel ras, GXTevSwapSel tex);
void GXSetTevSwapModeTable(GXTevSwapSel table, GXTevColorChan r, GXTevColorChan g, GXTevColorChan b,
                           GXTevColorChan a);
// Indirect texturing is never on: these accept the calls that keep it off.
void GXSetTevDirect(GXTevStageID stage);
void GXSetNumIndStages(u8 count);
void GXSetIndTexCoordScale(GXIndTexStageID stage, GXIndTexScale scaleS, GXIndTexScale scaleT);

// Pixel state.
void GXSetAlphaCompare(GXCompare comp0, u8 ref0, GXAlphaOp op, GXCompare comp1, u8 ref1);
void GXSetZCompLoc(GXBool beforeTexturing);
void GXSetBlendMode(GXBlendMode mode, GXBlendFactor src, GXBlendFactor dst, GXLogicOp logic);
void GXSetCullMode(GXCullMode mode);
void GXSetFog(GXFogType type, f32 start, f32 end, f32 nearZ, f32 farZ, GXColor color);
// The hardware's fog range adjustment: ten factors (in 256ths) over the distance from the
// centre column, in steps of 32 pixels.
struct GXFogAdjTable {
    u16 r[10];
};
void GXSetFogRangeAdj(GXBool enable, u16 center, const GXFogAdjTable* table);
void GXSetPointSize(u8 sixths, u32 texOffsets);
void GXSetDither(GXBool dither);

// For tests and statistics: the GLSL programs compiled since the start.
u32 GXGetCompiledProgramCount();
// For tests and statistics: the program look-ups by state key since the start.
u32 GXGetProgramLookupCount();
// For tests and statistics: the uploads of a draw state's uniforms since the start.
u32 GXGetStateUniformUploadCount();
// For tests and statistics: the display lists decoded since the start (a list drawn from the
// vertices decoded at an earlier call does not count).
u32 GXGetDisplayListDecodeCount();
// For tests and statistics: the bytes of vertices streamed to GL since the start (a draw's
// vertices are packed with only the attributes of its vertex description).
u64 GXGetStreamedVertexBytes();
// For tests and statistics: the triangles drawn since the start, counted per primitive (a list
// of n vertices n / 3, a strip or a fan n - 2, quads n / 2; lines and points none).
u64 GXGetDrawnTriangleCount();
// For tests and statistics: the GL draw calls made since the start (a run of draws that
// differ only in their matrices is one).
u64 GXGetGLDrawCount();
