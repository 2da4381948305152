/*
 * Keeps a closed loop of way points as an invisible collision wall, editable as sub-objects. A
 * sphere query first rejects spheres outside the AABB, then tests every edge, including the one
 * from the last point back to the first. Each edge is tested as two vertical triangles at the
 * sphere's height. Contacts whose normal points mostly upward are dropped, and the rest are
 * flattened so they push sideways. ComputeBoundingVolumes builds the AABB at construction and
 * after each read.
 */
#include "Game/GameElements/InvisibleWall.h"

#include "Game/World/DisciplineHelper.h"
#include "Library/Collision/CollisionUtil.h"
#include "Library/Debug/Debug.h"
#include "Library/Math/Sphere.h"
#include "Library/Math/Vector2.h"
#include "Library/Serialization/Serializer.h"

#include <algorithm>
#include <cstdio>

namespace {

const Vector3 DEFAULT_WAY_POINTS[] = {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 1.0f}};
const Vector3 APPEND_STEP(3.0f, 0.0f, 3.0f);

// Clamps the centre into the box on each axis to get the nearest box point. Sphere (5, 0, 0) with
// radius 2 against a box from 0 to 4 gives (4, 0, 0), distance squared 1 against 4, so it touches.
bool SphereTouchesBox(const Sphere& sphere, const AABB& box) {
    const Vector3 closest(std::clamp(sphere.position.x, box.minVertex.x, box.maxVertex.x),
                          std::clamp(sphere.position.y, box.minVertex.y, box.maxVertex.y),
                          std::clamp(sphere.position.z, box.minVertex.z, box.maxVertex.z));
    return (closest - sphere.position).SquaredLength() <= sphere.radius * sphere.radius;
}

void WayPointKey(char (&key)[32], int index) {
    // Index 3 gives "way point 03"; from 100 on, the number takes three digits.
    std::snprintf(key, sizeof(key), "way point %02d", index);
}

} // namespace

InvisibleWall::InvisibleWall() : wayPoints(std::begin(DEFAULT_WAY_POINTS), std::end(DEFAULT_WAY_POINTS)) {
    ComputeBoundingVolumes();
}

unsigned int InvisibleWall::GetNumPositionableSubObjects() const {
    return static_cast<unsigned int>(wayPoints.size());
}

Vector3 InvisibleWall::GetSubPosition(unsigned int index) const {
    return index < wayPoints.size() ? wayPoints[index] : Vector3::ZERO;
}

void InvisibleWall::SetSubPosition(const Vector3& position, unsigned int index) {
    if (index >= wayPoints.size()) {
        return;
    }
    Vector3 placed = position;
    Vector3 ground;
    Vector3 normal;
    // When snapping is off or no ground is found, the given position is used as it is.
    if (snapToGround && DisciplineHelper::CalcTerrain(position, ground, normal, nullptr)) {
        placed = ground;
    }
    wayPoints[index] = placed;
}

bool InvisibleWall::InsertSubObject(unsigned int index) {
    return InsertWayPoint(static_cast<int>(index));
}

bool InvisibleWall::DeleteSubObject(unsigned int index) {
    return DeleteWayPoint(static_cast<int>(index));
}

bool InvisibleWall::InsertWayPoint(int index) {
    if (!HasWayPoint(index)) {
        return false;
    }
    const size_t at = static_cast<size_t>(index);
    // The last point has no successor, so the new one goes APPEND_STEP past it. With points A, B,
    // C, inserting at 0 puts the midpoint of A and B at index 1.
    if (at + 1 == wayPoints.size()) {
        wayPoints.push_back(wayPoints[at] + APPEND_STEP);
    } else {
        const Vector3 middle = (wayPoints[at] + wayPoints[at + 1]) / 2.0f;
        wayPoints.insert(wayPoints.begin() + index + 1, middle);
    }
    return true;
}

bool InvisibleWall::DeleteWayPoint(int index) {
    // The count is checked before the index, so a three-point wall refuses every index.
    if (GetWayPointCount() <= MIN_WAY_POINTS || !HasWayPoint(index)) {
        return false;
    }
    wayPoints.erase(wayPoints.begin() + index);
    return true;
}

void InvisibleWall::CalculateTriangles(const Vector3& p0, const Vector3& p1, float halfHeight, Triangle& t0,
                                       Triangle& t1) const {
    const Vector3 up(0.0f, halfHeight, 0.0f);
    const Vector3 p0Low = p0 - up;
    const Vector3 p0High = p0 + up;
    const Vector3 p1Low = p1 - up;
    const Vector3 p1High = p1 + up;
    // Both windings split the quad p0Low, p1Low, p1High, p0High along the same diagonal; reversing
    // only flips each triangle's vertex order.
    if (isReversedWinding) {
        t0 = {p1Low, p0Low, p0High};
        t1 = {p1Low, p0High, p1High};
    } else {
        t0 = {p0Low, p1Low, p0High};
        t1 = {p0High, p1Low, p1High};
    }
}

