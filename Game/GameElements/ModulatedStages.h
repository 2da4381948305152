#pragma once
#include "Library/Graphics/RenderStatesFwd.h"

// The texture stages of the course's decals and stripes: stage 0 multiplies its two
// arguments in colour and alpha, stage 1 is off.
class ModulatedStages {
public:
    ModulatedStages() = delete;

    static void Set(RenderStatesBuffer& states, int firstArgument, int secondArgument);
};
