#pragma once
#include "Library/Graphics/Technique.h"

// A technique settings can name that changes no state: the material's own states draw.
class RefractionTechnique : public Technique {
public:
    RefractionTechnique() : Technique(1) {}
};
