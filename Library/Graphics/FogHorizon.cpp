#include "Library/Graphics/FogHorizon.h"

#include "Library/Math/AABB.h"
#include "Library/Math/Matrix4.h"
#include "Library/Math/Sphere.h"

#include <cmath>

FogHorizon::FogHorizon(const Matrix4& view, float start, float end) {
    // Written so that a value not a number fails the test.
    if (!(end > start) || !std::isfinite(start) || !std::isfinite(end)) {
        return;
    }
    depth = end + MARGIN * (end - start);
    // The eye depth of a point is its dot product with the view's third column plus the
    // translation's z, as the row-vector view matrix transforms it.
    beyond.Set(view.entry[2], view.entry[6], view.entry[10], view.entry[14] - depth);
    hides = std::isfinite(depth);
}

bool FogHorizon::Hides(const Sphere& sphere) const {
    if (!hides) {
        return false;
    }
    const float axis = beyond.normal.Length();
    // A view matrix with a scale measures depth in its own units: the radius is scaled with it.
    return beyond.normal.DotProduct(sphere.position) + beyond.distance > sphere.radius * axis;
}

bool FogHorizon::Hides(const AABB& box) const {
    if (!hides) {
        return false;
    }
    // The box's corner nearest the eye along the view axis decides.
    const Vector3& n = beyond.normal;
    const Vector3 nearest(n.x >= 0.0f ? box.minVertex.x : box.maxVertex.x, n.y >= 0.0f ? box.minVertex.y : box.maxVertex.y,
                          n.z >= 0.0f ? box.minVertex.z : box.maxVertex.z);
    return n.DotProduct(nearest) + beyond.distance > 0.0f;
}
