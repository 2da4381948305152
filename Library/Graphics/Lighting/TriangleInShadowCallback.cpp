/*
 * Selects level triangles for a projected shadow and draws them at once. ProcessTriangle rejects
 * in a cheap-first order: first triangles wholly behind the optional clip plane, then those not
 * facing the light, then those that, moved into the box's frame, fail the separating-axis overlap
 * test. The survivors go out as a three-vertex GX triangle. The box frame is fixed at construction
 * by inverting the box matrix, and the box is centred on the origin, so aabbCenter stays zero.
 */
#include "Library/Graphics/Lighting/TriangleInShadowCallback.h"

#include "Console/gx/GXDraw.h"
#include "Library/Graphics/Lighting/PlaneBoxOverlap.h"
#include "Library/Graphics/wii/RenderImmediate.h"

#include <algorithm>
#include <cmath>

namespace {

// The triangle's projection on the axis against the box's: separated when the interval of
// the vertices lies outside plus or minus the box's radius along the axis.
bool SeparatedOn(const Vector3& axis, const Vector3 (&v)[3], const Vector3& half) {
    const float p0 = axis.DotProduct(v[0]);
    const float p1 = axis.DotProduct(v[1]);
    const float p2 = axis.DotProduct(v[2]);
    const float low = std::min({p0, p1, p2});
    const float high = std::max({p0, p1, p2});
    // The box's projected radius on the axis: for half (1, 2, 3) and axis (0, -1, 1) it is 2 + 3 =
    // 5.
    const float radius = half.x * std::fabs(axis.x) + half.y * std::fabs(axis.y) + half.z * std::fabs(axis.z);
    // Strict comparisons, so a triangle that only touches the box is not separated.
    return low > radius || high < -radius;
}

// On a face axis the projection is just that coordinate, so no dot product or radius is needed.
bool SeparatedOnFace(float a, float b, float c, float half) {
    return std::min({a, b, c}) > half || std::max({a, b, c}) < -half;
}

}  // namespace

TriangleInShadowCallback::TriangleInShadowCallback(const Box& box, const Vector3& light)
    : shadowBox(box),
      lightDir(light),
      aabb(-box.extent, box.extent),
      toAabbMatrix(box.matrix.Inverse()),
      aabbCenter(0.0f, 0.0f, 0.0f),
      aabbDim(box.extent) {}

TriangleInShadowCallback::~TriangleInShadowCallback() = default;

void TriangleInShadowCallback::SetAdditionalClipPlane(const Plane& plane) {
    clipPlane = plane;
    clipPlaneActive = true;
}

bool TriangleInShadowCallback::TriangleOverlapsBox(const Vector3 (&v)[3], const Vector3& half) {
    const Vector3 edges[3] = {v[1] - v[0], v[2] - v[1], v[0] - v[2]};
    // The nine axes: each edge crossed with each box axis.
    for (const Vector3& e : edges) {
        // The x, y and z unit axes each crossed with e, written out.
        const Vector3 axes[3] = {Vector3(0.0f, -e.z, e.y), Vector3(e.z, 0.0f, -e.x), Vector3(-e.y, e.x, 0.0f)};
        for (const Vector3& axis : axes) {
            if (SeparatedOn(axis, v, half)) {
                return false;
            }
        }
    }
    // Next, the three face normals of the box.
    if (SeparatedOnFace(v[0].x, v[1].x, v[2].x, half.x) || SeparatedOnFace(v[0].y, v[1].y, v[2].y, half.y) ||
        SeparatedOnFace(v[0].z, v[1].z, v[2].z, half.z)) {
        return false;
    }
    // Last, the triangle's own plane n . x + d = 0, with d = -n . v0 so that v0 lies on it.
    const Vector3 normal = edges[0].CrossProduct(edges[1]);
    const float n[3] = {normal.x, normal.y, normal.z};
    const float h[3] = {half.x, half.y, half.z};
    return PlaneBoxOverlap(n, -normal.DotProduct(v[0]), h) != 0;
}

bool TriangleInShadowCallback::ProcessTriangle(Vector3* a, Vector3* b, Vector3* c) {
    // Only when all three vertices are behind it; a triangle that straddles the plane is still
    // tested.
    if (clipPlaneActive && clipPlane.WhichSide(*a) == NEGATIVE_SIDE && clipPlane.WhichSide(*b) == NEGATIVE_SIDE &&
        clipPlane.WhichSide(*c) == NEGATIVE_SIDE) {
        return true;
    }
    // Winding a, b, c fixes the sign; a face toward the light gives a negative dot product. Its
    // length is twice the area, so large nearly edge-on faces pass the limit more easily.
    const Vector3 normal = (*b - *a).CrossProduct(*c - *a);
    if (normal.DotProduct(lightDir) >= FACING_LIMIT) {
        return true;
    }
    const Vector3 local[3] = {toAabbMatrix * *a - aabbCenter, toAabbMatrix * *b - aabbCenter,
                              toAabbMatrix * *c - aabbCenter};
    if (!TriangleOverlapsBox(local, aabbDim)) {
        return true;
    }
    // The positions are sent in world space, not in the box frame used for the test.
    GXBegin(GX_TRIANGLES, RenderImmediate::vertexFmt, 3);
    for (const Vector3* vertex : {a, b, c}) {
        GXPosition3f32(vertex->x, vertex->y, vertex->z);
    }
    GXEnd();
    // Every path returns true, so the search is never cut short.
    return true;
}
