/*
 * Grows and tests an axis-aligned box. Every shape that is added is reduced to points, and each
 * point widens minVertex and maxVertex axis by axis. The corner and sphere queries read only those
 * two vertices.
 */
#include "Library/Math/AABB.h"

#include "Library/Math/Box.h"
#include "Library/Math/Sphere.h"

// The two tests are separate rather than else-if: on a reset box a point can lie below the min and
// above the max at once. For example, x = 3 sets both min.x and max.x to 3.
void AABB::AddVertex(const Vector3& v) {
    for (int axis = 0; axis < 3; ++axis) {
        const float c = v.tuple[axis];
        if (c < minVertex.tuple[axis]) {
            minVertex.tuple[axis] = c;
        }
        if (c > maxVertex.tuple[axis]) {
            maxVertex.tuple[axis] = c;
        }
    }
}

void AABB::AddAABB(const AABB& aabb) {
    AddVertex(aabb.minVertex);
    AddVertex(aabb.maxVertex);
}

void AABB::AddBox(const Box& box) {
    Vector3 corners[8];
    box.GetCorners(corners);
    for (const Vector3& corner : corners) {
        AddVertex(corner);
    }
}

bool AABB::Intersects(const AABB& aabb) const {
    for (int axis = 0; axis < 3; ++axis) {
        // The boxes are disjoint if they are separated on any one axis; equal bounds do not
        // separate them.
        if (minVertex.tuple[axis] > aabb.maxVertex.tuple[axis] || aabb.minVertex.tuple[axis] > maxVertex.tuple[axis]) {
            return false;
        }
    }
    return true;
}

void AABB::GetCorners(Vector3* corners) const {
    const Vector3& lo = minVertex;
    const Vector3& hi = maxVertex;
    corners[0].Set(lo.x, lo.y, lo.z);
    corners[1].Set(hi.x, lo.y, lo.z);
    corners[2].Set(hi.x, hi.y, lo.z);
    corners[3].Set(lo.x, hi.y, lo.z);
    corners[4].Set(lo.x, lo.y, hi.z);
    corners[5].Set(hi.x, lo.y, hi.z);
    corners[6].Set(hi.x, hi.y, hi.z);
    corners[7].Set(lo.x, hi.y, hi.z);
}

Sphere AABB::GetEnclosingSphere() const {
    // The radius is half the diagonal. For example, (0,0,0) to (2,2,2) gives centre (1,1,1) and
    // radius √3.
    const Vector3 centre = (minVertex + maxVertex) * 0.5f;
    return Sphere(centre, (maxVertex - centre).Length());
}
