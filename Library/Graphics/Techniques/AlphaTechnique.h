#pragma once
#include "Library/Graphics/RenderStates.h"
#include "Library/Graphics/Technique.h"

// Alpha test and alpha blending as two switches, with the test's comparison and reference and
// the blend factors as fields a maker may change after construction.
class AlphaTechnique : public Technique {
public:
    AlphaTechnique(bool _alphaTest, bool _alphaBlending);

    bool Begin(RenderStatesBuffer* rs) override;

    bool alphaTest;
    bool alphaBlending;
    int alphaReference = 128;
    RenderStates::Compare compareFunc = RenderStates::COMPARE_GREATEREQUAL;
    RenderStates::Blend sourceBlend = RenderStates::BLEND_SOURCEALPHA;
    RenderStates::Blend destBlend = RenderStates::BLEND_INVSOURCEALPHA;
};
