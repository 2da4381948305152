/*
 * Sets up stage 0 from a constant colour, optionally combined with the texture. Stage 1 optionally
 * multiplies by the vertex colour. The constant's alpha is scaled by the blend weight, and
 * standard blending is always on.
 */
#include "Library/Graphics/Techniques/ColorTechnique.h"

#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/Techniques/CombinerStage.h"
#include "Library/Graphics/Techniques/TechniqueParameter.h"

namespace {

using RS = RenderStates;

constexpr const char* COLOR = "color";
constexpr const char* USE_TEXTURE = "useTexture";
constexpr const char* ADD_COLOR = "addColor";

}  // namespace

ColorTechnique::ColorTechnique() : Technique(1) {}

ColorTechnique::ColorTechnique(const Color& _color, bool _useTexture)
    : Technique(1), color(_color), useTexture(_useTexture) {}

bool ColorTechnique::Begin(RenderStatesBuffer* rs) {
    // Culling is written only when double-sided, and otherwise left as the buffer had it.
    if (doubleSided) {
        rs->Set(RS::CULLING, 0);
    }
    // addColor without useTexture falls through to the constant-only case. When the colour is
    // added, alpha comes from the constant alone, not from the texture.
    if (useTexture && addColor) {
        CombinerStage::Color(rs, 0, RS::COMBINEROP_ADD, RS::COMBINERARG_CONSTANT, RS::COMBINERARG_TEXTURE);
        CombinerStage::Alpha(rs, 0, RS::COMBINEROP_SELECTARG1, RS::COMBINERARG_CONSTANT);
    } else if (useTexture) {
        CombinerStage::Color(rs, 0, RS::COMBINEROP_MODULATE, RS::COMBINERARG_CONSTANT, RS::COMBINERARG_TEXTURE);
        CombinerStage::Alpha(rs, 0, RS::COMBINEROP_MODULATE, RS::COMBINERARG_CONSTANT, RS::COMBINERARG_TEXTURE);
    } else {
        CombinerStage::Color(rs, 0, RS::COMBINEROP_SELECTARG1, RS::COMBINERARG_CONSTANT);
        CombinerStage::Alpha(rs, 0, RS::COMBINEROP_SELECTARG1, RS::COMBINERARG_CONSTANT);
    }
    // Stage 1 takes the current result times the vertex colour. Its alpha is always disabled, so
    // the final alpha is the one stage 0 produced.
    if (useVertexColors) {
        CombinerStage::Color(rs, 1, RS::COMBINEROP_MODULATE, RS::COMBINERARG_CURRENT, RS::COMBINERARG_COLOR);
    } else {
        CombinerStage::Color(rs, 1, RS::COMBINEROP_DISABLE);
    }
    CombinerStage::Alpha(rs, 1, RS::COMBINEROP_DISABLE);
    // The field itself is never faded; only the copy sent to the buffer is. For example, a blend
    // weight of 0.5 halves the constant's alpha.
    Color faded = color;
    faded.alpha *= blendWeight;
    rs->Set(RS::COMBINER_CONSTANT, faded, 0);
    // Blending is on even at full weight and opaque colour.
    CombinerStage::StandardBlending(rs);
    return Technique::Begin(rs);
}

void ColorTechnique::InitParameters(Parameters& parameters) {
    // Offers all five fields, so a parameter set can change every one of them.
    parameters.CopyStartToDynamicValues();
    parameters.AddParameter(COLOR, color);
    parameters.AddParameter(USE_TEXTURE, useTexture);
    parameters.AddParameter(ADD_COLOR, addColor);
    parameters.AddParameter(TechniqueParameter::DOUBLE_SIDED, doubleSided);
    parameters.AddParameter(TechniqueParameter::USE_VERTEX_COLOR, useVertexColors);
}

// A set without the colour is not this technique's: nothing of it is read.
void ColorTechnique::ApplyParameters(const Parameters& parameters) {
    if (!TechniqueParameter::Read(parameters, COLOR, color)) {
        return;
    }
    TechniqueParameter::Read(parameters, USE_TEXTURE, useTexture);
    TechniqueParameter::Read(parameters, ADD_COLOR, addColor);
    TechniqueParameter::Read(parameters, TechniqueParameter::DOUBLE_SIDED, doubleSided);
    TechniqueParameter::Read(parameters, TechniqueParameter::USE_VERTEX_COLOR, useVertexColors);
}
