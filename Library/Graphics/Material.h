#pragma once
#include "Library/Graphics/BaseMaterial.h"
#include "Library/Graphics/RenderStatesCollectionTemplate.h"
#include "Library/Graphics/RenderStatesFwd.h"

// A material with its own fixed render states, pushed as one collection before each draw. The
// collection always holds the TEXTURE state of the eight stages, kept in step with the
// textures; whether the material needs alpha sorting is read from its ALPHA_BLENDING entry at
// each texture change.
class Material : public BaseMaterial {
public:
    Material();
    ~Material() override;

    void AddTexture(Texture* texture, bool addReference) override;
    void SetTexture(unsigned int i, Texture* newTexture, bool addReference) override;
    RenderStatesCollection* GetRenderStates() override { return &renderStates; }

    void UpdateRenderStates();

private:
    RenderStatesCollection renderStates;
};
