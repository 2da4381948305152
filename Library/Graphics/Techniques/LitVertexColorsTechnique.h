#pragma once
#include "Library/Graphics/Technique.h"
#include "Library/Util/Color.h"

// Lit geometry: the lit colour doubled times the texture, the alpha a constant colour's times
// the texture's. It blends when told to always, or when the constant is translucent, and,
// item by item, while its blend weight fades the constant.
class LitVertexColorsTechnique : public Technique {
public:
    LitVertexColorsTechnique(const Color& _ambientColor, const Color& _vertexColor, bool _useLightMap,
                             bool _modulate2x, bool _enableAlphaTest, bool doBlendAlways);

    bool Begin(RenderStatesBuffer* rs) override;
    void PreRender(RenderStatesBuffer* rs) override;

    // Kept for the makers; only vertexColor and blendAlways change the states.
    Color ambientColor;
    Color vertexColor;
    bool useLightMap;
    bool modulate2x;
    bool enableAlphaTest;
    bool blendAlways;
};
