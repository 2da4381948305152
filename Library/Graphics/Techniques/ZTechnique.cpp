/*
 * Writes the two depth switches into the render-state buffer, then returns whatever the base
 * technique's Begin returns.
 */
#include "Library/Graphics/Techniques/ZTechnique.h"

#include "Library/Graphics/RenderStatesBufferTemplate.h"

ZTechnique::ZTechnique(bool _zBuffering, bool _zWrite) : Technique(1), zBuffering(_zBuffering), zWrite(_zWrite) {}

bool ZTechnique::Begin(RenderStatesBuffer* rs) {
    rs->Set(RenderStates::ZTEST, zBuffering ? 1 : 0);
    rs->Set(RenderStates::ZWRITE, zWrite ? 1 : 0);
    return Technique::Begin(rs);
}
