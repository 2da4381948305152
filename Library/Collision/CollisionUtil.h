#pragma once
#include "Library/Math/Ray.h"

class Sphere;
class Vector2;
class Vector3;

// Picking rays, rays against render triangles (through the triangle tree), barycentric
// weights for smooth normals of the physics mesh, and spheres against triangles and lines
// (invisible walls). All static, single precision, allocating nothing; only the picking ray
// reads the graphics manager and must run on the main thread.
class CollisionUtil {
public:
    // The world ray from the camera through a position in pixels of the current render target
    // ((0, 0) top left, y down), with a unit direction and the given length. Only the
    // projection's x and y scales are used: an off-centre projection's shift is not.
    static Ray CreatePickingRay(const Vector2& screenPosition, float maxDistance);

    // Whether the ray's line meets the front face of p0, p1, p2 (counter-clockwise seen from
    // the front); edges count. On a hit: t along the direction (also behind the origin or
    // beyond the length), the weight of p1 and the weight of p0, so that the point is
    // p2 + w0·(p0 - p2) + w1·(p1 - p2). Nothing is written on a miss.
    static bool IntersectRayTriangle(const Ray& ray, const Vector3& p0, const Vector3& p1, const Vector3& p2,
                                     float& t, float& w1, float& w0);

    // The weights of x1, x2, x3 for the point's projection onto their plane; they sum to 1.
    static Vector3 GetBarycentricCoordinates(const Vector3& point, const Vector3& x1, const Vector3& x2,
                                             const Vector3& x3);

    // Whether the sphere touches the front side of v0, v1, v2. On true: the penetration depth,
    // the contact point on the face or on an edge's line, and the unit normal from there to
    // the centre (the face's normal when the centre lies on that line). Once the centre lies
    // in front within the radius, the three outputs hold the face contact even when the answer
    // is false. A triangle without area is never touched and gets nothing written.
    static bool IntersectSphereTriangle(const Sphere& sphere, const Vector3& v0, const Vector3& v1,
                                        const Vector3& v2, float& enter, Vector3& position, Vector3& normal);

    // Whether the infinite line through p0 and p1 passes within the radius; on true, the
    // line's point nearest the centre. Two equal points make no line and are never met.
    static bool IntersectSphereLine(const Sphere& sphere, const Vector3& p0, const Vector3& p1, Vector3& poi);
};
