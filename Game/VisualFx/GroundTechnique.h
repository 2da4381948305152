#pragma once
#include "Library/Graphics/Technique.h"
#include "Library/Math/Matrix4.h"

// The ground: a texture blended with a second one by the vertex alpha, lit by the vertex
// colour (doubled), with an optional light map (texture 2, on the second coordinate set) and
// an optional shadow map (texture 3) projected from the vertex position through the projector.
class GroundTechnique : public Technique {
public:
    GroundTechnique(bool _useLightMap, bool _modulate2x, bool _shadowMap);
    ~GroundTechnique() override;

    bool Begin(RenderStatesBuffer* buffer) override;
    // Puts the identity back into the shadow map's texture matrix.
    void End() override;
    void InitParameters(Parameters& parameters) override;
    void ApplyParameters(const Parameters& parameters) override;

private:
    static constexpr int SHADOW_STAGE = 3;

    void LightMapStages(RenderStatesBuffer* buffer) const;

    // Loaded as the shadow map's texture matrix; nothing changes it, so a shadow map is
    // projected through the identity.
    Matrix4 projectorMatrix = Matrix4::IDENTITY;
    bool modulate2x;
    bool useLightMap;
    bool shadowMap;
};
