#pragma once
#include "Library/GrannyKit/KitAllocator.h"
#include "Library/GrannyKit/KitObject.h"

// Per-bone blend factors of a layer or a control: 0 keeps the base pose, 1 takes the layer.
// Bones beyond the list count as 1.
class TrackMask : public KitObject {
public:
    explicit TrackMask(int boneCount, float fill = 1.0f) : weights(static_cast<unsigned>(boneCount > 0 ? boneCount : 0), fill) {}
    void SetBoneWeight(int bone, float weight);
    float GetBoneWeight(int bone) const;

private:
    KitVector<float> weights;
};
