/*
 * Draws alpha-tested foliage in two passes, which the Technique base runs by index. The depth pass
 * writes depth only where the texture alpha reaches the reference value. The colour pass then
 * draws only where the depth equals what was written, alpha-blended at the blend weight. Settings
 * reach the four fields through InitParameters and ApplyParameters under matching names.
 */
#include "Game/VisualFx/FadeTreeTechnique.h"

#include "Game/VisualFx/ShaderStates.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/Techniques/CombinerStage.h"
#include "Library/Graphics/Techniques/TechniqueParameter.h"

namespace {

using RS = RenderStates;

}  // namespace

// Two passes, matching the two indices Pass acts on.
FadeTreeTechnique::FadeTreeTechnique() : Technique(2) {}

FadeTreeTechnique::~FadeTreeTechnique() = default;

bool FadeTreeTechnique::Begin(RenderStatesBuffer* buffer) {
    return Technique::Begin(buffer);
}

bool FadeTreeTechnique::Pass(unsigned int index, RenderStatesBuffer* buffer) {
    if (index == 0) {
        DepthPass(buffer);
    } else if (index == 1) {
        ColourPass(buffer);
    }
    // Every index answers true, including indices past 1, which set no states.
    return true;
}

void FadeTreeTechnique::End() {
    Technique::End();
}

void FadeTreeTechnique::DepthPass(RenderStatesBuffer* buffer) const {
    CombinerStage::Color(buffer, 0, RS::COMBINEROP_MODULATE);
    buffer->Set(RS::ALPHA_TEST, 1);
    buffer->Set(RS::ALPHA_BLENDING, 0);
    // A texel lays depth when its alpha is at least referenceValue: with 128, alpha 127 is
    // discarded and 128 is kept.
    buffer->Set(RS::ALPHA_COMPARE, int(RS::COMPARE_GREATEREQUAL));
    buffer->Set(RS::ALPHA_REFERENCE, referenceValue);
    buffer->Set(RS::ZTEST, 1);
    buffer->Set(RS::ZWRITE, 1);
    buffer->Set(RS::ZCOMPARE, int(RS::COMPARE_LESSEQUAL));
    // Colour and alpha writes are off, so this pass changes only the depth buffer.
    buffer->Set(RS::COLOR_WRITE, 0);
    buffer->Set(RS::ALPHA_WRITE, 0);
    // Culling is only ever switched off here; when not double-sided, the outer culling state stays
    // as it was.
    if (doubleSided) {
        buffer->Set(RS::CULLING, 0);
    }
    CombinerStage::Alpha(buffer, 0, RS::COMBINEROP_SELECTARG1, RS::COMBINERARG_TEXTURE);
    CombinerStage::Alpha(buffer, 1, RS::COMBINEROP_DISABLE);
}

void FadeTreeTechnique::ColourPass(RenderStatesBuffer* buffer) const {
    buffer->Set(RS::ALPHA_TEST, 0);
    // Blend factors as the outer states hold them.
    buffer->Set(RS::ALPHA_BLENDING, 1);
    buffer->Set(RS::ZWRITE, 0);
    buffer->Set(RS::ZTEST, 1);
    // Equal depth with depth writes off limits drawing to the surface the depth pass left nearest,
    // so overlapping leaves are not blended over one another.
    buffer->Set(RS::ZCOMPARE, int(RS::COMPARE_EQUAL));
    buffer->Set(RS::COLOR_WRITE, 1);
    buffer->Set(RS::ALPHA_WRITE, 1);
    if (doubleSided) {
        buffer->Set(RS::CULLING, 0);
    }
    CombinerStage::Color(buffer, 0, RS::COMBINEROP_SELECTARG1, RS::COMBINERARG_TEXTURE);
    // Alpha comes from the constant alone, not from the texture: with a blend weight of 0.4, every
    // drawn pixel is 40% opaque.
    CombinerStage::Alpha(buffer, 0, RS::COMBINEROP_SELECTARG1, RS::COMBINERARG_CONSTANT);
    buffer->Set(RS::COMBINER_CONSTANT, Color(blendWeight, blendWeight, blendWeight, blendWeight), 0);
    if (useLightMap) {
        CombinerStage::Color(buffer, 1, ShaderStates::Modulate(modulate2x), RS::COMBINERARG_CURRENT, RS::COMBINERARG_TEXTURE);
    } else {
        CombinerStage::Off(buffer, 1);
    }
    // Stage 2 is switched off so that nothing after the optional light map changes the colour.
    CombinerStage::Off(buffer, 2);
    CombinerStage::LinearFilters(buffer, 0);
    CombinerStage::LinearFilters(buffer, 1);
}

void FadeTreeTechnique::InitParameters(Parameters& parameters) {
    parameters.CopyStartToDynamicValues();
    parameters.AddParameter("ReferenceValue", referenceValue, -1);
    parameters.AddParameter("2x", modulate2x, -1);
    parameters.AddParameter("lightMap", useLightMap, -1);
    parameters.AddParameter("doubleSided", doubleSided, -1);
}

void FadeTreeTechnique::ApplyParameters(const Parameters& parameters) {
    TechniqueParameter::Read(parameters, "ReferenceValue", referenceValue);
    TechniqueParameter::Read(parameters, "2x", modulate2x);
    TechniqueParameter::Read(parameters, "lightMap", useLightMap);
    TechniqueParameter::Read(parameters, "doubleSided", doubleSided);
}
