/*
 * Fans every call out over its member list: Begin, Pass and parameters in the order added, End in
 * reverse. The alpha-sort answer combines the flag and the members, and the blend weight is pushed
 * to all members.
 */
#include "Library/Graphics/Techniques/CompositeTechnique.h"

#include <algorithm>

// Only members added with owner set are deleted; the others are left to whoever made them.
CompositeTechnique::~CompositeTechnique() {
    for (const Bucket& bucket : techniques) {
        if (bucket.owner) {
            delete bucket.technique;
        }
    }
}

void CompositeTechnique::Add(Technique* technique, bool owner) {
    if (technique != nullptr) {
        techniques.push_back({technique, owner});
    }
}

// For example, members of 1 and 2 passes give 2.
int CompositeTechnique::GetPassCount() {
    int passes = 0;
    for (const Bucket& bucket : techniques) {
        passes = std::max(passes, bucket.technique->GetPassCount());
    }
    return passes;
}

// The members' answers are ignored; the composite always answers true.
bool CompositeTechnique::Begin(RenderStatesBuffer* rs) {
    for (const Bucket& bucket : techniques) {
        bucket.technique->Begin(rs);
    }
    return true;
}

bool CompositeTechnique::Pass(unsigned int pass, RenderStatesBuffer* rs) {
    for (const Bucket& bucket : techniques) {
        // Clamping at 0 before the unsigned compare makes a negative pass count mean no passes.
        // For example, with counts 1 and 2, pass 1 reaches only the second member.
        if (unsigned(std::max(bucket.technique->GetPassCount(), 0)) > pass) {
            bucket.technique->Pass(pass, rs);
        }
    }
    return true;
}

void CompositeTechnique::End() {
    // Reverse order lets the last member to change outside state undo its changes first.
    for (auto bucket = techniques.rbegin(); bucket != techniques.rend(); ++bucket) {
        bucket->technique->End();
    }
}

void CompositeTechnique::InitParameters(Parameters& parameters) {
    for (const Bucket& bucket : techniques) {
        bucket.technique->InitParameters(parameters);
    }
}

void CompositeTechnique::ApplyParameters(const Parameters& parameters) {
    for (const Bucket& bucket : techniques) {
        bucket.technique->ApplyParameters(parameters);
    }
}

bool CompositeTechnique::NeedsAlphaSorting() const {
    // The composite's own blend weight is not tested here; it reaches the members through
    // SetBlendWeight.
    return forceAlphaSorting || std::any_of(techniques.begin(), techniques.end(), [](const Bucket& bucket) {
               return bucket.technique->NeedsAlphaSorting();
           });
}

void CompositeTechnique::SetBlendWeight(float weight) {
    Technique::SetBlendWeight(weight);
    for (const Bucket& bucket : techniques) {
        bucket.technique->SetBlendWeight(weight);
    }
}
