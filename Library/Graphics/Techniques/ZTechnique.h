#pragma once
#include "Library/Graphics/Technique.h"

// Depth test and depth writes as two switches (sky domes and overlays draw without writing
// depth, silhouettes without testing it).
class ZTechnique : public Technique {
public:
    ZTechnique(bool _zBuffering, bool _zWrite);

    bool Begin(RenderStatesBuffer* rs) override;

    bool zBuffering;
    bool zWrite;
};
