#include "Game/VisualFx/GroundTechnique.h"

#include "Game/VisualFx/ShaderParameters.h"
#include "Game/VisualFx/ShaderStates.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/wii/RenderDevice.h"

namespace {

using RS = RenderStates;

}  // namespace

GroundTechnique::GroundTechnique(bool _useLightMap, bool _modulate2x, bool _shadowMap)
    : Technique(1), modulate2x(_modulate2x), useLightMap(_useLightMap), shadowMap(_shadowMap) {}

GroundTechnique::~GroundTechnique() = default;

bool GroundTechnique::Begin(RenderStatesBuffer* buffer) {
    if (shadowMap) {
        GraphicsManager::Instance()->SetTextureMatrix(projectorMatrix, SHADOW_STAGE);
    }
    ShaderStates::ColorOp(buffer, 0, RS::COMBINEROP_SELECTARG1, {RS::COMBINERARG_TEXTURE});
    // The second texture by the vertex alpha over the first, on the first coordinate set.
    ShaderStates::ColorOp(buffer, 1, RS::COMBINEROP_BLENDCOLORALPHA, {RS::COMBINERARG_TEXTURE, RS::COMBINERARG_CURRENT});
    buffer->Set(RS::COMBINER_TEXCOORDSOURCE, 0, 1);
    if (useLightMap) {
        LightMapStages(buffer);
    } else {
        ShaderStates::ColorOp(buffer, 2, RS::COMBINEROP_MODULATE_2X, {RS::COMBINERARG_COLOR, RS::COMBINERARG_CURRENT});
        ShaderStates::ColorOp(buffer, 3, RS::COMBINEROP_DISABLE);
        ShaderStates::ColorOp(buffer, 4, RS::COMBINEROP_DISABLE);
    }
    buffer->Set(RS::ALPHA_TEST, 0);
    buffer->Set(RS::ALPHA_BLENDING, 0);
    return Technique::Begin(buffer);
}

// The light map on the second coordinate set, then the shadow map when there is one, then the
// vertex colour doubled.
void GroundTechnique::LightMapStages(RenderStatesBuffer* buffer) const {
    ShaderStates::ColorOp(buffer, 2, ShaderStates::Modulate(modulate2x), {RS::COMBINERARG_CURRENT, RS::COMBINERARG_TEXTURE});
    buffer->Set(RS::COMBINER_TEXCOORDSOURCE, 1, 2);
    unsigned char next = SHADOW_STAGE;
    if (shadowMap) {
        ShaderStates::ColorOp(buffer, next, RS::COMBINEROP_MODULATE, {RS::COMBINERARG_TEXTURE, RS::COMBINERARG_CURRENT});
        ShaderStates::Addressing(buffer, next, RS::ADDRESS_CLAMP, RS::ADDRESS_CLAMP);
        buffer->Set(RS::COMBINER_TEXCOORDSOURCE, RenderDevice::TEXCOORDSOURCE_GENERATED, next);
        buffer->Set(RS::COMBINER_TRANSFORM, RenderDevice::TRANSFORM_PROJECTIVE, next);
        buffer->Set(RS::SAMPLER_MAGFILTER, int(RS::FILTER_LINEAR), next);
        buffer->Set(RS::SAMPLER_MINFILTER, int(RS::FILTER_LINEAR), next);
        ++next;
    }
    ShaderStates::ColorOp(buffer, next, RS::COMBINEROP_MODULATE_2X, {RS::COMBINERARG_COLOR, RS::COMBINERARG_CURRENT});
    ShaderStates::ColorOp(buffer, static_cast<unsigned char>(next + 1), RS::COMBINEROP_DISABLE);
}

void GroundTechnique::End() {
    if (shadowMap) {
        GraphicsManager::Instance()->SetTextureMatrix(Matrix4::IDENTITY, SHADOW_STAGE);
    }
    Technique::End();
}

void GroundTechnique::InitParameters(Parameters& parameters) {
    parameters.CopyStartToDynamicValues();
    parameters.AddParameter("2x", modulate2x, -1);
    parameters.AddParameter("useLightMap", useLightMap, -1);
    parameters.AddParameter("shadowMap", shadowMap, -1);
}

void GroundTechnique::ApplyParameters(const Parameters& parameters) {
    ShaderParameters::Read(parameters, "2x", modulate2x);
    ShaderParameters::Read(parameters, "useLightMap", useLightMap);
    ShaderParameters::Read(parameters, "shadowMap", shadowMap);
}
