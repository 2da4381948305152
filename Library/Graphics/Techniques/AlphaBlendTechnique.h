#pragma once
#include "Library/Graphics/Technique.h"

// Alpha blending on and the alpha test off: the translucent half of many composites.
class AlphaBlendTechnique : public Technique {
public:
    AlphaBlendTechnique() : Technique(1) {}

    bool Begin(RenderStatesBuffer* rs) override;
};
