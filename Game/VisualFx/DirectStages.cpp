/*
 * Thin wrappers over the graphics library's texture-environment calls, used to program stages
 * directly after the render-state flush.
 */
#include "Game/VisualFx/DirectStages.h"

void DirectStages::Begin(u8 stages, u8 coordinates) {
    GXSetNumChans(1);
    GXSetNumTevStages(stages);
    CoordinatesFromVertices(coordinates);
}

void DirectStages::CoordinatesFromVertices(u8 count) {
    GXSetNumTexGens(count);
    for (u32 i = 0; i < count; ++i) {
        // Generator i reads texture coordinate set i, so coordinate 1 comes from the vertices'
        // second set.
        GXSetTexCoordGen2(GXTexCoordID(GX_TEXCOORD0 + i), GX_TG_MTX2x4, GXTexGenSrc(GX_TG_TEX0 + i), GX_IDENTITY,
                          GX_FALSE, GX_PTIDENTITY);
    }
}

void DirectStages::Order(u32 stage, u32 coordinate, u32 map, GXChannelID channel, GXTevSwapSel rasterSwap,
                         GXTevSwapSel textureSwap) {
    GXSetTevOrder(GXTevStageID(stage), GXTexCoordID(coordinate), map, channel);
    GXSetTevSwapMode(GXTevStageID(stage), rasterSwap, textureSwap);
}

void DirectStages::ColorStage(u32 stage, GXTevColorArg a, GXTevColorArg b, GXTevColorArg c, GXTevColorArg d,
                              GXTevBias bias, GXTevScale scale, GXTevRegID out) {
    GXSetTevColorIn(GXTevStageID(stage), a, b, c, d);
    // The colour operation is always an add with clamping on; only the bias, scale and output
    // register vary.
    GXSetTevColorOp(GXTevStageID(stage), GX_TEV_ADD, bias, scale, GX_TRUE, out);
}

void DirectStages::AddAlpha(u32 stage) {
    GXSetTevAlphaOp(GXTevStageID(stage), GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, GX_TEVPREV);
}

GXColor DirectStages::FadeConstant(float weight) {
    // A model's opacity comes from settings files; a cast of a value outside the byte's range
    // would be undefined.
    const float held = weight < 0.0f ? 0.0f : (weight > 1.0f ? 1.0f : weight);
    // Example: a weight of 0.5 gives 127.5, stored as 127; a weight of 1.3 is held to 1 and gives
    // 255.
    return GXColor{255, 255, 255, u8(255.0f * held)};
}
