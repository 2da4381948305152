/*
 * Builds a single-pass snow cover in up to three combiner stages. BaseStages sets stage 0 from the
 * vertex colour and base texture and stage 1 from the snow texture. LightMapStages then sets stage
 * 2 or switches it off, and Begin runs them in that order after the culling switch. The
 * constructor's flags can be replaced from the parameter table by ApplyParameters, and doubleSided
 * can only be set there.
 */
#include "Game/VisualFx/SnowBlendTechnique.h"

#include "Game/VisualFx/ShaderStates.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/Techniques/CombinerStage.h"
#include "Library/Graphics/Techniques/TechniqueParameter.h"

namespace {

using RS = RenderStates;

}  // namespace

SnowBlendTechnique::SnowBlendTechnique(bool _useColor, bool _useTexture, bool _useLightMap, bool _modulate2x,
                                       bool _addSignedColor)
    : Technique(1),
      useTexture(_useTexture),
      useColor(_useColor),
      useLightMap(_useLightMap),
      modulate2x(_modulate2x),
      addSignedColor(_addSignedColor) {}

SnowBlendTechnique::~SnowBlendTechnique() = default;

bool SnowBlendTechnique::Begin(RenderStatesBuffer* buffer) {
    // Culling is written only for double-sided props; otherwise it is left as the buffer already
    // had it.
    if (doubleSided) {
        buffer->Set(RS::CULLING, 0);
    }
    BaseStages(buffer);
    // Must run after BaseStages: in the textured case it overwrites the stage 2 Off that
    // BaseStages wrote whenever the light map is on.
    LightMapStages(buffer);
    buffer->Set(RS::ALPHA_TEST, 0);
    return Technique::Begin(buffer);
}

void SnowBlendTechnique::BaseStages(RenderStatesBuffer* buffer) const {
    if (useTexture) {
        if (useColor) {
            // Add signed centres the colour on grey: vertex colour 0.5 leaves the texture
            // unchanged, while higher values brighten it and lower ones darken it.
            const RS::CombinerOperation op = addSignedColor ? RS::COMBINEROP_ADD_SIGNED : RS::COMBINEROP_MODULATE;
            CombinerStage::Color(buffer, 0, op, RS::COMBINERARG_COLOR, RS::COMBINERARG_TEXTURE);
            CombinerStage::Alpha(buffer, 0, RS::COMBINEROP_MODULATE, RS::COMBINERARG_COLOR, RS::COMBINERARG_TEXTURE);
        } else {
            ShaderStates::Both(buffer, 0, RS::COMBINEROP_SELECTARG1, RS::COMBINERARG_TEXTURE);
            CombinerStage::LinearFilters(buffer, 0);
        }
        SnowStage(buffer);
        CombinerStage::Off(buffer, 2);
        buffer->Set(RS::ALPHA_BLENDING, 1);
    } else if (useColor) {
        ShaderStates::Both(buffer, 0, RS::COMBINEROP_SELECTARG1, RS::COMBINERARG_COLOR);
        // Stage 0's texture is unbound, so only the vertex colour is passed on.
        buffer->Set(RS::TEXTURE, static_cast<Texture*>(nullptr), 0);
        CombinerStage::Off(buffer, 1);
        buffer->Set(RS::ALPHA_BLENDING, 0);
    }
}

void SnowBlendTechnique::SnowStage(RenderStatesBuffer* buffer) {
    CombinerStage::Color(buffer, 1, RS::COMBINEROP_BLENDTEXTUREALPHA, RS::COMBINERARG_TEXTURE, RS::COMBINERARG_CURRENT);
    // Only the alpha argument is set; stage 1's alpha operation is not written here.
    buffer->Set(RS::COMBINER_ALPHAARG1, int(RS::COMBINERARG_TEXTURE), 1);
    CombinerStage::LinearFilters(buffer, 1);
}

void SnowBlendTechnique::LightMapStages(RenderStatesBuffer* buffer) const {
    if (!useLightMap) {
        CombinerStage::Off(buffer, 2);
        return;
    }
    CombinerStage::Color(buffer, 2, ShaderStates::Modulate(modulate2x), RS::COMBINERARG_CURRENT, RS::COMBINERARG_TEXTURE);
    CombinerStage::Alpha(buffer, 2, RS::COMBINEROP_DISABLE);
    CombinerStage::LinearFilters(buffer, 2);
    // Stage 3 is switched off so no later stage adds to the light-mapped result.
    CombinerStage::Off(buffer, 3);
}

void SnowBlendTechnique::InitParameters(Parameters& parameters) {
    parameters.CopyStartToDynamicValues();
    parameters.AddParameter("useVertexColor", useColor, -1);
    parameters.AddParameter("2x", modulate2x, -1);
    parameters.AddParameter("doubleSided", doubleSided, -1);
    parameters.AddParameter("useLightMap", useLightMap, -1);
    parameters.AddParameter("addSignedColor", addSignedColor, -1);
}

void SnowBlendTechnique::ApplyParameters(const Parameters& parameters) {
    TechniqueParameter::Read(parameters, "useVertexColor", useColor);
    TechniqueParameter::Read(parameters, "2x", modulate2x);
    TechniqueParameter::Read(parameters, "doubleSided", doubleSided);
    TechniqueParameter::Read(parameters, "useLightMap", useLightMap);
    TechniqueParameter::Read(parameters, "addSignedColor", addSignedColor);
}
