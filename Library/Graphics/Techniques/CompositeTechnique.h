#pragma once
#include "Library/Graphics/Technique.h"

#include <vector>

// Several techniques drawn as one: each member sets its states in turn, in the order added,
// and ends in the reverse order; parameters and the blend weight reach every member. The
// per-item hooks stay the base's: the members' own do not run. Members added as owned are
// destroyed with the composite.
class CompositeTechnique : public Technique {
public:
    struct Bucket {
        Technique* technique;
        bool owner;
    };

    CompositeTechnique() : Technique(1) {}
    ~CompositeTechnique() override;

    // A null technique is not added.
    void Add(Technique* technique, bool owner);

    // The largest pass count of the members; 0 without members.
    int GetPassCount() override;
    bool Begin(RenderStatesBuffer* rs) override;
    // Runs the pass on the members that have it.
    bool Pass(unsigned int pass, RenderStatesBuffer* rs) override;
    void End() override;
    void InitParameters(Parameters& parameters) override;
    void ApplyParameters(const Parameters& parameters) override;
    bool NeedsAlphaSorting() const override;
    void SetBlendWeight(float weight) override;

    bool forceAlphaSorting = false;
    std::vector<Bucket> techniques;
};
