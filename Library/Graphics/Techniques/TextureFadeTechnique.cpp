/*
 * Draws the texture (times the vertex colour when useColor is set) with its alpha multiplied by
 * the constant's alpha. It always blends and turns stage 1 off. Begin copies the blend weight into
 * the constant's alpha each time.
 */
#include "Library/Graphics/Techniques/TextureFadeTechnique.h"

#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/Techniques/CombinerStage.h"

namespace {

using RS = RenderStates;

}  // namespace

TextureFadeTechnique::TextureFadeTechnique(bool _useColor) : Technique(1), useColor(_useColor) {}

bool TextureFadeTechnique::Begin(RenderStatesBuffer* rs) {
    if (useColor) {
        CombinerStage::Color(rs, 0, RS::COMBINEROP_MODULATE, RS::COMBINERARG_TEXTURE, RS::COMBINERARG_COLOR);
    } else {
        CombinerStage::Color(rs, 0, RS::COMBINEROP_SELECTARG1, RS::COMBINERARG_TEXTURE);
    }
    CombinerStage::Alpha(rs, 0, RS::COMBINEROP_MODULATE, RS::COMBINERARG_TEXTURE, RS::COMBINERARG_CONSTANT);
    CombinerStage::Off(rs, 1);
    CombinerStage::StandardBlending(rs);
    // For example, a weight of 0.25 with texture alpha 1 gives an alpha of 0.25. The colour's RGB
    // stays as set.
    color.alpha = blendWeight;
    rs->Set(RS::COMBINER_CONSTANT, color, 0);
    return Technique::Begin(rs);
}
