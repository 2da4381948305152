#pragma once
#include "Library/Graphics/Technique.h"
#include "Library/Math/Matrix4.h"

// Decals on the ground: a texture (tinted by the vertex colours when asked) blended over what
// is drawn (alpha blended, multiplied or added, by "ColorBlend"), through a projection whose
// near plane is moved by the bias. Drawers of shadows and decals on the ground use
// BuildDepthBiasProj for their own projections.
class DecalShader : public Technique {
public:
    DecalShader();
    ~DecalShader() override;

    // Pushes the biased projection.
    bool Begin(RenderStatesBuffer* buffer) override;
    // Pops it again.
    void End() override;
    // Declares the parameters with fixed defaults, whatever the fields hold.
    void InitParameters(Parameters& parameters) override;
    void ApplyParameters(const Parameters& parameters) override;
    void PreRender(RenderStatesBuffer*) override {}
    void PostRender() override {}
    // Decals are drawn after what they lie on.
    bool NeedsAlphaSorting() const override { return true; }

    // The perspective of the active camera of stack 0 (its field of view, its near plane moved
    // by offset, its far plane) for the window's shape. Without a camera that has clip
    // distances, the projection in force.
    static Matrix4 BuildDepthBiasProj(float offset);

private:
    void SetBlendFactors(RenderStatesBuffer* buffer) const;

    float bias = -0.000005f;
    // 0 alpha blend, 1 multiply, 2 add.
    int colorBlend = 1;
    bool useVertexColors = false;
    bool clampU = true;
    bool clampV = true;
};
