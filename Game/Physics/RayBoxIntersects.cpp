#include "Game/Physics/RayBoxIntersects.h"

#include <cfloat>
#include <cmath>

namespace {

// Below this a local direction component counts as parallel to its pair of faces: dividing by
// it would give parameters without meaning.
constexpr float PARALLEL_EPSILON = 1e-8f;

// The parameter interval of the line inside the slabs seen so far, and the face it enters
// through: +(axis + 1) for the positive face of an axis, -(axis + 1) for the negative one, 0
// while no slab has limited the entry.
struct SlabInterval {
    float tNear = -FLT_MAX;
    float tFar = FLT_MAX;
    int face = 0;
};

// Narrows the interval by one axis's slab; false when the line misses the box or the box lies
// behind the start. Ties keep the earlier axis, so an edge or corner hit reports the first
// axis's face.
bool ClipToSlab(SlabInterval& interval, int axis, float halfExtent, float origin, float direction) {
    if (std::fabs(direction) <= PARALLEL_EPSILON) {
        return origin >= -halfExtent && origin <= halfExtent;
    }
    const float inverse = 1.0f / direction;
    const float tNegative = inverse * (-halfExtent - origin);
    const float tPositive = inverse * (halfExtent - origin);
    // Running towards -axis the line enters through the positive face.
    const bool towardsNegative = tNegative > tPositive;
    const float tEnter = towardsNegative ? tPositive : tNegative;
    const float tExit = towardsNegative ? tNegative : tPositive;
    if (tEnter > interval.tNear) {
        interval.tNear = tEnter;
        interval.face = towardsNegative ? axis + 1 : -(axis + 1);
    }
    if (tExit < interval.tFar) {
        interval.tFar = tExit;
    }
    return interval.tNear <= interval.tFar && interval.tFar >= 0.0f;
}

// The entry face's normal in the box's frame.
Vector3 FaceNormal(int face) {
    Vector3 local;
    local.tuple[std::abs(face) - 1] = face > 0 ? 1.0f : -1.0f;
    return local;
}

}  // namespace

bool RayBoxIntersects(const Vector3& rayFrom, const Vector3& rayTo, const Vector3& halfExtents,
                      const Matrix4& boxTransform, Vector3& normal, float& fraction) {
    const Matrix4 worldToBox = boxTransform.Inverse();
    const Vector3 localFrom = worldToBox * rayFrom;
    const Vector3 localDirection = worldToBox * rayTo - localFrom;
    SlabInterval interval;
    for (int axis = 0; axis < 3; ++axis) {
        if (!ClipToSlab(interval, axis, halfExtents.tuple[axis], localFrom.tuple[axis],
                        localDirection.tuple[axis])) {
            return false;
        }
    }
    // No slab limited the entry: the segment has no length in the box's frame (or the
    // transform had no inverse), so there is neither an entry point nor a face to report.
    if (interval.face == 0) {
        return false;
    }
    // Normals go back to the world through the inverse transpose; its translation row is zero
    // for an affine transform, so the point transform adds nothing. Normalising keeps the
    // normal a unit vector should a transform carry scale.
    Vector3 worldNormal = worldToBox.Transposed() * FaceNormal(interval.face);
    worldNormal.Normalize();
    normal = worldNormal;
    fraction = interval.tNear;
    return true;
}
