/*
 * Geometry queries for picking and collision: a world ray through a screen pixel, built from the
 * graphics manager's projection, view matrix and render target, and tests of rays, lines and
 * spheres against triangles. The sphere test chains the others: a signed plane distance, a
 * bounding-sphere reject, an inside test of the centre's projection, and only then the three edge
 * lines through IntersectSphereLine. No state is kept between calls, and results leave through
 * reference parameters.
 */
#include "Library/Collision/CollisionUtil.h"

#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderTarget.h"
#include "Library/Math/Math.h"
#include "Library/Math/Matrix4.h"
#include "Library/Math/Plane.h"
#include "Library/Math/Sphere.h"
#include "Library/Math/Vector2.h"

#include <algorithm>

Ray CollisionUtil::CreatePickingRay(const Vector2& screenPosition, float maxDistance) {
    GraphicsManager* const graphics = GraphicsManager::Instance();
    const Matrix4& projection = graphics->GetMatrix(MATRIXSTACK_PROJECTION);
    const RenderTarget* const target = graphics->GetRenderTarget();
    const int width = target->GetWidth();
    const int height = target->GetHeight();
    // The pixel becomes normalised device coordinates in [-1, 1] with y flipped, and dividing by
    // the projection's scales gives a view-space direction at depth 1: x 768 of width 1024 gives
    // 2·768/1024 - 1 = 0.5, and a scale of 2 makes v.x 0.25.
    const Vector3 v((2.0f * screenPosition.x / static_cast<float>(width) - 1.0f) / projection[0][0],
                    -(2.0f * screenPosition.y / static_cast<float>(height) - 1.0f) / projection[1][1], 1.0f);
    // The view matrix's inverse is the camera's world matrix.
    const Matrix4 camera = graphics->GetMatrix(MATRIXSTACK_VIEW).Inverse();
    // The camera matrix's first three vectors, camera[0] to camera[2], are taken as its world x, y
    // and z axes, so the sum turns the view-space vector into a world direction.
    const Vector3 direction = Vector3(camera[0][0], camera[0][1], camera[0][2]) * v.x +
                              Vector3(camera[1][0], camera[1][1], camera[1][2]) * v.y +
                              Vector3(camera[2][0], camera[2][1], camera[2][2]) * v.z;
    return Ray(camera.GetTranslation(), direction, maxDistance, true);
}

bool CollisionUtil::IntersectRayTriangle(const Ray& ray, const Vector3& p0, const Vector3& p1, const Vector3& p2,
                                         float& t, float& w1, float& w0) {
    const Vector3 edge1 = p0 - p2;
    const Vector3 edge2 = p1 - p2;
    const Vector3 pvec = ray.direction.CrossProduct(edge2);
    // Negative for faces seen from behind, near zero along the plane.
    const float det = edge1.DotProduct(pvec);
    if (det < Math::FLOAT_EPSILON) {
        return false;
    }
    const Vector3 tvec = ray.origin - p2;
    const float u = tvec.DotProduct(pvec);
    // u and v stay scaled by det, so the bounds compare against det rather than 1, and the one
    // division waits until a hit is certain.
    if (u < 0.0f || u > det) {
        return false;
    }
    const Vector3 qvec = tvec.CrossProduct(edge1);
    const float v = ray.direction.DotProduct(qvec);
    if (v < 0.0f || u + v > det) {
        return false;
    }
    // For det 2, u 0.5 and v 1, u + v = 1.5 stays within det, so w0 = 0.25, w1 = 0.5, and p2 keeps
    // the remaining 0.25.
    const float inv = 1.0f / det;
    t = edge2.DotProduct(qvec) * inv;
    w1 = v * inv;
    w0 = u * inv;
    return true;
}

Vector3 CollisionUtil::GetBarycentricCoordinates(const Vector3& point, const Vector3& x1, const Vector3& x2,
                                                 const Vector3& x3) {
    // Projecting each cross product onto the unit normal keeps its sign, so a point outside an
    // edge gets a negative weight; a point at x1 gives a = 1 and b = 0.
    const Vector3 normal = (x2 - x1).UnitCrossProduct(x3 - x1);
    const float areaABC = normal.DotProduct((x2 - x1).CrossProduct(x3 - x1));
    const float areaPBC = normal.DotProduct((x2 - point).CrossProduct(x3 - point));
    const float areaPCA = normal.DotProduct((x3 - point).CrossProduct(x1 - point));
    const float a = areaPBC / areaABC;
    const float b = areaPCA / areaABC;
    return Vector3(a, b, 1.0f - a - b);
}

