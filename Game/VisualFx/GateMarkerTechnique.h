#pragma once
#include "Library/Graphics/RenderStates.h"
#include "Library/Graphics/Technique.h"
#include "Library/Math/Vector2.h"
#include "Library/Util/Color.h"

// Course markers: a texture that scrolls with the running time, tinted by a colour (and the
// vertex colour), blended with the configured factors (additive by default) at the blend
// weight's opacity. Depth is tested, not written.
class GateMarkerTechnique : public Technique {
public:
    GateMarkerTechnique();
    ~GateMarkerTechnique() override;

    bool Begin(RenderStatesBuffer* buffer) override;
    // Puts the identity back into the first texture matrix.
    void End() override;
    void InitParameters(Parameters& parameters) override;
    void ApplyParameters(const Parameters& parameters) override;

private:
    Color blendColor = Color::RED;
    RenderStates::Blend sourceBlend = RenderStates::BLEND_SOURCEALPHA;
    RenderStates::Blend destinationBlend = RenderStates::BLEND_ONE;
    // Texture units per second.
    Vector2 dir = Vector2(0.1f, 0.1f);
    bool backfaceCulling = false;
};
