#pragma once
#include "Library/Math/Vector3.h"

class Box;
class Sphere;

// Axis-aligned box. The empty (reset) box runs from +100000 down to -100000, so the first
// point added inside that range becomes both corners.
class AABB {
public:
    static constexpr float RESET_EXTENT = 100000.0f;

    Vector3 minVertex;
    Vector3 maxVertex;

    AABB() { Reset(); }
    // Taken unchanged; nothing checks that min lies below max.
    AABB(const Vector3& minVertex_, const Vector3& maxVertex_) : minVertex(minVertex_), maxVertex(maxVertex_) {}

    void Reset() {
        minVertex.Set(RESET_EXTENT, RESET_EXTENT, RESET_EXTENT);
        maxVertex.Set(-RESET_EXTENT, -RESET_EXTENT, -RESET_EXTENT);
    }
    void AddVertex(const Vector3& v);
    // Adds the other box's two corners as points.
    void AddAABB(const AABB& aabb);
    // Adds the oriented box's eight world corners.
    void AddBox(const Box& box);
    Vector3 GetDimension() const { return maxVertex - minVertex; }
    // Touching boxes intersect.
    bool Intersects(const AABB& aabb) const;
    // Eight corners: (lo, lo), (hi, lo), (hi, hi), (lo, hi) in x and y, first at the low z,
    // then at the high z.
    void GetCorners(Vector3* corners) const;
    Sphere GetEnclosingSphere() const;
};