bool CollisionUtil::IntersectSphereLine(const Sphere& sphere, const Vector3& p0, const Vector3& p1, Vector3& poi) {
    Vector3 dir = p1 - p0;
    dir.Normalize();
    const Vector3 kDiff = sphere.position - p0;
    // Because dir has unit length the divisor is 1, and fT is the signed distance along the line
    // to the foot of the centre: for p0 (0,0,0), p1 (2,0,0) and centre (5,1,0) with radius 2, fT =
    // 5, the offset's square 1 is within 4, and poi is (5,0,0), outside the segment.
    const float fT = kDiff.DotProduct(dir) / dir.DotProduct(dir);
    // Written so that NaN misses: two equal points give no direction, and 0/0 above.
    if (!((kDiff - dir * fT).SquaredLength() <= sphere.radius * sphere.radius)) {
        return false;
    }
    poi = p0 + dir * fT;
    return true;
}

bool CollisionUtil::IntersectSphereTriangle(const Sphere& sphere, const Vector3& v0, const Vector3& v1,
                                            const Vector3& v2, float& enter, Vector3& position, Vector3& normal) {
    const Plane plane(v0, v1, v2);
    // A triangle without area has no front side to touch, and its normal is not a unit vector
    // (a near-zero one is left unnormalised): no contact rather than one without a direction.
    if (plane.normal.SquaredLength() < 0.5f) {
        return false;
    }
    const float dist = plane.normal.DotProduct(sphere.position) + plane.distance;
    // dist is the centre's signed distance from the plane: a centre behind the face, or farther
    // than the radius, touches nothing.
    if (dist < 0.0f || dist > sphere.radius) {
        return false;
    }
    enter = sphere.radius - dist;
    normal = plane.normal;
    position = sphere.position - plane.normal * dist;

    // Quick reject against the sphere around the triangle: its radius reaches the farthest
    // corner, so that spheres touching near any corner are kept.
    const Vector3 centroid = (v0 + v1 + v2) / 3.0f;
    const float reach = std::max({(centroid - v0).Length(), (centroid - v1).Length(), (centroid - v2).Length()});
    if ((centroid - sphere.position).Length() > reach + sphere.radius) {
        return false;
    }

    // The strict bounds leave a projection that lies exactly on an edge or a corner to the edge
    // tests below.
    const Vector3 e0 = v2 - v0;
    const Vector3 e1 = v1 - v0;
    const Vector3 e2 = position - v0;
    const float dot00 = e0.DotProduct(e0);
    const float dot01 = e0.DotProduct(e1);
    const float dot02 = e0.DotProduct(e2);
    const float dot11 = e1.DotProduct(e1);
    const float dot12 = e1.DotProduct(e2);
    const float invDenom = 1.0f / (dot00 * dot11 - dot01 * dot01);
    const float u = (dot11 * dot02 - dot01 * dot12) * invDenom;
    const float v = (dot00 * dot12 - dot01 * dot02) * invDenom;
    if (u > 0.0f && v > 0.0f && u + v < 1.0f) {
        return true;
    }

    bool intersectionFound = false;
    float closestSqr = -1.0f;
    // Among the edge lines that pass within the radius, the point nearest the centre becomes the
    // contact.
    const Vector3* const lines[3][2] = {{&v0, &v1}, {&v0, &v2}, {&v1, &v2}};
    for (const auto& line : lines) {
        Vector3 poi;
        if (!IntersectSphereLine(sphere, *line[0], *line[1], poi)) {
            continue;
        }
        intersectionFound = true;
        const float sqr = (poi - sphere.position).SquaredLength();
        if (closestSqr < 0.0f || sqr < closestSqr) {
            position = poi;
            closestSqr = sqr;
        }
    }
    if (!intersectionFound) {
        return false;
    }
    const Vector3 toCentre = sphere.position - position;
    const float len = toCentre.Length();
    // A centre on an edge's line gives no direction from the edge: the face's normal written
    // above stays.
    if (len > 0.0f) {
        normal = toCentre / len;
    }
    // The depth is recomputed from the edge point and replaces the face depth written earlier.
    enter = sphere.radius - len;
    return true;
}
