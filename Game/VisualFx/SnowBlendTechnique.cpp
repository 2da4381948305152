#include "Game/VisualFx/SnowBlendTechnique.h"

#include "Game/VisualFx/ShaderParameters.h"
#include "Game/VisualFx/ShaderStates.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"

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
    if (doubleSided) {
        buffer->Set(RS::CULLING, 0);
    }
    BaseStages(buffer);
    LightMapStages(buffer);
    buffer->Set(RS::ALPHA_TEST, 0);
    return Technique::Begin(buffer);
}

void SnowBlendTechnique::BaseStages(RenderStatesBuffer* buffer) const {
    if (useTexture) {
        if (useColor) {
            const RS::CombinerOperation op = addSignedColor ? RS::COMBINEROP_ADD_SIGNED : RS::COMBINEROP_MODULATE;
            ShaderStates::ColorOp(buffer, 0, op, {RS::COMBINERARG_COLOR, RS::COMBINERARG_TEXTURE});
            ShaderStates::AlphaOp(buffer, 0, RS::COMBINEROP_MODULATE, {RS::COMBINERARG_COLOR, RS::COMBINERARG_TEXTURE});
        } else {
            ShaderStates::BothOps(buffer, 0, RS::COMBINEROP_SELECTARG1, {RS::COMBINERARG_TEXTURE});
            ShaderStates::LinearFilters(buffer, 0);
        }
        SnowStage(buffer);
        ShaderStates::BothOps(buffer, 2, RS::COMBINEROP_DISABLE);
        buffer->Set(RS::ALPHA_BLENDING, 1);
    } else if (useColor) {
        ShaderStates::BothOps(buffer, 0, RS::COMBINEROP_SELECTARG1, {RS::COMBINERARG_COLOR});
        buffer->Set(RS::TEXTURE, static_cast<Texture*>(nullptr), 0);
        ShaderStates::BothOps(buffer, 1, RS::COMBINEROP_DISABLE);
        buffer->Set(RS::ALPHA_BLENDING, 0);
    }
}

void SnowBlendTechnique::SnowStage(RenderStatesBuffer* buffer) {
    ShaderStates::ColorOp(buffer, 1, RS::COMBINEROP_BLENDTEXTUREALPHA, {RS::COMBINERARG_TEXTURE, RS::COMBINERARG_CURRENT});
    buffer->Set(RS::COMBINER_ALPHAARG1, int(RS::COMBINERARG_TEXTURE), 1);
    ShaderStates::LinearFilters(buffer, 1);
}

void SnowBlendTechnique::LightMapStages(RenderStatesBuffer* buffer) const {
    if (!useLightMap) {
        ShaderStates::BothOps(buffer, 2, RS::COMBINEROP_DISABLE);
        return;
    }
    ShaderStates::ColorOp(buffer, 2, ShaderStates::Modulate(modulate2x), {RS::COMBINERARG_CURRENT, RS::COMBINERARG_TEXTURE});
    ShaderStates::AlphaOp(buffer, 2, RS::COMBINEROP_DISABLE);
    ShaderStates::LinearFilters(buffer, 2);
    ShaderStates::BothOps(buffer, 3, RS::COMBINEROP_DISABLE);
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
    ShaderParameters::Read(parameters, "useVertexColor", useColor);
    ShaderParameters::Read(parameters, "2x", modulate2x);
    ShaderParameters::Read(parameters, "doubleSided", doubleSided);
    ShaderParameters::Read(parameters, "useLightMap", useLightMap);
    ShaderParameters::Read(parameters, "addSignedColor", addSignedColor);
}
