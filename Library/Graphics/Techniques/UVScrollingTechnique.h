#pragma once
#include "Library/Graphics/Technique.h"
#include "Library/Math/Vector2.h"

// Scrolls stage 0's texture coordinates by a speed (in texture units a second) times the game
// time, wrapping the texture.
class UVScrollingTechnique : public Technique {
public:
    UVScrollingTechnique() : Technique(1) {}

    bool Begin(RenderStatesBuffer* rs) override;
    void End() override;
    void InitParameters(Parameters& parameters) override;
    void ApplyParameters(const Parameters& parameters) override;
    // Drawn in place whatever the blend weight: the composites around it decide the sorting.
    bool NeedsAlphaSorting() const override { return false; }

    Vector2 linearSpeed = Vector2(0.0f, 0.0f);
};
