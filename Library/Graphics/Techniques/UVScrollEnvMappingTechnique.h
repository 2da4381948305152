#pragma once
#include "Library/Graphics/Technique.h"
#include "Library/Math/Vector2.h"

// A base texture with an environment texture scrolling over it, blended in by the mask in the
// second texture's alpha. The scroll advances by the speed once per Begin and is kept between
// frames. Fading (a blend weight below 1) drops the environment and blends the base alone.
class UVScrollEnvMappingTechnique : public Technique {
public:
    UVScrollEnvMappingTechnique() : Technique(1) {}

    bool Begin(RenderStatesBuffer* rs) override;
    void End() override;
    void InitParameters(Parameters& parameters) override;
    void ApplyParameters(const Parameters& parameters) override;
    void PreRender(RenderStatesBuffer* rs) override;
    // Drawn in place whatever the blend weight.
    bool NeedsAlphaSorting() const override { return false; }

    Vector2 linearSpeed = Vector2(0.0f, 0.0f);
    Vector2 uv = Vector2(0.0f, 0.0f);

private:
    void SetScrollingStages(RenderStatesBuffer* rs);
};
