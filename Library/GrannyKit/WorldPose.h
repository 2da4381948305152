#pragma once
#include "Library/Gr2Reader/Gr2Structures.h"
#include "Library/GrannyKit/KitAllocator.h"
#include "Library/GrannyKit/KitObject.h"
#include "Library/Math/Matrix4.h"

class LocalPose;

// Model-space matrices of every bone and their composites (the change from the rest pose: the
// inverse rest matrix times the posed matrix), ready for skinning.
//
// The rest matrices come from the bones' stored local transforms, not from the inverse world
// transforms the file also stores, so that a file whose stored inverses are stale or identity
// still skins correctly. A bone whose parent index does not point to an earlier bone is treated
// as a root, so a damaged parent list can neither loop nor read outside the skeleton.
class WorldPose : public KitObject {
public:
    explicit WorldPose(int boneCount);

    int GetBoneCount() const { return static_cast<int>(world.size()); }
    // The rest pose of the skeleton: world matrices equal the rest matrices, composites identity.
    void BuildRest(const Gr2Skeleton& skeleton);
    // From a local pose; bones beyond the skeleton or the pose are left as they were.
    void Build(const Gr2Skeleton& skeleton, const LocalPose& pose);

    const Matrix4& GetWorld4x4(int bone) const { return world[static_cast<unsigned>(bone)]; }
    const Matrix4& GetComposite4x4(int bone) const { return composite[static_cast<unsigned>(bone)]; }
    const Matrix4* GetComposite4x4Array() const { return composite.data(); }

    // The rest matrix of one bone in model space.
    static Matrix4 RestMatrix(const Gr2Skeleton& skeleton, int bone);
    static int SafeParent(const Gr2Skeleton& skeleton, int bone);

private:
    void RefreshRest(const Gr2Skeleton& skeleton);

    KitVector<Matrix4> world;
    KitVector<Matrix4> composite;
    KitVector<Matrix4> inverseRest;
    const void* restOf = nullptr;  // the skeleton inverseRest was made for
};
