/*
 * Oriented box queries. IsInside and Intersects move the point or ray into the box's frame, where
 * the box spans -extent to +extent on each axis. GetCorners maps the eight local corners back to
 * world space through the matrix. Intersects is a slab test: it narrows one interval of line
 * parameters per axis.
 */
#include "Library/Math/Box.h"

#include "Library/Math/Ray.h"

#include <cmath>

namespace {

// A direction component no larger than this counts as parallel to that axis's slab.
constexpr float PARALLEL_LIMIT = 1e-8f;
// The largest float, used as the open ends of the parameter interval.
constexpr float NO_BOUND = 3.4028235e38f;

}  // namespace

void Box::Set(const Matrix4& mat, const Vector3& lowCornerPoint, const Vector3& highCornerPoint) {
    matrix = mat;
    matrix.Translate((lowCornerPoint + highCornerPoint) * 0.5f);
    // For example, corners (0,0,0) and (2,4,6) give a midpoint of (1,2,3) and an extent of
    // (1,2,3).
    extent = (highCornerPoint - lowCornerPoint) * 0.5f;
}

bool Box::IsInside(const Vector3& point) const {
    // The offset from the centre is projected onto each axis and compared with that axis's half
    // size. For example, with extent.x = 1 and an offset · right of 1.5, the point is outside.
    const Vector3 d = point - matrix.GetTranslation();
    const Vector3 axes[3] = {matrix.GetRight(), matrix.GetUp(), matrix.GetDir()};
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d.DotProduct(axes[i])) > extent.tuple[i]) {
            return false;
        }
    }
    return true;
}

bool Box::Intersects(const Ray& ray, Vector3& intersection, bool rayIsLocal) const {
    Ray local = ray;
    if (!rayIsLocal) {
        // The inverse matrix carries the world ray into the box's frame, where the box is
        // axis-aligned.
        local.Transform(matrix.Inverse());
    }
    const Vector3& o = local.origin;
    const Vector3& d = local.direction;
    float tNear = -NO_BOUND;
    float tFar = NO_BOUND;
    for (int i = 0; i < 3; ++i) {
        const float e = extent.tuple[i];
        if (std::fabs(d.tuple[i]) > PARALLEL_LIMIT) {
            const float inv = 1.0f / d.tuple[i];
            // These are the line parameters where the line crosses this axis's two planes, at -e
            // and +e.
            const float t1 = inv * (-e - o.tuple[i]);
            const float t2 = inv * (e - o.tuple[i]);
            const float lower = t1 > t2 ? t2 : t1;
            const float upper = t1 > t2 ? t1 : t2;
            if (lower > tNear) {
                tNear = lower;
            }
            if (upper < tFar) {
                tFar = upper;
            }
            // An empty interval, a box wholly behind the origin or an entry beyond the ray's
            // length all count as a miss.
            if (tNear > tFar || tFar < 0.0f || tNear > local.length) {
                return false;
            }
        } else if (o.tuple[i] < -e || o.tuple[i] > e) {
            return false;
        }
    }
    // A ray too short to cross any slab is a point inside the box: it hits where it stands,
    // not at the far sentinel.
    const float t = tNear == -NO_BOUND ? 0.0f : tNear;
    // The local hit point is mapped back through the matrix. This happens even when rayIsLocal is
    // set.
    intersection = matrix * (o + d * t);
    return true;
}

void Box::GetCorners(Vector3* corners) const {
    const Vector3 lo = -extent;
    const Vector3& hi = extent;
    const Vector3 local[8] = {
        Vector3(lo.x, lo.y, lo.z), Vector3(hi.x, lo.y, lo.z), Vector3(hi.x, hi.y, lo.z), Vector3(lo.x, hi.y, lo.z),
        Vector3(lo.x, lo.y, hi.z), Vector3(hi.x, lo.y, hi.z), Vector3(hi.x, hi.y, hi.z), Vector3(lo.x, hi.y, hi.z),
    };
    for (int i = 0; i < 8; ++i) {
        corners[i] = matrix * local[i];
    }
}
