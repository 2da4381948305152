/*
 * Writes texture-stage and blend states into a caller's RenderStatesBuffer: Set makes stage 0
 * multiply its two arguments in colour and alpha, and SetBlendedTexture binds a texture for
 * alpha-blended drawing that is depth-tested but leaves depth untouched.
 */
#include "Game/GameElements/ModulatedStages.h"

#include "Library/Graphics/RenderStates.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"

using RS = RenderStates;

void ModulatedStages::Set(RenderStatesBuffer& states, int firstArgument, int secondArgument) {
    states.Set(RS::COMBINER_COLOROP, int(RS::COMBINEROP_MODULATE), 0);
    states.Set(RS::COMBINER_COLORARG1, firstArgument, 0);
    states.Set(RS::COMBINER_COLORARG2, secondArgument, 0);
    states.Set(RS::COMBINER_ALPHAOP, int(RS::COMBINEROP_MODULATE), 0);
    states.Set(RS::COMBINER_ALPHAARG1, firstArgument, 0);
    states.Set(RS::COMBINER_ALPHAARG2, secondArgument, 0);
    // Turning stage 1 off ends the combiner chain after stage 0, so no later stage changes the
    // product of the two arguments.
    states.Set(RS::COMBINER_COLOROP, int(RS::COMBINEROP_DISABLE), 1);
    states.Set(RS::COMBINER_ALPHAOP, int(RS::COMBINEROP_DISABLE), 1);
}

void ModulatedStages::SetBlendedTexture(RenderStatesBuffer& states, Texture* texture, int culling) {
    states.Set(RS::TEXTURE, texture, 0);
    states.Set(RS::ZWRITE, 0, 0);
    states.Set(RS::ZTEST, 1, 0);
    states.Set(RS::CULLING, culling, 0);
    states.Set(RS::ALPHA_BLENDING, 1, 0);
    states.Set(RS::SOURCE_BLEND, int(RS::BLEND_SOURCEALPHA), 0);
    states.Set(RS::DESTINATION_BLEND, int(RS::BLEND_INVSOURCEALPHA), 0);
}
