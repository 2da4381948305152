#pragma once
#include "Library/Graphics/RenderStatesFwd.h"

class Texture;

// The texture stages of the course's decals and stripes: stage 0 multiplies its two
// arguments in colour and alpha, stage 1 is off.
class ModulatedStages {
public:
    ModulatedStages() = delete;

    static void Set(RenderStatesBuffer& states, int firstArgument, int secondArgument);
    // A texture alpha-blended over what is drawn, tested against the depth but not writing it.
    static void SetBlendedTexture(RenderStatesBuffer& states, Texture* texture, int culling);
};
