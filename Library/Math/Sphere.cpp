/*
 * Tests spheres against ray segments and boxes, and builds or widens bounding spheres. Both ray
 * tests share one quadratic in the segment parameter, with t = 0 at the ray origin and t = 1 at
 * its far end, so only roots in [0, 1] count as crossings.
 */
#include "Library/Math/Sphere.h"

#include "Library/Math/AABB.h"
#include "Library/Math/Math.h"
#include "Library/Math/Ray.h"

#include <cmath>

namespace {

// The segment's quadratic |origin + D·t - centre|² = radius², D = direction·length.
struct SegmentQuadratic {
    Vector3 segment;
    float a;
    float b;
    float c;
    float discr;
};

// b is half the linear coefficient, so the roots are (-b ± √discr) / a with discr = b² - ac.
// Example: origin (-2,0,0), direction (1,0,0) and length 4 against the unit sphere at the origin
// give a = 16, b = -8, c = 3 and discr = 16.
SegmentQuadratic MakeQuadratic(const Ray& ray, const Sphere& sphere) {
    SegmentQuadratic q;
    q.segment = ray.direction * ray.length;
    const Vector3 diff = ray.origin - sphere.position;
    q.a = q.segment.DotProduct(q.segment);
    q.b = diff.DotProduct(q.segment);
    q.c = diff.DotProduct(diff) - sphere.radius * sphere.radius;
    q.discr = q.b * q.b - q.a * q.c;
    return q;
}

bool IsOnSegment(float t) { return t >= 0.0f && t <= 1.0f; }

}  // namespace

bool Sphere::Intersects(const Ray& ray) const {
    const SegmentQuadratic q = MakeQuadratic(ray, *this);
    // A zero-length ray is a point: it meets the sphere only on the surface (without this,
    // its zero discriminant would count as a touching line through every sphere).
    if (q.a == 0.0f) {
        return q.c == 0.0f;
    }
    if (q.discr < 0.0f) {
        return false;
    }
    if (q.discr == 0.0f) {
        return true;
    }
    const float root = static_cast<float>(std::sqrt(static_cast<double>(q.discr)));
    const float inv = 1.0f / q.a;
    // In the example t = 0.25 and 0.75, both on the segment. A segment that starts and ends inside
    // the sphere has both roots outside [0, 1], so it misses.
    return IsOnSegment(inv * (-q.b - root)) || IsOnSegment(inv * (-q.b + root));
}

bool Sphere::Intersects(const Ray& ray, Vector3& intersection1, Vector3& intersection2) const {
    const SegmentQuadratic q = MakeQuadratic(ray, *this);
    if (q.a == 0.0f) {
        if (q.c != 0.0f) {
            return false;
        }
        intersection1 = ray.origin;
        intersection2 = ray.origin;
        return true;
    }
    if (q.discr < 0.0f) {
        return false;
    }
    if (q.discr == 0.0f) {
        const Vector3 touch = ray.origin + q.segment * (-q.b / q.a);
        intersection1 = touch;
        intersection2 = touch;
        return true;
    }
    const float root = static_cast<float>(std::sqrt(static_cast<double>(q.discr)));
    const float inv = 1.0f / q.a;
    // With a > 0, t0 ≤ t1, so intersection1 is the entry and intersection2 the exit; in the
    // example these are (-1,0,0) and (1,0,0).
    const float t0 = inv * (-q.b - root);
    const float t1 = inv * (-q.b + root);
    const bool valid0 = IsOnSegment(t0);
    const bool valid1 = IsOnSegment(t1);
    if (!valid0 && !valid1) {
        return false;
    }
    if (valid0) {
        intersection1 = ray.origin + q.segment * t0;
    }
    if (valid1) {
        intersection2 = ray.origin + q.segment * t1;
    }
    if (!valid0) {
        intersection1 = intersection2;
    } else if (!valid1) {
        intersection2 = intersection1;
    }
    return true;
}

bool Sphere::Intersects(const AABB& aabb) const {
    // s is the squared distance from the centre to the nearest point of the box. Axes on which the
    // centre lies within the box add nothing, so a centre inside the box gives 0.
    float s = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const float centre = position.tuple[axis];
        if (centre < aabb.minVertex.tuple[axis]) {
            const float d = centre - aabb.minVertex.tuple[axis];
            s += d * d;
        } else if (centre > aabb.maxVertex.tuple[axis]) {
            const float d = centre - aabb.maxVertex.tuple[axis];
            s += d * d;
        }
    }
    return s <= radius * radius;
}

void Sphere::FromVertices(const Vector3* vertices, int numVertices, Sphere& resultSphere) {
    resultSphere.Reset();
    if (vertices == nullptr || numVertices < 1) {
        return;
    }
    Vector3 centre;
    for (int i = 0; i < numVertices; ++i) {
        centre += vertices[i];
    }
    // The centre is the mean of the vertices, not the centre of the smallest enclosing sphere.
    centre /= static_cast<float>(numVertices);
    float largest = 0.0f;
    for (int i = 0; i < numVertices; ++i) {
        const float d = (vertices[i] - centre).SquaredLength();
        if (d > largest) {
            largest = d;
        }
    }
    resultSphere.Set(centre, static_cast<float>(std::sqrt(static_cast<double>(largest))));
}

void Sphere::Grow(const Sphere& sphere) {
    const Vector3 diff = sphere.position - position;
    const float distSqr = diff.DotProduct(diff);
    const float radiusDiff = sphere.radius - radius;
    // One sphere holds the other when the radius gap is at least the centre distance. The larger
    // sphere is then kept, with no square root needed.
    if (radiusDiff * radiusDiff >= distSqr) {
        if (radiusDiff >= 0.0f) {
            Set(sphere.position, sphere.radius);
        }
        return;
    }
    const float dist = static_cast<float>(std::sqrt(static_cast<double>(distSqr)));
    const float oldRadius = radius;
    if (dist > Math::FLOAT_EPSILON) {
        // The centre moves toward the other sphere by (dist + r2 - r1) / 2, and the radius becomes
        // (dist + r1 + r2) / 2. Example: unit spheres at 0 and (4,0,0) give centre (2,0,0) and
        // radius 3. The epsilon test keeps the division away from near-coincident centres.
        position += diff * ((dist + radiusDiff) / (2.0f * dist));
    }
    radius = (dist + oldRadius + sphere.radius) * 0.5f;
}
