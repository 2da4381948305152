#pragma once
#include "Library/Graphics/Technique.h"

// A base texture with an environment map reflected on it where the mask (the second texture's
// alpha) says: the environment's coordinates come from the view-space normal, spherically
// mapped. The render states set the three stages' combiners; each item then programs the
// coordinate generators and the stage order on the graphics library directly, which the
// render-state cache does not know, and hands the three stages back to it afterwards.
class SphericalEnvMappingTechnique : public Technique {
public:
    static constexpr int STAGE_COUNT = 3;

    SphericalEnvMappingTechnique() : Technique(1) {}

    bool Begin(RenderStatesBuffer* rs) override;
    void PreRender(RenderStatesBuffer* rs) override;
    void PostRender() override;
    // A reflective surface is opaque whatever its weight.
    bool NeedsAlphaSorting() const override { return false; }
};
