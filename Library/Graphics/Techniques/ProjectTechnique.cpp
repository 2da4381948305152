/*
 * Projects a texture onto geometry from a projector. Init, or the two setters, choose the stage
 * and texture and build the projector matrix. Begin loads that matrix as the stage's texture
 * matrix and sets the stage to generate projective coordinates from it, with clamped addressing
 * and linear filtering. End puts the identity back on the same stage. Because of this, `stage`
 * must not change between Begin and End.
 */
#include "Library/Graphics/Techniques/ProjectTechnique.h"

#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/Techniques/CombinerStage.h"
#include "Library/Graphics/wii/RenderDevice.h"

namespace {

using RS = RenderStates;

}  // namespace

void ProjectTechnique::Init(int _stage, Texture* _texture, const Matrix4& _viewProjection) {
    SetTextureStage(_stage, _texture, true);
    SetViewProjection(_viewProjection);
}

void ProjectTechnique::SetViewProjection(const Matrix4& matrix) {
    // The bias halves clip x and y, flips y and shifts both by half, so after the divide by w: x
    // -1 → 0, x 1 → 1, y 1 → 0, y -1 → 1.
    projectorMatrix = matrix * Matrix4::CreateScale(0.5f, -0.5f, 1.0f) * Matrix4::CreateTranslation(0.5f, 0.5f, 0.0f);
}

void ProjectTechnique::SetTextureStage(int _stage, Texture* _texture, bool forgetOldStage) {
    oldStage = forgetOldStage ? -1 : stage;
    stage = _stage;
    texture = _texture;
}

bool ProjectTechnique::Begin(RenderStatesBuffer* rs) {
    GraphicsManager::Instance()->SetTextureMatrix(projectorMatrix, stage);
    // Stage 0 has no earlier result to multiply, so it takes the texture alone.
    if (stage == 0) {
        CombinerStage::Color(rs, 0, RS::COMBINEROP_SELECTARG1, RS::COMBINERARG_TEXTURE);
        CombinerStage::Alpha(rs, 0, RS::COMBINEROP_SELECTARG1, RS::COMBINERARG_TEXTURE);
    } else {
        CombinerStage::Color(rs, stage, RS::COMBINEROP_MODULATE, RS::COMBINERARG_TEXTURE, RS::COMBINERARG_CURRENT);
        CombinerStage::Alpha(rs, stage, RS::COMBINEROP_MODULATE, RS::COMBINERARG_TEXTURE, RS::COMBINERARG_CURRENT);
    }
    // Per-stage states are indexed by an unsigned char, so the stage is narrowed once here.
    const unsigned char s = static_cast<unsigned char>(stage);
    // With clamping, coordinates outside 0..1 take the edge texels instead of repeating the
    // texture.
    CombinerStage::Address(rs, stage, RS::ADDRESS_CLAMP);
    rs->Set(RS::COMBINER_TEXCOORDSOURCE, RenderDevice::TEXCOORDSOURCE_GENERATED, s);
    rs->Set(RS::COMBINER_TRANSFORM, RenderDevice::TRANSFORM_PROJECTIVE, s);
    rs->Set(RS::SAMPLER_MAGFILTER, int(RS::FILTER_LINEAR), s);
    rs->Set(RS::SAMPLER_MINFILTER, int(RS::FILTER_LINEAR), s);
    rs->Set(RS::TEXTURE, texture, s);
    return Technique::Begin(rs);
}

void ProjectTechnique::End() {
    // Without this reset, the next technique using the stage would inherit the projection.
    GraphicsManager::Instance()->SetTextureMatrix(Matrix4::IDENTITY, stage);
    Technique::End();
}
