#include "Library/Math/Frustum.h"

#include "Library/Math/AABB.h"
#include "Library/Math/Sphere.h"

namespace {

enum FrustumSlot { SLOT_NEAR = 0, SLOT_LEFT = 1, SLOT_RIGHT = 2, SLOT_FAR = 3, SLOT_TOP = 4, SLOT_BOTTOM = 5 };

// Column 3 plus sign × column c of m, as plane coefficients (a, b, c, d).
void SetFromColumns(Plane& plane, const Matrix4& m, int column, float sign) {
    plane.Set(m[0][3] + sign * m[0][column], m[1][3] + sign * m[1][column], m[2][3] + sign * m[2][column],
              m[3][3] + sign * m[3][column]);
}

// The products of one normal component with the box's two bounds on that axis, as the
// larger and the smaller.
struct AxisRange {
    float high;
    float low;
};

AxisRange Products(float n, float lo, float hi) {
    const float a = n * lo;
    const float b = n * hi;
    return a > b ? AxisRange{a, b} : AxisRange{b, a};
}

}  // namespace

Frustum::Frustum() : matrix() {
    planes[SLOT_NEAR].Set(0.0f, 0.0f, 1.0f, 1.0f);
    planes[SLOT_LEFT].Set(1.0f, 0.0f, 0.0f, 1.0f);
    planes[SLOT_RIGHT].Set(-1.0f, 0.0f, 0.0f, 1.0f);
    planes[SLOT_FAR].Set(0.0f, 0.0f, -1.0f, 1.0f);
    planes[SLOT_TOP].Set(0.0f, 1.0f, 0.0f, 1.0f);
    planes[SLOT_BOTTOM].Set(0.0f, -1.0f, 0.0f, 1.0f);
}

void Frustum::FromMatrix4(const Matrix4& m) {
    matrix = m;
    SetFromColumns(planes[SLOT_LEFT], m, 0, 1.0f);
    SetFromColumns(planes[SLOT_RIGHT], m, 0, -1.0f);
    SetFromColumns(planes[SLOT_TOP], m, 1, -1.0f);
    SetFromColumns(planes[SLOT_BOTTOM], m, 1, 1.0f);
    SetFromColumns(planes[SLOT_NEAR], m, 2, 1.0f);
    SetFromColumns(planes[SLOT_FAR], m, 2, -1.0f);
}

void Frustum::Normalize() {
    for (Plane& plane : planes) {
        plane.Normalize();
    }
}

IntersectionType Frustum::Intersects(const AABB& aabb) const {
    // Counting the corners outside each plane needs only the two extreme corners: the one
    // farthest along the normal (all eight are outside when it is) and the one farthest
    // against it (none is outside when it is inside). Each extreme sum is built from the
    // extreme products term by term, and rounding keeps that order, so the answers are
    // exactly those of testing all eight corners, also for an inverted (reset) box.
    const Vector3& lo = aabb.minVertex;
    const Vector3& hi = aabb.maxVertex;
    int totalIn = 0;
    for (const Plane& plane : planes) {
        const Vector3& n = plane.normal;
        const AxisRange x = Products(n.x, lo.x, hi.x);
        const AxisRange y = Products(n.y, lo.y, hi.y);
        const AxisRange z = Products(n.z, lo.z, hi.z);
        if (x.high + y.high + z.high + plane.distance < 0.0f) {
            return INTERSECT_OUTSIDE;
        }
        if (!(x.low + y.low + z.low + plane.distance < 0.0f)) {
            ++totalIn;
        }
    }
    return totalIn == PLANE_COUNT ? INTERSECT_INSIDE : INTERSECT_INTERSECTS;
}

IntersectionType Frustum::Intersects(const Sphere& sphere) const {
    for (const Plane& plane : planes) {
        switch (plane.WhichSide(sphere)) {
            case NEGATIVE_SIDE:
                return INTERSECT_OUTSIDE;
            case NO_SIDE:
                return INTERSECT_INTERSECTS;
            case POSITIVE_SIDE:
                break;
        }
    }
    return INTERSECT_INSIDE;
}

void Frustum::CalcNearClippingPlane(const Matrix4& otherMatrix, Plane& plane) {
    SetFromColumns(plane, otherMatrix, 2, 1.0f);
}

void Frustum::CalcFarClippingPlane(const Matrix4& otherMatrix, Plane& plane) {
    SetFromColumns(plane, otherMatrix, 2, -1.0f);
}
