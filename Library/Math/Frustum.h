#pragma once
#include "Library/Math/Matrix4.h"
#include "Library/Math/Plane.h"

class AABB;
class Sphere;

// Result of a frustum test. Callers cull exactly the INTERSECT_OUTSIDE volumes.
enum IntersectionType {
    INTERSECT_INSIDE = 0,
    // Partly inside, or not proved either way.
    INTERSECT_INTERSECTS = 1,
    INTERSECT_OUTSIDE = 2,
};

// View volume for culling: six planes with normals pointing inward, taken from a view ×
// projection matrix. Slots: 0 near, 1 left, 2 right, 3 far, 4 top, 5 bottom.
class Frustum {
public:
    static constexpr int PLANE_COUNT = 6;

    Plane planes[PLANE_COUNT];
    // The matrix the planes were last taken from; nothing reads it back.
    Matrix4 matrix;

    // The cube from -1 to 1 (slots 4 and 5 hold the y planes the other way round from
    // FromMatrix4 of the identity).
    Frustum();

    // Planes from the clip-space inequalities of the matrix; not normalised.
    void FromMatrix4(const Matrix4& m);
    // Needed before sphere tests, which compare distances with radii.
    void Normalize();
    // A box outside the frustum but behind no single plane is INTERSECT_INTERSECTS.
    IntersectionType Intersects(const AABB& aabb) const;
    // Stops at the first plane the sphere straddles (INTERSECT_INTERSECTS) or lies behind.
    IntersectionType Intersects(const Sphere& sphere) const;

    // Column 3 + column 2 and column 3 - column 2 of a projection, not normalised.
    static void CalcNearClippingPlane(const Matrix4& otherMatrix, Plane& plane);
    static void CalcFarClippingPlane(const Matrix4& otherMatrix, Plane& plane);
};
