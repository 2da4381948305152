/*
 * Builds stage 0 from the texture and vertex-colour switches, adds or switches off a light map on
 * stage 1, and turns the alpha test off. Only vertex colour, doubling and two-sidedness can be
 * tuned through parameters.
 */
#include "Library/Graphics/Techniques/BlendTechnique.h"

#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/Techniques/CombinerStage.h"
#include "Library/Graphics/Techniques/TechniqueParameter.h"

namespace {

using RS = RenderStates;

constexpr const char* MODULATE_2X = "2x";

}  // namespace

BlendTechnique::BlendTechnique(bool _useColor, bool _useTexture, bool _useLightMap, bool _modulate2x,
                               bool _addSignedColor)
    : Technique(1),
      useTexture(_useTexture),
      useColor(_useColor),
      useLightMap(_useLightMap),
      modulate2x(_modulate2x),
      addSignedColor(_addSignedColor) {}

bool BlendTechnique::Begin(RenderStatesBuffer* rs) {
    // Culling is written only when double-sided; otherwise the buffer keeps whatever culling it
    // already had.
    if (doubleSided) {
        rs->Set(RS::CULLING, 0);
    }
    // The order matters: the texture branches of SetFirstStage switch stage 1 off, and
    // SetLightMapStage then turns stage 1 back on for the light map. Reversing the two calls would
    // disable a light map that had just been set.
    SetFirstStage(rs);
    SetLightMapStage(rs);
    rs->Set(RS::ALPHA_TEST, 0);
    return Technique::Begin(rs);
}

void BlendTechnique::SetFirstStage(RenderStatesBuffer* rs) const {
    // With neither texture nor colour, no branch runs, so stage 0 and blending stay as the buffer
    // had them. For example, texture and colour with addSignedColor gives colour = colour
    // add-signed texture and alpha = colour × texture.
    if (useTexture && useColor) {
        CombinerStage::Color(rs, 0, addSignedColor ? RS::COMBINEROP_ADD_SIGNED : RS::COMBINEROP_MODULATE,
                             RS::COMBINERARG_COLOR, RS::COMBINERARG_TEXTURE);
        CombinerStage::Alpha(rs, 0, RS::COMBINEROP_MODULATE, RS::COMBINERARG_COLOR, RS::COMBINERARG_TEXTURE);
        CombinerStage::Off(rs, 1);
        rs->Set(RS::ALPHA_BLENDING, 1);
    } else if (useTexture) {
        CombinerStage::Color(rs, 0, RS::COMBINEROP_SELECTARG1, RS::COMBINERARG_TEXTURE);
        CombinerStage::Alpha(rs, 0, RS::COMBINEROP_SELECTARG1, RS::COMBINERARG_TEXTURE);
        // Only the texture-only case sets linear filters on stage 0.
        CombinerStage::LinearFilters(rs, 0);
        CombinerStage::Off(rs, 1);
        rs->Set(RS::ALPHA_BLENDING, 1);
    } else if (useColor) {
        CombinerStage::Color(rs, 0, RS::COMBINEROP_SELECTARG1, RS::COMBINERARG_COLOR);
        CombinerStage::Alpha(rs, 0, RS::COMBINEROP_SELECTARG1, RS::COMBINERARG_COLOR);
        // The colour-only case binds no texture on stage 0, draws without blending and leaves
        // stage 1 untouched.
        rs->Set(RS::TEXTURE, static_cast<Texture*>(nullptr), 0);
        rs->Set(RS::ALPHA_BLENDING, 0);
    }
}

void BlendTechnique::SetLightMapStage(RenderStatesBuffer* rs) const {
    // Switching stage 1 off here also covers the colour-only case, which did not write stage 1
    // itself.
    if (!useLightMap) {
        CombinerStage::Off(rs, 1);
        return;
    }
    CombinerStage::LinearFilters(rs, 1);
    // Only stage 1's colour is written. Its alpha stays as the first stage left it: disabled after
    // the texture branches.
    CombinerStage::Color(rs, 1, modulate2x ? RS::COMBINEROP_MODULATE_2X : RS::COMBINEROP_MODULATE,
                         RS::COMBINERARG_CURRENT, RS::COMBINERARG_TEXTURE);
    // Ends the chain after the light map.
    CombinerStage::Off(rs, 2);
}

// Only three of the fields are offered. useTexture, useLightMap and addSignedColor stay as they
// were at construction.
void BlendTechnique::InitParameters(Parameters& parameters) {
    parameters.CopyStartToDynamicValues();
    parameters.AddParameter(TechniqueParameter::USE_VERTEX_COLOR, useColor);
    parameters.AddParameter(MODULATE_2X, modulate2x);
    parameters.AddParameter(TechniqueParameter::DOUBLE_SIDED, doubleSided);
}

void BlendTechnique::ApplyParameters(const Parameters& parameters) {
    TechniqueParameter::Read(parameters, TechniqueParameter::USE_VERTEX_COLOR, useColor);
    TechniqueParameter::Read(parameters, MODULATE_2X, modulate2x);
    TechniqueParameter::Read(parameters, TechniqueParameter::DOUBLE_SIDED, doubleSided);
}
