/*
 * Small helpers that write combiner, depth and blend states into a render-state buffer on top of
 * CombinerStage, so the game's techniques set these up the same way.
 */
#include "Game/VisualFx/ShaderStates.h"

#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/Techniques/CombinerStage.h"

using RS = RenderStates;

void ShaderStates::Both(RenderStatesBuffer* buffer, int stage, Operation op, Argument arg1) {
    CombinerStage::Color(buffer, stage, op, arg1);
    CombinerStage::Alpha(buffer, stage, op, arg1);
}

void ShaderStates::Both(RenderStatesBuffer* buffer, int stage, Operation op, Argument arg1, Argument arg2) {
    CombinerStage::Color(buffer, stage, op, arg1, arg2);
    CombinerStage::Alpha(buffer, stage, op, arg1, arg2);
}

void ShaderStates::AlphaBlending(RenderStatesBuffer* buffer, bool on) {
    if (on) {
        // On uses CombinerStage's standard blending; off only clears the blend switch and does not
        // write the blend factors.
        CombinerStage::StandardBlending(buffer);
    } else {
        buffer->Set(RS::ALPHA_BLENDING, 0);
    }
}

void ShaderStates::SolidSurface(RenderStatesBuffer* buffer, bool fading, bool lighting) {
    AlphaBlending(buffer, fading);
    buffer->Set(RS::ZWRITE, 1);
    buffer->Set(RS::ZTEST, 1);
    buffer->Set(RS::CULLING, 2);
    buffer->Set(RS::LIGHTING, lighting ? 1 : 0);
    buffer->Set(RS::ALPHA_TEST, 0);
    buffer->Set(RS::ALPHA_COMPARE, int(RS::COMPARE_GREATEREQUAL));
    buffer->Set(RS::ALPHA_REFERENCE, 128);
}

ShaderStates::Operation ShaderStates::Modulate(bool doubled) {
    return doubled ? RS::COMBINEROP_MODULATE_2X : RS::COMBINEROP_MODULATE;
}
