#pragma once
#include "Library/Gr2Reader/Gr2Structures.h"
#include "Library/GrannyKit/KitAllocator.h"
#include "Library/GrannyKit/KitObject.h"

// The skeleton bone of each bone binding of a stored mesh, found by name (ignoring case); a
// name the skeleton lacks maps to bone 0 so that its vertices follow the root rather than
// reading outside the pose.
class MeshBinding : public KitObject {
public:
    MeshBinding(const Gr2Mesh& mesh, const Gr2Skeleton& skeleton);

    const int* GetBoneIndices() const { return bones.data(); }
    int GetBoneCount() const { return static_cast<int>(bones.size()); }

private:
    KitVector<int> bones;
};
