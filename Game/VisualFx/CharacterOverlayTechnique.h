#pragma once
#include "Library/Graphics/Technique.h"
#include "Library/Util/Color.h"

// Draws a lit, textured athlete's body in two passes: the first lays the depth of the
// front-most surface only, the second colours where the depth equals it, blended by the blend
// weight. A fading body so blends as one layer, never showing its own hidden parts. With a
// light map (texture 1) the lit body is modulated by it, doubled when asked.
class CharacterOverlayTechnique : public Technique {
public:
    CharacterOverlayTechnique(const Color& _ambientColor, const Color& _vertexColor, bool _useLightMap,
                              bool _modulate2x, bool _enableAlphaTest);
    ~CharacterOverlayTechnique() override;

    bool Begin(RenderStatesBuffer* buffer) override;
    // Pass 0 lays depth, pass 1 colours; other passes set nothing.
    bool Pass(unsigned int index, RenderStatesBuffer* buffer) override;
    void End() override;

private:
    void DepthPass(RenderStatesBuffer* buffer) const;
    void ColourPass(RenderStatesBuffer* buffer) const;

    Color ambientColor;
    Color vertexColor;
    bool useLightMap;
    bool modulate2x;
    bool enableAlphaTest;
};
