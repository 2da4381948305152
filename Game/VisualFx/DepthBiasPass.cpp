/*
 * A scope guard: the constructor pushes the biased projection and an identity world matrix and
 * applies them; the destructor pops both and applies what was below.
 */
#include "Game/VisualFx/DepthBiasPass.h"

#include "Game/VisualFx/DecalShader.h"
#include "Library/Graphics/GraphicsManager.h"

DepthBiasPass::DepthBiasPass(float depthBias) {
    GraphicsManager* const graphics = GraphicsManager::Instance();
    const Matrix4 projection = DecalShader::BuildDepthBiasProj(depthBias);
    graphics->PushMatrix(MATRIXSTACK_PROJECTION);
    graphics->SetMatrix(projection, MATRIXSTACK_PROJECTION);
    graphics->PushMatrix(MATRIXSTACK_WORLD);
    graphics->SetMatrix(Matrix4::IDENTITY, MATRIXSTACK_WORLD);
    graphics->ApplyMatrices();
}

DepthBiasPass::~DepthBiasPass() {
    GraphicsManager* const graphics = GraphicsManager::Instance();
    // Pops in the reverse order of the pushes.
    graphics->PopMatrix(MATRIXSTACK_WORLD);
    graphics->PopMatrix(MATRIXSTACK_PROJECTION);
    graphics->ApplyMatrices();
}
