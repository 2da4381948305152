#pragma once
#include "Library/Graphics/Technique.h"

// The alpha test on, passing alpha at or above a reference that settings may tune
// ("ReferenceValue", 0 to 255).
class AlphaTestTechnique : public Technique {
public:
    AlphaTestTechnique() : Technique(1) {}

    bool Begin(RenderStatesBuffer* rs) override;
    void InitParameters(Parameters& parameters) override;
    void ApplyParameters(const Parameters& parameters) override;

    int referenceValue = 128;
};