bool InvisibleWall::IsEdgeInReach(const Sphere& sphere, const Vector3& p0, const Vector3& p1) const {
    const Vector2 start(p0.x, p0.z);
    const Vector2 edge(p1.x - p0.x, p1.z - p0.z);
    const float edgeLength = edge.GetLength();
    // Normalising a zero edge would give a line of NaNs, which no distance test ever rejects.
    if (edgeLength == 0.0f) {
        return false;
    }
    const Vector2 along = edge / edgeLength;
    const Vector2 center(sphere.position.x, sphere.position.z);
    // The projection is onto the endless line, not clamped to the segment, so the triangle test
    // makes the final decision. Edge (0,0,0) to (4,0,0) with centre x 2, z 1 and radius 2 gives
    // closest (2, 0) at distance squared 1, so the edge is in reach.
    const Vector2 closest = start + along * along.DotProduct(center - start);
    // Only an edge farther than the radius is skipped.
    return !((closest - center).GetSquaredLength() > sphere.radius * sphere.radius);
}

bool InvisibleWall::IntersectSegment(const Sphere& sphere, Vector3 p0, Vector3 p1,
                                     std::vector<IntersectionInfo>& infos) const {
    if (!IsEdgeInReach(sphere, p0, p1)) {
        return false;
    }
    // Centring on the sphere's height makes the wall span WALL_HALF_HEIGHT above and below the
    // rider, whatever the way points' heights.
    p0.y = sphere.position.y;
    p1.y = sphere.position.y;
    Triangle triangles[2];
    CalculateTriangles(p0, p1, WALL_HALF_HEIGHT, triangles[0], triangles[1]);
    bool hit = false;
    for (const Triangle& triangle : triangles) {
        float depth = 0.0f;
        Vector3 position;
        Vector3 normal;
        // Only contacts with normal y at most MAX_CONTACT_NORMAL_Y are kept, and zeroing y leaves
        // a purely horizontal push.
        if (!CollisionUtil::IntersectSphereTriangle(sphere, triangle.v0, triangle.v2, triangle.v1, depth, position,
                                                    normal) ||
            normal.y > MAX_CONTACT_NORMAL_Y) {
            continue;
        }
        normal.y = 0.0f;
        infos.push_back({position, normal, depth});
        hit = true;
    }
    return hit;
}

bool InvisibleWall::GetSphereIntersection(const Sphere& sphere, std::vector<IntersectionInfo>& infos) const {
    // Checking for an empty list first keeps back() from being called on it.
    if (wayPoints.empty() || !SphereTouchesBox(sphere, aabb)) {
        return false;
    }
    bool hit = false;
    // Starting from the last point makes the first edge the closing one: with three points the
    // edges are 2-0, 0-1, 1-2.
    Vector3 previous = wayPoints.back();
    for (const Vector3& point : wayPoints) {
        // IntersectSegment comes before ||, so every edge is tested and appends its contacts even
        // after an earlier hit.
        hit = IntersectSegment(sphere, previous, point, infos) || hit;
        previous = point;
    }
    return hit;
}

void InvisibleWall::ComputeBoundingVolumes() {
    aabb.Reset();
    for (const Vector3& point : wayPoints) {
        // The top is the point's height or BOUNDS_REACH, whichever is higher, and the bottom is
        // always -BOUNDS_REACH. A point at y 10 spans -4000 to 4000.
        aabb.AddVertex(Vector3(point.x, std::max(point.y, BOUNDS_REACH), point.z));
        aabb.AddVertex(Vector3(point.x, -BOUNDS_REACH, point.z));
    }
    Vector3 corners[8];
    aabb.GetCorners(corners);
    Sphere::FromVertices(corners, 8, boundingSphere);
}

void InvisibleWall::SerializeWayPoints(Serializer* serializer) {
    int count = GetWayPointCount();
    serializer->Update("Num WayPoints", &count);
    // Only a read is checked; when writing, count is the wall's own size.
    if (serializer->IsReading() && (count < 0 || count > MAX_WAY_POINTS)) {
        Warning("Settings file '%s': invisible wall way point count %d is outside 0 ... %d; the wall takes the "
                "points the file holds\n",
                serializer->GetSourceName().c_str(), count, MAX_WAY_POINTS);
        ReadHeldWayPoints(serializer);
        return;
    }
    if (count != GetWayPointCount()) {
        serializer->Hint("changed", "");
        // New entries start at zero and are overwritten by the loop below; a smaller count drops
        // points from the end.
        wayPoints.resize(static_cast<size_t>(count), Vector3::ZERO);
    }
    char key[32];
    for (int i = 0; i < count; ++i) {
        WayPointKey(key, i);
        serializer->Update(key, &wayPoints[static_cast<size_t>(i)]);
    }
}

// The wall the points kept from before (the defaults) would make stands where the file has
// none: a rider would meet it, or pass where the file's wall holds him back.
void InvisibleWall::ReadHeldWayPoints(Serializer* serializer) {
    serializer->Hint("changed", "");
    wayPoints.clear();
    char key[32];
    Vector3 point;
    // Reading stops at the first key UpdateHeld does not find, so points after a gap in the
    // numbering are not taken.
    for (int i = 0; i < MAX_WAY_POINTS; ++i) {
        WayPointKey(key, i);
        if (!serializer->UpdateHeld(key, &point)) {
            break;
        }
        wayPoints.push_back(point);
    }
}

void InvisibleWall::Serialize(Serializer* serializer, const char* name) {
    serializer->Section(CLASS_NAME, name);
    serializer->Update("Reverse Winding", &isReversedWinding);
    serializer->Update("Snap to ground", &snapToGround);
    serializer->Section("WayPoints", name);
    SerializeWayPoints(serializer);
    serializer->SectionEnd();
    serializer->SectionEnd();
    // Collision tests reject by the AABB, so it must follow the points just read.
    if (serializer->IsReading()) {
        ComputeBoundingVolumes();
    }
}
