#pragma once
#include "Library/Gr2Reader/Gr2Structures.h"
#include "Library/GrannyKit/LocalPose.h"
#include "Library/Math/Matrix4.h"

// A stored skeleton with the scratch pose its animated models sample into.
class GrannySkeleton {
public:
    explicit GrannySkeleton(const Gr2Skeleton* skeleton);
    GrannySkeleton(const GrannySkeleton&) = delete;
    GrannySkeleton& operator=(const GrannySkeleton&) = delete;

    int GetBoneCount() const;
    const char* GetBoneName(int bone) const;
    LocalPose& GetLocalPose() { return localPose; }
    const Gr2Skeleton* GetGrannySkeleton() const { return skeleton; }
    // The bone's rest matrix in model space; identity for a bone outside the skeleton.
    void GetBoneMatrix(int bone, Matrix4& matrix) const;
    // The first bone whose name equals name (count -1) or whose first count characters do; -1.
    int FindBone(const char* name, int count) const;

private:
    const Gr2Skeleton* skeleton;
    LocalPose localPose;
};
