#pragma once
#include "Library/Math/AABB.h"
#include "Library/Math/Vector3.h"

#include <vector>

class GrannyModel;

// Joints placed on bones of an animated model and the capsules between them, which a character
// keeps to follow its limbs (collision and the box around the posed body). The character fills
// and moves it; the model is not owned.
struct HelperSkeleton {
    struct Joint {
        int boneIndex = -1;
        Vector3 posBoneSpace;         // the joint in its bone's space
        Vector3 posWorldSpaceBefore;  // where it was the frame before
        Vector3 posWorldSpace;
    };
    struct JointConnection {
        unsigned int j0 = 0;  // indices into joints
        unsigned int j1 = 0;
        float radius = 0.0f;
    };

    std::vector<Joint> joints;
    std::vector<JointConnection> jointConnections;
    GrannyModel* model = nullptr;
    AABB boundingBox;
};
