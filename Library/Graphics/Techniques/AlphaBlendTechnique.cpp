/*
 * Writes blending on and the alpha test off into the outer buffer, then answers what Technique's
 * Begin answers, which is true.
 */
#include "Library/Graphics/Techniques/AlphaBlendTechnique.h"

#include "Library/Graphics/RenderStatesBufferTemplate.h"

bool AlphaBlendTechnique::Begin(RenderStatesBuffer* rs) {
    rs->Set(RenderStates::ALPHA_BLENDING, 1);
    rs->Set(RenderStates::ALPHA_TEST, 0);
    return Technique::Begin(rs);
}
