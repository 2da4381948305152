/*
 * Builds oriented planes from points and sorts points and spheres by the sign of normal·p +
 * distance.
 */
#include "Library/Math/Plane.h"

#include "Library/Math/Sphere.h"

void Plane::Set(const Vector3& p0, const Vector3& p1, const Vector3& p2) {
    const Vector3 edge1 = p1 - p0;
    const Vector3 edge2 = p2 - p0;
    normal = edge1.CrossProduct(edge2);
    normal.Normalize();
    // Choosing distance = -normal·p0 puts p0, and so p1 and p2, on the plane.
    distance = -normal.DotProduct(p0);
}

void Plane::Normalize() {
    const float s = 1.0f / normal.Length();
    normal *= s;
    distance *= s;
}

Side Plane::WhichSide(const Vector3& point) const {
    const float dst = normal.DotProduct(point) + distance;
    if (dst < 0.0f) {
        return NEGATIVE_SIDE;
    }
    if (dst > 0.0f) {
        return POSITIVE_SIDE;
    }
    return NO_SIDE;
}

Side Plane::WhichSide(const Sphere& sphere) const {
    const float dst = normal.DotProduct(sphere.position) + distance;
    // With a unit normal, dst is the signed distance: dst 3 with radius 2 gives POSITIVE_SIDE, and
    // dst 1 gives NO_SIDE.
    if (dst > sphere.radius) {
        return POSITIVE_SIDE;
    }
    if (dst < -sphere.radius) {
        return NEGATIVE_SIDE;
    }
    return NO_SIDE;
}
