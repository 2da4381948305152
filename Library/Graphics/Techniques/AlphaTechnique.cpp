/*
 * Writes all six alpha states from the public fields at each Begin, so a change to the fields
 * after construction takes effect at the next draw.
 */
#include "Library/Graphics/Techniques/AlphaTechnique.h"

#include "Library/Graphics/RenderStatesBufferTemplate.h"

AlphaTechnique::AlphaTechnique(bool _alphaTest, bool _alphaBlending)
    : Technique(1), alphaTest(_alphaTest), alphaBlending(_alphaBlending) {}

// The compare, reference and blend factors are written even when their switch is off, so the
// buffer always carries this technique's values for them.
bool AlphaTechnique::Begin(RenderStatesBuffer* rs) {
    rs->Set(RenderStates::ALPHA_TEST, alphaTest ? 1 : 0);
    rs->Set(RenderStates::ALPHA_COMPARE, int(compareFunc));
    rs->Set(RenderStates::ALPHA_REFERENCE, alphaReference);
    rs->Set(RenderStates::ALPHA_BLENDING, alphaBlending ? 1 : 0);
    rs->Set(RenderStates::SOURCE_BLEND, int(sourceBlend));
    rs->Set(RenderStates::DESTINATION_BLEND, int(destBlend));
    return Technique::Begin(rs);
}
