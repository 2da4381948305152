#pragma once
#include "Console/gx/GX.h"

// Texture-environment set-ups that the game's shaders program on the graphics library
// directly, between the render-state cache's flush and the draw of one item. Each stage
// computes d + (1 - c) a + c b, adds the bias, multiplies by the scale and clamps to 0..1.
class DirectStages {
public:
    // One colour channel, the stages, and as many generators as coordinates (see below).
    static void Begin(u8 stages, u8 coordinates);
    // Generators 0 .. count-1, each passing the vertex texture coordinates of its own set on
    // unchanged (identity matrix, no normalisation, identity post-transform).
    static void CoordinatesFromVertices(u8 count);
    // The stage reads coordinate and map (each may be none) and the rasterised colour of the
    // channel, through the swap tables given for rasterised colour and texture.
    static void Order(u32 stage, u32 coordinate, u32 map, GXChannelID channel, GXTevSwapSel rasterSwap,
                      GXTevSwapSel textureSwap);
    static void ColorStage(u32 stage, GXTevColorArg a, GXTevColorArg b, GXTevColorArg c, GXTevColorArg d,
                           GXTevBias bias, GXTevScale scale, GXTevRegID out);
    // Adds the alpha inputs, unbiased and unscaled, into the previous register.
    static void AddAlpha(u32 stage);
    // White with the alpha 255 x weight truncated; weights outside 0..1 are held to it.
    static GXColor FadeConstant(float weight);
};
