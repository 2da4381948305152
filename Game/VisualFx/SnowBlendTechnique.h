#pragma once
#include "Library/Graphics/Technique.h"

// Props under snow: a base texture covered by a snow texture (texture 1) by the snow
// texture's alpha, with the vertex colour on the base when asked (added signed or
// multiplied), and an optional light map (texture 2). Without a texture the vertex colour
// alone is drawn.
class SnowBlendTechnique : public Technique {
public:
    SnowBlendTechnique(bool _useColor, bool _useTexture, bool _useLightMap, bool _modulate2x, bool _addSignedColor);
    ~SnowBlendTechnique() override;

    bool Begin(RenderStatesBuffer* buffer) override;
    void InitParameters(Parameters& parameters) override;
    void ApplyParameters(const Parameters& parameters) override;

private:
    void BaseStages(RenderStatesBuffer* buffer) const;
    // The snow texture by its own alpha over the base.
    static void SnowStage(RenderStatesBuffer* buffer);
    void LightMapStages(RenderStatesBuffer* buffer) const;

    bool useTexture;
    bool useColor;
    bool useLightMap;
    bool modulate2x;
    bool addSignedColor;
    bool doubleSided = false;
};
