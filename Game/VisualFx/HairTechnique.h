#pragma once
#include "Library/Graphics/Technique.h"
#include "Library/Util/Color.h"

// Draws lit hair, its texture doubled by the light and tinted by the "Color" parameter, whose
// alpha (times the blend weight of a fading model) blends the hair over what is behind it.
class HairTechnique : public Technique {
public:
    // Drawing reads only the vertex colour (the tint); the other values are kept as given.
    HairTechnique(const Color& _ambientColor, const Color& _vertexColor, bool _useLightMap, bool _modulate2x,
                  bool _enableAlphaTest);
    ~HairTechnique() override;

    bool Begin(RenderStatesBuffer* buffer) override;
    void End() override;
    void InitParameters(Parameters& parameters) override;
    void ApplyParameters(const Parameters& parameters) override;
    // A fading model's items get the tint with its alpha times the blend weight.
    void PreRender(RenderStatesBuffer* buffer) override;

private:
    Color ambientColor;
    Color vertexColor;
    bool useLightMap;
    bool modulate2x;
    bool enableAlphaTest;
};
