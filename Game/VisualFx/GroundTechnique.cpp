/*
 * Programs the ground's texture stages in Begin. Stage 0 takes the base texture and stage 1 blends
 * in the second. After that comes either the doubled vertex colour alone, or the light map, an
 * optional projected shadow map and then the vertex colour. Because the stages shift with the
 * options, the vertex-colour stage lands on 2, 3 or 4. When shadowMap is set, Begin loads
 * projectorMatrix into stage 3's texture matrix and End restores the identity, so the two calls
 * must be paired.
 */
#include "Game/VisualFx/GroundTechnique.h"

#include "Game/VisualFx/ShaderStates.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/Techniques/CombinerStage.h"
#include "Library/Graphics/Techniques/TechniqueParameter.h"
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
    CombinerStage::Color(buffer, 0, RS::COMBINEROP_SELECTARG1, RS::COMBINERARG_TEXTURE);
    // The second texture by the vertex alpha over the first, on the first coordinate set.
    CombinerStage::Color(buffer, 1, RS::COMBINEROP_BLENDCOLORALPHA, RS::COMBINERARG_TEXTURE, RS::COMBINERARG_CURRENT);
    // Stage 1 reads coordinate set 0, the same set as stage 0.
    buffer->Set(RS::COMBINER_TEXCOORDSOURCE, 0, 1);
    if (useLightMap) {
        LightMapStages(buffer);
    } else {
        // Without a light map, stage 2 is the last working stage; stages 3 and 4 are switched off
        // explicitly.
        CombinerStage::Color(buffer, 2, RS::COMBINEROP_MODULATE_2X, RS::COMBINERARG_COLOR, RS::COMBINERARG_CURRENT);
        CombinerStage::Color(buffer, 3, RS::COMBINEROP_DISABLE);
        CombinerStage::Color(buffer, 4, RS::COMBINEROP_DISABLE);
    }
    buffer->Set(RS::ALPHA_TEST, 0);
    buffer->Set(RS::ALPHA_BLENDING, 0);
    return Technique::Begin(buffer);
}

// The light map on the second coordinate set, then the shadow map when there is one, then the
// vertex colour doubled.
void GroundTechnique::LightMapStages(RenderStatesBuffer* buffer) const {
    // Modulate chooses doubled multiplication when modulate2x is set.
    CombinerStage::Color(buffer, 2, ShaderStates::Modulate(modulate2x), RS::COMBINERARG_CURRENT, RS::COMBINERARG_TEXTURE);
    buffer->Set(RS::COMBINER_TEXCOORDSOURCE, 1, 2);
    // With a shadow map, stage 3 is the shadow, 4 the vertex colour and 5 off; without one, 3 is
    // the vertex colour and 4 is off.
    unsigned char next = SHADOW_STAGE;
    if (shadowMap) {
        CombinerStage::Color(buffer, next, RS::COMBINEROP_MODULATE, RS::COMBINERARG_TEXTURE, RS::COMBINERARG_CURRENT);
        // Clamping keeps the shadow from repeating outside the projected area.
        CombinerStage::Address(buffer, next, RS::ADDRESS_CLAMP);
        // Coordinates are generated per vertex and projected through this stage's texture matrix,
        // which Begin loaded.
        buffer->Set(RS::COMBINER_TEXCOORDSOURCE, RenderDevice::TEXCOORDSOURCE_GENERATED, next);
        buffer->Set(RS::COMBINER_TRANSFORM, RenderDevice::TRANSFORM_PROJECTIVE, next);
        buffer->Set(RS::SAMPLER_MAGFILTER, int(RS::FILTER_LINEAR), next);
        buffer->Set(RS::SAMPLER_MINFILTER, int(RS::FILTER_LINEAR), next);
        ++next;
    }
    CombinerStage::Color(buffer, next, RS::COMBINEROP_MODULATE_2X, RS::COMBINERARG_COLOR, RS::COMBINERARG_CURRENT);
    // Disables the stage after the last one in use, which ends the chain.
    CombinerStage::Color(buffer, static_cast<unsigned char>(next + 1), RS::COMBINEROP_DISABLE);
}

void GroundTechnique::End() {
    if (shadowMap) {
        // Resets only when shadowMap is set, matching what Begin loaded.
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
    TechniqueParameter::Read(parameters, "2x", modulate2x);
    TechniqueParameter::Read(parameters, "useLightMap", useLightMap);
    TechniqueParameter::Read(parameters, "shadowMap", shadowMap);
}
