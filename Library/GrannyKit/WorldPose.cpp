/*
 * Builds model-space bone matrices in ascending bone order, each the bone's local matrix times its
 * parent's world matrix. The parent's matrix is already computed because SafeParent only accepts
 * earlier bones. RefreshRest fills the rest world matrices and their inverses and remembers the
 * skeleton's address; called again with the same skeleton, it skips the work, and BuildRest clears
 * that address to force it. Build then overwrites the world matrices from a local pose and sets
 * each composite to inverse rest times world.
 */
#include "Library/GrannyKit/WorldPose.h"

#include "Library/GrannyKit/LocalPose.h"

#include <algorithm>

WorldPose::WorldPose(int boneCount)
    : world(static_cast<unsigned>(std::max(boneCount, 0))), composite(world.size()), inverseRest(world.size()) {}

int WorldPose::SafeParent(const Gr2Skeleton& skeleton, int bone) {
    const Gr2Skeleton copy = skeleton;
    const int parent = copy.Bones.Items[bone].ParentIndex;
    // Bone 3 with parent 5, -1 or 3 gets -1, so every parent chain strictly decreases and ends.
    return (parent >= 0 && parent < bone) ? parent : -1;
}

Matrix4 WorldPose::RestMatrix(const Gr2Skeleton& skeleton, int bone) {
    const Gr2Skeleton copy = skeleton;
    Matrix4 result;
    if (bone < 0 || bone >= copy.Bones.Count) {
        return result;
    }
    // Walks up to the root, appending each ancestor's local matrix on the right, the same
    // local-times-parent order that Build uses.
    for (int b = bone; b >= 0; b = SafeParent(skeleton, b)) {
        Matrix4 local;
        KitTransform::FromStored(copy.Bones.Items[b].Transform).BuildComposite4x4(local);
        result = result * local;
    }
    return result;
}

void WorldPose::RefreshRest(const Gr2Skeleton& skeleton) {
    if (restOf == &skeleton) {
        return;
    }
    const Gr2Skeleton copy = skeleton;
    const int count = std::min(GetBoneCount(), static_cast<int>(copy.Bones.Count));
    for (int b = 0; b < count; ++b) {
        Matrix4 local;
        KitTransform::FromStored(copy.Bones.Items[b].Transform).BuildComposite4x4(local);
        const int parent = SafeParent(skeleton, b);
        world[static_cast<unsigned>(b)] = parent < 0 ? local : local * world[static_cast<unsigned>(parent)];
        inverseRest[static_cast<unsigned>(b)] = world[static_cast<unsigned>(b)].Inverse();
    }
    restOf = &skeleton;
}

void WorldPose::BuildRest(const Gr2Skeleton& skeleton) {
    restOf = nullptr;
    RefreshRest(skeleton);
    std::fill(composite.begin(), composite.end(), Matrix4());
}

void WorldPose::Build(const Gr2Skeleton& skeleton, const LocalPose& pose) {
    RefreshRest(skeleton);
    const Gr2Skeleton copy = skeleton;
    const int count = std::min({GetBoneCount(), pose.GetBoneCount(), static_cast<int>(copy.Bones.Count)});
    for (int b = 0; b < count; ++b) {
        Matrix4 local;
        pose.GetTransform(b).BuildComposite4x4(local);
        const int parent = SafeParent(skeleton, b);
        const unsigned i = static_cast<unsigned>(b);
        world[i] = parent < 0 ? local : local * world[static_cast<unsigned>(parent)];
        // For a bone still at its rest pose, world equals the rest matrix, so the composite is the
        // identity.
        composite[i] = inverseRest[i] * world[i];
    }
}
