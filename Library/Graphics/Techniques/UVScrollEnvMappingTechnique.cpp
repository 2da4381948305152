/*
 * Shows a base texture on stage 0, with its alpha taken from the constant. At full weight, Begin
 * also programs stages 1 and 2, which mask in the scrolling environment. It also advances the
 * scroll by one step and loads it as stage 2's texture matrix. PreRender then sets the constant
 * and blending for each item from the weight. End resets stage 2's matrix. Because uv only ever
 * accumulates, the speed counts per Begin, not per second.
 */
#include "Library/Graphics/Techniques/UVScrollEnvMappingTechnique.h"

#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/Techniques/CombinerStage.h"
#include "Library/Graphics/Techniques/TechniqueParameter.h"
#include "Library/Graphics/wii/RenderDevice.h"
#include "Library/Math/Math.h"
#include "Library/Math/Matrix4.h"

namespace {

using RS = RenderStates;

constexpr int SCROLL_STAGE = 2;

}  // namespace

bool UVScrollEnvMappingTechnique::Begin(RenderStatesBuffer* rs) {
    CombinerStage::Color(rs, 0, RS::COMBINEROP_SELECTARG1, RS::COMBINERARG_TEXTURE);
    CombinerStage::Alpha(rs, 0, RS::COMBINEROP_SELECTARG1, RS::COMBINERARG_CONSTANT);
    // Any weight below 1 switches stages 1 and 2 off, so a fading object loses its environment
    // layer.
    if (blendWeight >= 1.0f) {
        SetScrollingStages(rs);
    } else {
        CombinerStage::Off(rs, 1);
        CombinerStage::Off(rs, 2);
    }
    rs->Set(RS::COMBINER_TEXCOORDSOURCE, 0, 0);
    rs->Set(RS::COMBINER_TEXCOORDSOURCE, 0, 1);
    return Technique::Begin(rs);
}

void UVScrollEnvMappingTechnique::SetScrollingStages(RenderStatesBuffer* rs) {
    CombinerStage::Color(rs, 1, RS::COMBINEROP_SELECTARG1, RS::COMBINERARG_CURRENT);
    CombinerStage::Alpha(rs, 1, RS::COMBINEROP_MODULATE, RS::COMBINERARG_TEXTURE);
    // Stage 2 mixes the previous colour with the environment texture, weighted by the alpha that
    // stage 1 passed on.
    CombinerStage::Color(rs, 2, RS::COMBINEROP_BLENDCURRENTALPHA, RS::COMBINERARG_CURRENT, RS::COMBINERARG_TEXTURE);
    CombinerStage::Alpha(rs, 2, RS::COMBINEROP_DISABLE);
    // For example, a speed of (0.01, 0) moves uv.x by 1.0 after 100 Begins. With wrap addressing,
    // that is one full cycle.
    uv += linearSpeed;
    Matrix4 translation;
    CalcTranslationMatrix(uv, translation);
    GraphicsManager::Instance()->SetTextureMatrix(translation, SCROLL_STAGE);
    rs->Set(RS::COMBINER_TRANSFORM, RenderDevice::TRANSFORM_MATRIX, SCROLL_STAGE);
    rs->Set(RS::COMBINER_TEXCOORDSOURCE, 0, SCROLL_STAGE);
    CombinerStage::Address(rs, SCROLL_STAGE, RS::ADDRESS_WRAP);
}

void UVScrollEnvMappingTechnique::PreRender(RenderStatesBuffer* rs) {
    // For example, a weight of 0.5 puts 0.5 in the constant's alpha, so the base drawn by stage 0
    // is half transparent. A weight within epsilon below 1 counts as opaque: the constant is white
    // and blending is off.
    if (blendWeight < 1.0f - Math::FLOAT_EPSILON) {
        rs->Set(RS::COMBINER_CONSTANT, Color(1.0f, 1.0f, 1.0f, blendWeight), 0);
        CombinerStage::StandardBlending(rs);
    } else {
        rs->Set(RS::COMBINER_CONSTANT, Color::WHITE, 0);
        rs->Set(RS::ALPHA_BLENDING, 0);
    }
}

void UVScrollEnvMappingTechnique::End() {
    // The reset runs even when Begin skipped the scroll, so stage 2 never keeps a translation.
    GraphicsManager::Instance()->SetTextureMatrix(Matrix4::IDENTITY, SCROLL_STAGE);
    Technique::End();
}

void UVScrollEnvMappingTechnique::InitParameters(Parameters& parameters) {
    // The start values are copied to the dynamic ones before LinearSpeed is added, with a default
    // of (0, 0).
    parameters.CopyStartToDynamicValues();
    parameters.AddParameter(TechniqueParameter::LINEAR_SPEED, Vector2(0.0f, 0.0f));
}

void UVScrollEnvMappingTechnique::ApplyParameters(const Parameters& parameters) {
    // TechniqueManager::Begin calls this before Begin when a parameter set is given. Since one
    // object serves every item of the type, the speed stays until the next set overrides it.
    TechniqueParameter::Read(parameters, TechniqueParameter::LINEAR_SPEED, linearSpeed);
}
