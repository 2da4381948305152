/*
 * Configures a two-pass technique; the base is built with two passes. Pass 0 writes depth only.
 * Pass 1 redraws colour only where depth equals what pass 0 laid: lit vertex colour times texture,
 * then times a constant whose alpha is blendWeight, optionally followed by a light-map stage.
 * Begin and End defer to the base.
 */
#include "Game/VisualFx/CharacterOverlayTechnique.h"

#include "Game/VisualFx/ShaderStates.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/Techniques/CombinerStage.h"

namespace {

using RS = RenderStates;

}  // namespace

CharacterOverlayTechnique::CharacterOverlayTechnique(const Color& _ambientColor, const Color& _vertexColor,
                                                     bool _useLightMap, bool _modulate2x, bool _enableAlphaTest)
    : Technique(2),
      ambientColor(_ambientColor),
      vertexColor(_vertexColor),
      useLightMap(_useLightMap),
      modulate2x(_modulate2x),
      enableAlphaTest(_enableAlphaTest) {}

CharacterOverlayTechnique::~CharacterOverlayTechnique() = default;

bool CharacterOverlayTechnique::Begin(RenderStatesBuffer* buffer) {
    return Technique::Begin(buffer);
}

bool CharacterOverlayTechnique::Pass(unsigned int index, RenderStatesBuffer* buffer) {
    // Indices other than 0 and 1 set nothing but still report success.
    if (index == 0) {
        DepthPass(buffer);
    } else if (index == 1) {
        ColourPass(buffer);
    }
    return true;
}

void CharacterOverlayTechnique::End() {
    Technique::End();
}

void CharacterOverlayTechnique::DepthPass(RenderStatesBuffer* buffer) const {
    // Colour writes and blending are off, so this pass leaves only depth behind.
    buffer->Set(RS::COLOR_WRITE, 0);
    buffer->Set(RS::ALPHA_BLENDING, 0);
    buffer->Set(RS::ZTEST, 1);
    buffer->Set(RS::ZWRITE, 1);
    buffer->Set(RS::ZCOMPARE, int(RS::COMPARE_LESSEQUAL));
}

void CharacterOverlayTechnique::ColourPass(RenderStatesBuffer* buffer) const {
    buffer->Set(RS::LIGHTING, 1);
    buffer->Set(RS::AMBIENT, ambientColor);
    ShaderStates::Both(buffer, 0, RS::COMBINEROP_MODULATE, RS::COMBINERARG_COLOR, RS::COMBINERARG_TEXTURE);
    ShaderStates::Both(buffer, 1, RS::COMBINEROP_MODULATE, RS::COMBINERARG_CURRENT, RS::COMBINERARG_CONSTANT);
    CombinerStage::Off(buffer, 2);
    CombinerStage::LinearFilters(buffer, 0);
    CombinerStage::StandardBlending(buffer);
    // Reference and comparison stay as the outer states hold them.
    buffer->Set(RS::ALPHA_TEST, enableAlphaTest ? 1 : 0);
    buffer->Set(RS::COLOR_WRITE, 1);
    // Equal comparison colours only the front-most surface laid in pass 0, so each pixel is
    // blended once.
    buffer->Set(RS::ZCOMPARE, int(RS::COMPARE_EQUAL));
    // The constant's alpha carries blendWeight into stage 1: a weight of 0.4 scales the result's
    // alpha by 0.4.
    buffer->Set(RS::COMBINER_CONSTANT, Color(1.0f, 1.0f, 1.0f, blendWeight), 1);
    // Overrides stage 1's colour to current times texture 1, doubled when modulate2x is set, and
    // disables stage 2's colour. Stage 1's alpha setup from above is left as it was.
    if (useLightMap) {
        CombinerStage::LinearFilters(buffer, 1);
        CombinerStage::Color(buffer, 1, ShaderStates::Modulate(modulate2x), RS::COMBINERARG_CURRENT, RS::COMBINERARG_TEXTURE);
        CombinerStage::Color(buffer, 2, RS::COMBINEROP_DISABLE);
    }
}
