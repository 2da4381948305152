#pragma once
#include "Library/Math/TriangleTreeCallback.h"
#include "Library/Math/Vector3.h"

#include <vector>

// Collects the corners of every triangle a tree search hands over, in order.
class TriangleCorners : public TriangleTreeCallback {
public:
    bool ProcessTriangle(Vector3* v0, Vector3* v1, Vector3* v2) override {
        found.insert(found.end(), {*v0, *v1, *v2});
        return true;
    }
    std::vector<Vector3> found;
};
