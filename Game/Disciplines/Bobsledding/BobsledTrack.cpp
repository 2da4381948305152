/*
 * Reads the ice under and beside a sled from the centre-line spline and the active level's
 * collision world. CurveAngle uses ClampedAcos to measure the horizontal turn of the track ahead,
 * and LimitSpeed jitters a speed that has crossed a limit. RayDirection feeds Cast, which turns a
 * downward ray about the tangent and reports the first track mesh in the hit list and how many
 * other bodies were listed before it.
 */
#include "Game/Disciplines/Bobsledding/BobsledTrack.h"

#include "Game/Physics/Physics.h"
#include "Game/Physics/StaticTriangleMesh.h"
#include "Game/World/Level.h"
#include "Game/World/World.h"
#include "Library/GameElements/EditableSpline.h"
#include "Library/Math/Matrix3.h"
#include "Library/Math/Random.h"
#include "Library/Math/Ray.h"

#include <algorithm>
#include <cmath>
#include <vector>

bool BobsledTrack::CanTravel(const EditableSpline* track) {
    return track != nullptr && track->GetNodeCount() > 2 && track->GetTotalArcLength() > 0.0f;
}

namespace {

// The horizontal part of a direction, normalised; false when it has none.
bool Flat(const Vector3& direction, Vector3& flat) {
    flat = Vector3(direction.x, 0.0f, direction.z);
    if (flat.SquaredLength() <= 0.0f) {
        return false;
    }
    flat.Normalize();
    return true;
}

}  // namespace

float BobsledTrack::CurveAngle(const EditableSpline& track, float distance, float lookAhead, const Vector3& tangent) {
    const float length = track.GetTotalArcLength();
    // The negated test also rejects a NaN length, which a plain length <= 0 check would let
    // through.
    if (!(length > 0.0f)) {
        return 0.0f;
    }
    Vector3 ahead;
    // The arc distance becomes a fraction of the whole length: 50 m ahead of 100 m on a 1000 m
    // track gives 0.15.
    track.GetPosition((distance + lookAhead) / length, &ahead);
    Vector3 flatHere;
    Vector3 flatAhead;
    if (!Flat(tangent, flatHere) || !Flat(ahead, flatAhead)) {
        return 0.0f;
    }
    const float angle = ClampedAcos(flatHere.DotProduct(flatAhead));
    // A positive y in the cross product makes the angle negative, so the sign tells which side the
    // track bends to.
    return flatHere.CrossProduct(flatAhead).y > 0.0f ? -angle : angle;
}

float BobsledTrack::LimitSpeed(float speed, float floor, float top) {
    if (speed > top) {
        // With Unit between 0 and 1 the result lies within one of the limit: a top of 30 gives 29
        // to 31. The floor check runs second, so it wins when the limits cross.
        speed = top + 2.0f * (Random::Unit() - 0.5f);
    }
    if (speed < floor) {
        speed = floor + 2.0f * (Random::Unit() - 0.5f);
    }
    return speed;
}

float BobsledTrack::ClampedAcos(float cosine) { return std::acos(std::clamp(cosine, -1.0f, 1.0f)); }

Vector3 BobsledTrack::RayDirection(const Vector3& tangent, float angle) {
    Matrix3 rotation;
    rotation.BuildRotation(tangent, angle);
    // The ray starts straight down and the rotation tilts it sideways about the track direction.
    return rotation * Vector3(0.0f, -1.0f, 0.0f);
}

BobsledTrack::Surface BobsledTrack::Cast(const Vector3& centre, const Vector3& tangent, float angle) {
    Surface surface;
    surface.position = centre;
    // Without a level the surface stays at the centre, with no hits and an upward normal.
    const Level* const level = World::Instance()->activeLevel;
    if (level == nullptr) {
        return surface;
    }
    // Every physics step casts at least once: the thread's own list, kept from cast to cast and
    // made with room for more hits than a ray meets, takes nothing from the heaps.
    thread_local std::vector<Level::IntersectionResult> hits = Physics::HitList<Level::IntersectionResult>();
    // The list outlives each call, so hits from the previous cast are dropped first.
    hits.clear();
    level->Intersect(Ray(centre, RayDirection(tangent, angle), RAY_LENGTH, true), hits, false);
    surface.hitAnything = !hits.empty();
    for (const Level::IntersectionResult& hit : hits) {
        // Only static triangle meshes count as ice; every other body is counted as an obstacle.
        const StaticTriangleMesh* const mesh = dynamic_cast<const StaticTriangleMesh*>(hit.body);
        if (mesh == nullptr) {
            ++surface.obstacles;
            continue;
        }
        surface.hitTrack = true;
        surface.position = hit.position;
        surface.normal = mesh->GetTriangleNormalBarycentric(hit.triangleIndex, hit.position);
        // The loop stops at the first mesh, so hits after it are neither counted nor used.
        break;
    }
    return surface;
}
