#pragma once
#include "Library/Math/Vector3.h"

class AABB;

// Squared distances between points, segments, triangles and axis-aligned boxes. The capsule
// physics compares the segment-triangle answer with its radius squared, transparent drawing
// sorts by the point-box answer and the splines find their nearest section with the
// point-segment answer. Everything is static, single precision and allocates nothing; every
// answer that comes from a quadratic is returned as its absolute value so that rounding never
// gives a negative squared distance.
class Distance {
public:
    // The points origin + u·direction, 0 <= u <= 1 (direction is end minus start).
    struct Segment3 {
        Vector3 origin;
        Vector3 direction;
    };

    // The points origin + s·edge0 + t·edge1, s >= 0, t >= 0, s + t <= 1.
    struct Triangle3 {
        Vector3 origin;
        Vector3 edge0;
        Vector3 edge1;
    };

    // 0 inside the box or on its faces.
    static float SqrDistance(const Vector3& point, const AABB& aabb);

    // The point of the segment segStart..segEnd nearest to point; a zero-length segment gives
    // segStart.
    static Vector3 GetClosestPoint(const Vector3& point, const Vector3& segStart, const Vector3& segEnd);
    static float SqrDistance(const Vector3& point, const Vector3& segStart, const Vector3& segEnd);

    // The parameters of the two closest points go to u0 and u1 when those are not null.
    static float SqrDistance(const Segment3& segment0, const Segment3& segment1, float* u0, float* u1);

    // The triangle parameters of the closest point go to s and t when those are not null.
    static float SqrDistance(const Vector3& point, const Triangle3& triangle, float* s, float* t);

    // The segment segStart..segStart + segDir against the triangle a, b, c. Outputs, each
    // written only when not null: whether the segment counted as parallel to the triangle's
    // plane, the segment parameter r and the triangle parameters s and t along b - a and c - a.
    static float SqrDistance(const Vector3& segStart, const Vector3& segDir, const Vector3& a, const Vector3& b,
                             const Vector3& c, bool* isParallel, float* pfSegP, float* pfTriP0, float* pfTriP1);
};
