/*
 * Sets up lighting with stage 0 as doubled lit colour times texture and alpha as the constant
 * vertexColor's alpha times texture. Blending is on for translucent colours or when forced.
 * PreRender fades the per-item constant while the blend weight is below one.
 */
#include "Library/Graphics/Techniques/LitVertexColorsTechnique.h"

#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/Techniques/CombinerStage.h"
#include "Library/Math/Math.h"

namespace {

using RS = RenderStates;

bool BelowOne(float value) {
    // Values within FLOAT_EPSILON of 1 count as full.
    return value < 1.0f - Math::FLOAT_EPSILON;
}

}  // namespace

LitVertexColorsTechnique::LitVertexColorsTechnique(const Color& _ambientColor, const Color& _vertexColor,
                                                   bool _useLightMap, bool _modulate2x, bool _enableAlphaTest,
                                                   bool doBlendAlways)
    : Technique(1),
      ambientColor(_ambientColor),
      vertexColor(_vertexColor),
      useLightMap(_useLightMap),
      modulate2x(_modulate2x),
      enableAlphaTest(_enableAlphaTest),
      blendAlways(doBlendAlways) {}

bool LitVertexColorsTechnique::Begin(RenderStatesBuffer* rs) {
    rs->Set(RS::LIGHTING, 1);
    CombinerStage::Color(rs, 0, RS::COMBINEROP_MODULATE_2X, RS::COMBINERARG_COLOR, RS::COMBINERARG_TEXTURE);
    CombinerStage::Alpha(rs, 0, RS::COMBINEROP_MODULATE, RS::COMBINERARG_CONSTANT, RS::COMBINERARG_TEXTURE);
    CombinerStage::Off(rs, 1);
    CombinerStage::LinearFilters(rs, 0);
    // Only vertexColor feeds the constant; its alpha drives stage 0's alpha.
    rs->Set(RS::COMBINER_CONSTANT, vertexColor, 0);
    rs->Set(RS::ALPHA_TEST, 0);
    // Blending is on if forced or if vertexColor is translucent; otherwise it is written off.
    if (blendAlways || BelowOne(vertexColor.alpha)) {
        CombinerStage::StandardBlending(rs);
    } else {
        rs->Set(RS::ALPHA_BLENDING, 0);
    }
    return Technique::Begin(rs);
}

void LitVertexColorsTechnique::PreRender(RenderStatesBuffer* rs) {
    // At full weight, Begin's states stand unchanged for the item.
    if (!BelowOne(blendWeight)) {
        return;
    }
    // The per-item buffer gets a faded copy plus blending, so a faded item blends even when Begin
    // turned blending off. A weight of 0.5 halves the alpha.
    Color faded = vertexColor;
    faded.alpha *= blendWeight;
    rs->Set(RS::COMBINER_CONSTANT, faded, 0);
    CombinerStage::StandardBlending(rs);
}
