#pragma once
#include "Library/Graphics/Technique.h"

// Alpha-tested foliage that fades out as one layer: the first pass lays the depth of the
// texels at or above the reference alpha without drawing colour, the second draws the texture
// where the depth matches, blended by the blend weight, so every visible leaf pixel is drawn
// once. An optional light map (texture 1) is multiplied in, doubled with "2x".
class FadeTreeTechnique : public Technique {
public:
    FadeTreeTechnique();
    ~FadeTreeTechnique() override;

    bool Begin(RenderStatesBuffer* buffer) override;
    // Pass 0 lays depth, pass 1 colours; other passes set nothing.
    bool Pass(unsigned int index, RenderStatesBuffer* buffer) override;
    void End() override;
    void InitParameters(Parameters& parameters) override;
    void ApplyParameters(const Parameters& parameters) override;

private:
    void DepthPass(RenderStatesBuffer* buffer) const;
    void ColourPass(RenderStatesBuffer* buffer) const;

    // The alpha (0..255) from which a texel lays depth.
    int referenceValue = 128;
    bool modulate2x = false;
    bool useLightMap = false;
    bool doubleSided = false;
};
