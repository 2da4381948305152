/*
 * Sets up a one-pass hair shader. Begin writes a lit stage 0 that doubles vertex colour × texture
 * and keeps the texture's alpha. It adds a stage 1 that multiplies by the tint held in the stage-1
 * constant, and turns on blending when the tint is not opaque. PreRender then overrides that
 * constant per draw for a fading model. InitParameters exposes the tint as "Color" and
 * ApplyParameters reads it back, so an edited tint reaches the next Begin.
 */
#include "Game/VisualFx/HairTechnique.h"

#include "Game/VisualFx/ShaderStates.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/Techniques/CombinerStage.h"
#include "Library/Graphics/Techniques/TechniqueParameter.h"
#include "Library/Math/Math.h"

namespace {

using RS = RenderStates;

// Below this the hair is not opaque.
constexpr float OPAQUE = 1.0f - Math::FLOAT_EPSILON;

}  // namespace

HairTechnique::HairTechnique(const Color& _ambientColor, const Color& _vertexColor, bool _useLightMap,
                             bool _modulate2x, bool _enableAlphaTest)
    : Technique(1),
      ambientColor(_ambientColor),
      vertexColor(_vertexColor),
      useLightMap(_useLightMap),
      modulate2x(_modulate2x),
      enableAlphaTest(_enableAlphaTest) {}

HairTechnique::~HairTechnique() = default;

bool HairTechnique::Begin(RenderStatesBuffer* buffer) {
    buffer->Set(RS::LIGHTING, 1);
    // Stage 0 always uses MODULATE_2X here; the modulate2x flag is not consulted.
    CombinerStage::Color(buffer, 0, RS::COMBINEROP_MODULATE_2X, RS::COMBINERARG_COLOR, RS::COMBINERARG_TEXTURE);
    CombinerStage::Alpha(buffer, 0, RS::COMBINEROP_SELECTARG1, RS::COMBINERARG_TEXTURE);
    ShaderStates::Both(buffer, 1, RS::COMBINEROP_MODULATE, RS::COMBINERARG_CONSTANT, RS::COMBINERARG_CURRENT);
    CombinerStage::LinearFilters(buffer, 0);
    buffer->Set(RS::COMBINER_CONSTANT, vertexColor, 1);
    buffer->Set(RS::ALPHA_TEST, 0);
    // Blending follows the tint alone: an alpha of 0.5 blends, while 1.0, or anything within
    // epsilon of it, draws opaque.
    ShaderStates::AlphaBlending(buffer, vertexColor.alpha < OPAQUE);
    return Technique::Begin(buffer);
}

void HairTechnique::End() {
    Technique::End();
}

void HairTechnique::InitParameters(Parameters& parameters) {
    parameters.CopyStartToDynamicValues();
    parameters.AddParameter("Color", vertexColor, -1);
}

void HairTechnique::ApplyParameters(const Parameters& parameters) {
    TechniqueParameter::Read(parameters, "Color", vertexColor);
}

void HairTechnique::PreRender(RenderStatesBuffer* buffer) {
    // A weight at or near 1 leaves the constant that Begin wrote in place.
    if (blendWeight >= OPAQUE) {
        return;
    }
    // The stored tint stays: every item of the model gets the same faded colour.
    Color faded = vertexColor;
    faded.alpha *= blendWeight;
    buffer->Set(RS::COMBINER_CONSTANT, faded, 1);
    CombinerStage::StandardBlending(buffer);
}
