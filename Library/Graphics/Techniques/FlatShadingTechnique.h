#pragma once
#include "Library/Graphics/Technique.h"

#include <memory>

class Color;
class Light;

// Lit, untextured shading by a directional light of its own from (1, 1, 1), which it puts into
// hardware light slot 0 for the draw and takes out again at the end.
class FlatShadingTechnique : public Technique {
public:
    FlatShadingTechnique();
    ~FlatShadingTechnique() override;

    // A new light of that diffuse and ambient colour replaces the one held.
    void Init(const Color& diffuse, const Color& ambient);

    bool Begin(RenderStatesBuffer* rs) override;
    void End() override;

    Light* GetLight() const { return light.get(); }

private:
    std::unique_ptr<Light> light;
};
