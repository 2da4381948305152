/*
 * Blends per-bone local transforms. BeginBlend zeroes every sum and weight, and AddToBlend adds
 * weighted contributions. EndBlend divides position and scale-shear by each bone's weight total,
 * renormalises the orientation, and gives any bone that received nothing the skeleton's stored
 * transform. ModulationComposite separately mixes one finished pose into another, bone by bone.
 */
#include "Library/GrannyKit/LocalPose.h"

#include "Library/GrannyKit/TrackMask.h"

#include <algorithm>

namespace {

// Adds weight times add into the running sums. Unless first is set, add's quaternion is negated
// when it points away from the sum so far (negative dot), since q and -q are the same rotation and
// would otherwise cancel.
void Accumulate(KitTransform& into, const KitTransform& add, float weight, bool first) {
    float sign = 1.0f;
    if (!first) {
        const float dot = into.orientation[0] * add.orientation[0] + into.orientation[1] * add.orientation[1] +
                          into.orientation[2] * add.orientation[2] + into.orientation[3] * add.orientation[3];
        sign = dot < 0.0f ? -1.0f : 1.0f;
    }
    for (int i = 0; i < 3; ++i) {
        into.position[i] += add.position[i] * weight;
    }
    for (int i = 0; i < 4; ++i) {
        into.orientation[i] += add.orientation[i] * weight * sign;
    }
    for (int i = 0; i < 9; ++i) {
        into.scaleShear[i] += add.scaleShear[i] * weight;
    }
}

// Zeroes all three parts, including the orientation's w of 1 and the scale-shear diagonal, so the
// sums start from nothing.
void Clear(KitTransform& t) {
    std::fill(std::begin(t.position), std::end(t.position), 0.0f);
    std::fill(std::begin(t.orientation), std::end(t.orientation), 0.0f);
    std::fill(std::begin(t.scaleShear), std::end(t.scaleShear), 0.0f);
}

}  // namespace

LocalPose::LocalPose(int boneCount)
    : transforms(static_cast<unsigned>(std::max(boneCount, 0))), totalWeights(transforms.size(), 0.0f) {}

void LocalPose::BeginBlend() {
    for (KitTransform& t : transforms) {
        Clear(t);
    }
    std::fill(totalWeights.begin(), totalWeights.end(), 0.0f);
}

void LocalPose::AddToBlend(int bone, const KitTransform& transform, float weight) {
    if (bone < 0 || static_cast<unsigned>(bone) >= transforms.size() || weight <= 0.0f) {
        return;
    }
    const unsigned b = static_cast<unsigned>(bone);
    // A bone whose total is still 0 takes its first contribution unflipped. For example, weight
    // 0.5 alone gives position 0.5p, which EndBlend divides by 0.5 back to p.
    Accumulate(transforms[b], transform, weight, totalWeights[b] == 0.0f);
    totalWeights[b] += weight;
}

void LocalPose::EndBlend(const Gr2Skeleton& skeleton) {
    const Gr2Skeleton copy = skeleton;
    for (unsigned b = 0; b < transforms.size(); ++b) {
        KitTransform& t = transforms[b];
        const float total = totalWeights[b];
        if (total <= 0.0f) {
            t = (static_cast<int>(b) < copy.Bones.Count) ? KitTransform::FromStored(copy.Bones.Items[b].Transform)
                                                         : KitTransform();
            continue;
        }
        const float inverse = 1.0f / total;
        for (float& c : t.position) {
            c *= inverse;
        }
        for (float& c : t.scaleShear) {
            c *= inverse;
        }
        // The orientation needs no division, because normalising removes any common scale.
        t.NormalizeOrientation();
    }
}

void LocalPose::ModulationComposite(LocalPose& base, float weightNone, float weightAll, const TrackMask* mask,
                                    const LocalPose& layer) {
    const int count = std::min(base.GetBoneCount(), layer.GetBoneCount());
    for (int bone = 0; bone < count; ++bone) {
        const float factor =
            mask == nullptr ? weightNone : weightNone + (weightAll - weightNone) * mask->GetBoneWeight(bone);
        if (factor <= 0.0f) {
            continue;
        }
        KitTransform blended;
        Clear(blended);
        Accumulate(blended, base.GetTransform(bone), 1.0f - factor, true);
        Accumulate(blended, layer.GetTransform(bone), factor, factor >= 1.0f);
        blended.NormalizeOrientation();
        base.GetTransform(bone) = blended;
    }
}
