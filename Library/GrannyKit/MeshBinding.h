#pragma once
#include "Library/Gr2Reader/Gr2Structures.h"

#include <vector>

// The skeleton bone of each bone binding of a stored mesh, found by name (ignoring case); a
// name the skeleton lacks maps to bone 0 so that its vertices follow the root rather than
// reading outside the pose.
class MeshBinding {
public:
    MeshBinding(const Gr2Mesh& mesh, const Gr2Skeleton& skeleton);

    const int* GetBoneIndices() const { return bones.data(); }
    int GetBoneCount() const { return static_cast<int>(bones.size()); }

private:
    std::vector<int> bones;
};
