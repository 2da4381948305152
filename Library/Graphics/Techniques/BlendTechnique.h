#pragma once
#include "Library/Graphics/Technique.h"

// The common opaque set-up: texture, vertex colour or both on stage 0 (added signed or
// modulated), an optional light map on stage 1 (modulated, optionally doubled), blending on
// while a texture is drawn, and optionally both faces.
class BlendTechnique : public Technique {
public:
    BlendTechnique(bool _useColor, bool _useTexture, bool _useLightMap, bool _modulate2x, bool _addSignedColor);

    bool Begin(RenderStatesBuffer* rs) override;
    void InitParameters(Parameters& parameters) override;
    void ApplyParameters(const Parameters& parameters) override;

    bool useTexture;
    bool useColor;
    bool useLightMap;
    bool modulate2x;
    bool addSignedColor;
    bool doubleSided = false;

private:
    void SetFirstStage(RenderStatesBuffer* rs) const;
    void SetLightMapStage(RenderStatesBuffer* rs) const;
};
