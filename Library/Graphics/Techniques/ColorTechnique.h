#pragma once
#include "Library/Graphics/Technique.h"
#include "Library/Util/Color.h"

// A constant colour alone, or laid over (multiplied with, or added to) the texture, optionally
// times the vertex colour; the colour's alpha follows the blend weight, so the technique fades
// with it.
class ColorTechnique : public Technique {
public:
    ColorTechnique();
    ColorTechnique(const Color& _color, bool _useTexture);

    bool Begin(RenderStatesBuffer* rs) override;
    void InitParameters(Parameters& parameters) override;
    void ApplyParameters(const Parameters& parameters) override;

    Color color = Color::WHITE;
    bool useTexture = false;
    bool addColor = false;
    bool doubleSided = false;
    bool useVertexColors = false;
};
