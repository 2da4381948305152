#include "Game/Physics/CapsuleTriangleDistance.h"

#include "Library/Math/Capsule.h"
#include "Library/Math/Distance.h"

#include <cmath>

namespace {

// The triangle's face normal, turned to the side of the capsule's centre.
Vector3 FaceNormalTowards(const Vector3& edge0, const Vector3& edge1, const Vector3& pointOnTriangle,
                          const Vector3& centerBottom, const Vector3& centerTop) {
    Vector3 normal = edge0.UnitCrossProduct(edge1);
    const Vector3 center = (centerBottom + centerTop) * 0.5f;
    if ((center - pointOnTriangle).DotProduct(normal) < 0.0f) {
        normal = -normal;
    }
    return normal;
}

// How deep a segment that crosses the triangle at parameter segmentParameter reaches: the
// distance along it to its nearer end, so that pushing the capsule out along its axis by that
// much frees the segment.
float CrossingDepth(float segmentParameter, float halfHeight) {
    const float length = 2.0f * halfHeight;
    return segmentParameter <= 0.5f ? length * segmentParameter : length * (1.0f - segmentParameter);
}

}  // namespace

float CapsuleTriangleDistance::GetDistance(const Vector3& centerBottom, const Vector3& centerTop, float radius,
                                           float halfHeight, const Vector3& triangle0, const Vector3& triangle1,
                                           const Vector3& triangle2, bool& isParallel, Vector3& pointOnTriangle,
                                           Vector3& normalOnTriangle) {
    const Vector3 segDir = centerTop - centerBottom;
    float segmentParameter = 0.0f;
    float triangleParameter0 = 0.0f;
    float triangleParameter1 = 0.0f;
    const float squared = Distance::SqrDistance(centerBottom, segDir, triangle0, triangle1, triangle2, &isParallel,
                                                &segmentParameter, &triangleParameter0, &triangleParameter1);
    const float distance = std::sqrt(squared);
    const Vector3 edge0 = triangle1 - triangle0;
    const Vector3 edge1 = triangle2 - triangle0;
    const Vector3 pointOnLine = centerBottom + segDir * segmentParameter;
    pointOnTriangle = triangle0 + edge0 * triangleParameter0 + edge1 * triangleParameter1;

    if (distance <= 0.0f) {
        normalOnTriangle = FaceNormalTowards(edge0, edge1, pointOnTriangle, centerBottom, centerTop);
        return -CrossingDepth(segmentParameter, halfHeight) - radius;
    }
    const bool onBorder = triangleParameter0 <= 0.0f || triangleParameter1 <= 0.0f ||
                          triangleParameter0 + triangleParameter1 >= 1.0f;
    if (onBorder) {
        // Beside an edge or a corner the face normal would push the capsule the wrong way; the
        // capsule's own surface normal at the contact, reversed, points from the triangle to it.
        normalOnTriangle = -Capsule::GetCapsuleNormal(centerBottom, centerTop, radius, segmentParameter,
                                                      pointOnTriangle - pointOnLine);
    } else {
        normalOnTriangle = FaceNormalTowards(edge0, edge1, pointOnTriangle, centerBottom, centerTop);
    }
    return distance - radius;
}

float CapsuleTriangleDistance::GetDistance(float radius, float halfHeight, const Matrix4& capsuleMatrix,
                                           const Vector3& triangle0, const Vector3& triangle1,
                                           const Vector3& triangle2, const Matrix4& triangleMatrix,
                                           bool& isParallel, Vector3& pointOnTriangle, Vector3& normalOnTriangle) {
    const Vector3 centerBottom = capsuleMatrix * Vector3(0.0f, -halfHeight, 0.0f);
    const Vector3 centerTop = capsuleMatrix * Vector3(0.0f, halfHeight, 0.0f);
    return GetDistance(centerBottom, centerTop, radius, halfHeight, triangleMatrix * triangle0,
                       triangleMatrix * triangle1, triangleMatrix * triangle2, isParallel, pointOnTriangle,
                       normalOnTriangle);
}
