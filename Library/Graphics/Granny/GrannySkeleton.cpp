/*
 * Answers bone questions for a stored skeleton by reading its bone array on every call, builds
 * rest matrices through GrannyBuildSkeletonRelativeTransform, and sizes the local pose once, from
 * the bone count, at construction.
 */
#include "Library/Graphics/Granny/GrannySkeleton.h"

#include "Library/GrannyKit/GrannyKit.h"

#include <cstring>

namespace {

// A null skeleton or a negative stored count both give 0, so the pose is empty and every bone
// index is out of range.
int BoneCountOf(const Gr2Skeleton* skeleton) {
    if (skeleton == nullptr) {
        return 0;
    }
    const Gr2Skeleton stored = *skeleton;
    return stored.Bones.Count > 0 ? stored.Bones.Count : 0;
}

}  // namespace

GrannySkeleton::GrannySkeleton(const Gr2Skeleton* skeleton) : skeleton(skeleton), localPose(BoneCountOf(skeleton)) {}

int GrannySkeleton::GetBoneCount() const { return BoneCountOf(skeleton); }

const char* GrannySkeleton::GetBoneName(int bone) const {
    if (bone < 0 || bone >= GetBoneCount()) {
        return nullptr;
    }
    const Gr2Skeleton stored = *skeleton;
    return stored.Bones.Items[bone].Name;
}

void GrannySkeleton::GetBoneMatrix(int bone, Matrix4& matrix) const {
    GrannyBuildSkeletonRelativeTransform(skeleton, bone, matrix);
}

int GrannySkeleton::FindBone(const char* name, int count) const {
    if (name == nullptr) {
        return -1;
    }
    for (int bone = 0; bone < GetBoneCount(); ++bone) {
        const char* boneName = GetBoneName(bone);
        if (boneName == nullptr) {
            continue;
        }
        // A count of 0 compares no characters, so it matches the first bone that has a name; name
        // "Bip01" with count 3 matches a bone "Bip02", since only "Bip" is compared.
        const bool match = count < 0 ? std::strcmp(boneName, name) == 0
                                     : std::strncmp(boneName, name, static_cast<std::size_t>(count)) == 0;
        if (match) {
            return bone;
        }
    }
    return -1;
}
