#pragma once
#include "Library/GrannyKit/KitAllocator.h"
#include "Library/GrannyKit/KitObject.h"
#include "Library/GrannyKit/KitTransform.h"

class TrackMask;

// One transform per bone, relative to the bone's parent: what the controls of a model instance
// are sampled and blended into.
//
// Blending: each control adds its sampled bone transforms with its effective weight; at the end
// every bone is divided by the total weight it received, so the weights of the controls need
// not add up to 1 (one control of weight 0.5 alone still gives its full pose). Orientations
// are turned to the first contribution's hemisphere before they are added and normalised
// afterwards. A bone that no control animated keeps its rest transform.
class LocalPose : public KitObject {
public:
    explicit LocalPose(int boneCount);

    int GetBoneCount() const { return static_cast<int>(transforms.size()); }
    KitTransform& GetTransform(int bone) { return transforms[static_cast<unsigned>(bone)]; }
    const KitTransform& GetTransform(int bone) const { return transforms[static_cast<unsigned>(bone)]; }

    void BeginBlend();
    void AddToBlend(int bone, const KitTransform& transform, float weight);
    // rest: the skeleton's stored bones, at least as many as the pose has.
    void EndBlend(const Gr2Skeleton& skeleton);

    // base blended towards layer bone by bone: factor = weightNone + (weightAll - weightNone) x
    // the mask's factor for the bone; without a mask the factor is weightNone everywhere.
    static void ModulationComposite(LocalPose& base, float weightNone, float weightAll, const TrackMask* mask,
                                    const LocalPose& layer);

private:
    KitVector<KitTransform> transforms;
    KitVector<float> totalWeights;
};
