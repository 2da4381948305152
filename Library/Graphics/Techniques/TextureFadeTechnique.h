#pragma once
#include "Library/Graphics/Technique.h"
#include "Library/Util/Color.h"

// A texture, optionally times the vertex colour, faded by its opacity (the blend weight)
// through the constant colour's alpha, always blended.
class TextureFadeTechnique : public Technique {
public:
    explicit TextureFadeTechnique(bool _useColor);

    // The opacity is the blend weight.
    void SetOpacity(float opacity) { SetBlendWeight(opacity); }

    bool Begin(RenderStatesBuffer* rs) override;

    bool useColor;
    Color color = Color::WHITE;
};
