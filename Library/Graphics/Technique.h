#pragma once
#include "Library/Graphics/TechniqueBase.h"

class Matrix4;
class Parameters;
class Vector2;

// The base of the game's techniques: a pass count fixed at construction, a blend weight that
// decides alpha sorting, and hooks for tunable parameters and per-item states.
class Technique : public TechniqueBase {
public:
    explicit Technique(int numPasses) : numPasses(numPasses) {}

    int GetPassCount() override { return numPasses; }
    bool Begin(RenderStatesBuffer*) override { return true; }
    bool Pass(unsigned int, RenderStatesBuffer*) override { return true; }
    void End() override {}
    bool IsSupported() override { return true; }

    virtual void InitParameters(Parameters&) {}
    virtual void ApplyParameters(const Parameters&) {}
    // Per-item states, into the item's buffer.
    virtual void PreRender(RenderStatesBuffer*) {}
    virtual void PostRender() {}
    // A technique faded below full weight must be drawn after the opaque ones.
    virtual bool NeedsAlphaSorting() const { return blendWeight < 0.999f; }
    virtual void SetBlendWeight(float weight) { blendWeight = weight; }

    float GetBlendWeight() const { return blendWeight; }
    // The texture-coordinate translation by offset for a 2 x 4 texture matrix: identity with
    // the third row (offset x, offset y, 1, 0), as texture coordinates are rows (s, t, 1).
    void CalcTranslationMatrix(const Vector2& offset, Matrix4& out) const;

protected:
    float blendWeight = 1.0f;
    int numPasses;
};
