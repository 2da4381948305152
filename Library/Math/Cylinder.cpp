/*
 * Intersects a ray's line with a finite cylinder in the frame U, V, W built from the axis. The
 * direction is normalised in that frame, and each result is scaled by 1/|direction| back to the
 * ray's own parameter. There are three cases: the line along the axis, the line across it, and the
 * general case. In the general case cap hits are found first, then wall hits between the caps,
 * stopping at two.
 */
#include "Library/Math/Cylinder.h"

#include "Library/Math/Ray.h"

#include <cmath>

namespace {

constexpr float PERPENDICULAR_LIMIT = 1e-12f;

bool IsWithin(float t, float a, float b) { return a <= b ? (t >= a && t <= b) : (t >= b && t <= a); }

// Takes the square root in double precision and returns it as a float.
float Sqrt(float x) { return static_cast<float>(std::sqrt(static_cast<double>(x))); }

}  // namespace

int Cylinder::GetIntersection(const Ray& ray, float* distances) const {
    // The cylinder's frame: U, V across the axis, W along it.
    Vector3 u, v, w = axis;
    Vector3::GenerateOrthonormalBasis(u, v, w);
    Vector3 d(u.DotProduct(ray.direction), v.DotProduct(ray.direction), w.DotProduct(ray.direction));
    const float dLength = d.Length();
    // A zero direction (or axis) has no line to intersect.
    if (dLength == 0.0f) {
        return 0;
    }
    // From here d is unit length, so the parameters below are distances along the line; invDLength
    // turns them back into ray parameters. For example, with |direction| = 2, a distance of 3 is
    // parameter 1.5.
    d /= dLength;
    const float invDLength = 1.0f / dLength;
    const Vector3 diff = ray.origin - center;
    const Vector3 p(u.DotProduct(diff), v.DotProduct(diff), w.DotProduct(diff));
    const float halfHeight = 0.5f * height;
    const float rSqr = radius * radius;

    // The line runs along the axis: it meets both caps if it lies within the radius. The order of
    // the two results follows the sign of d.z.
    if (std::fabs(d.z) >= 1.0f) {
        if (p.x * p.x + p.y * p.y > rSqr) {
            return 0;
        }
        const float k = invDLength / d.z;
        distances[0] = (halfHeight - p.z) * k;
        distances[1] = (-halfHeight - p.z) * k;
        return 2;
    }

    // The wall equation (p.x + s·d.x)² + (p.y + s·d.y)² = r² becomes a·s² + 2·b·s + c = 0, with
    // discriminant b² − a·c.
    const float a = d.x * d.x + d.y * d.y;
    const float b = p.x * d.x + p.y * d.y;
    const float c = p.x * p.x + p.y * p.y - rSqr;
    const float discr = b * b - a * c;

    // The line runs across the axis, so it can meet no cap. Within the height it meets the wall at
    // two roots, or at one tangent root when discr is 0.
    if (std::fabs(d.z) <= PERPENDICULAR_LIMIT) {
        if (std::fabs(p.z) > halfHeight || discr < 0.0f) {
            return 0;
        }
        if (discr > 0.0f) {
            const float root = Sqrt(discr);
            const float k = invDLength / a;
            distances[0] = (-b - root) * k;
            distances[1] = (-b + root) * k;
            return 2;
        }
        distances[0] = (-b * invDLength) / a;
        return 1;
    }

    const float inv = 1.0f / d.z;
    int n = 0;
    // These are the parameters of the top and bottom cap planes. Their order depends on the sign
    // of d.z, which is why IsWithin accepts either order.
    const float t0 = (halfHeight - p.z) * inv;
    const float t1 = (-halfHeight - p.z) * inv;
    const float capTs[2] = {t0, t1};
    for (const float capT : capTs) {
        const float x = p.x + capT * d.x;
        const float y = p.y + capT * d.y;
        if (x * x + y * y <= rSqr) {
            distances[n++] = capT * invDLength;
        }
    }
    // Two cap hits are the whole answer. A negative discriminant means the line misses the wall's
    // infinite tube, and then no result is returned.
    if (n == 2 || discr < 0.0f) {
        return n == 2 ? 2 : 0;
    }
    if (discr > 0.0f) {
        const float root = Sqrt(discr);
        const float wallTs[2] = {(-b - root) / a, (-b + root) / a};
        for (const float t : wallTs) {
            // A wall hit counts only between the two cap planes, and the total stops at two.
            if (IsWithin(t, t0, t1)) {
                distances[n++] = t * invDLength;
                if (n == 2) {
                    return 2;
                }
            }
        }
        return n;
    }
    // The line touches the wall at one point, which is kept only if it lies between the caps.
    const float t = -b / a;
    if (IsWithin(t, t0, t1)) {
        distances[n++] = t * invDLength;
    }
    return n;
}
