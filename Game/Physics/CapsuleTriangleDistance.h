#pragma once
#include "Library/Math/Matrix4.h"
#include "Library/Math/Vector3.h"

// Signed distance between a capsule's surface and a triangle, with the contact point on the
// triangle and the contact normal pointing from the triangle towards the capsule. This is the
// measure of the capsule-against-triangle collision algorithm; it is kept apart from the
// physics library so that it can be used and tested on plain vectors.
//
// The result is positive for a gap (the surface distance). When the capsule's inner segment
// touches or pierces the triangle it is negative: minus the distance along the segment from the
// crossing to the segment's nearer end, minus the radius.
class CapsuleTriangleDistance {
public:
    // The capsule's inner segment runs from centerBottom to centerTop; halfHeight is half its
    // length (the depth of a crossing is measured with it). isParallel says whether the
    // segment counted as parallel to the triangle's plane.
    static float GetDistance(const Vector3& centerBottom, const Vector3& centerTop, float radius, float halfHeight,
                             const Vector3& triangle0, const Vector3& triangle1, const Vector3& triangle2,
                             bool& isParallel, Vector3& pointOnTriangle, Vector3& normalOnTriangle);

    // The same for a capsule given in its own frame (inner segment along local Y from
    // -halfHeight to +halfHeight) placed by capsuleMatrix, and a triangle given by its local
    // corners placed by triangleMatrix.
    static float GetDistance(float radius, float halfHeight, const Matrix4& capsuleMatrix,
                             const Vector3& triangle0, const Vector3& triangle1, const Vector3& triangle2,
                             const Matrix4& triangleMatrix, bool& isParallel, Vector3& pointOnTriangle,
                             Vector3& normalOnTriangle);
};
