#pragma once
#include "Game/GameElements/ISphereIntersection.h"
#include "Library/GameElements/GameElement.h"
#include "Library/Math/AABB.h"

#include <vector>

// A closed polygon of way points, drawn nowhere, that keeps riders on the course: each edge
// is a vertical wall reaching far above and below the riders. Its way points are the
// editor's sub-objects.
class InvisibleWall : public GameElement, public ISphereIntersection {
public:
    static constexpr const char* CLASS_NAME = "InvisibleWall";
    // Each edge reaches this far above and below the rider's centre.
    static constexpr float WALL_HALF_HEIGHT = 500.0f;
    // The bounds reach at least this high and this low, whatever the way points' heights.
    static constexpr float BOUNDS_REACH = 4000.0f;
    // Contacts with faces steeper than this (normal y above it) are the ground's business.
    static constexpr float MAX_CONTACT_NORMAL_Y = 0.1f;
    // A wall keeps at least this many points.
    static constexpr int MIN_WAY_POINTS = 3;
    // A settings file names its own point count; more points than this are not believed.
    static constexpr int MAX_WAY_POINTS = 4096;

    struct Triangle {
        Vector3 v0;
        Vector3 v1;
        Vector3 v2;
    };

    InvisibleWall();
    ~InvisibleWall() override = default;

    void Serialize(Serializer* serializer, const char* name) override;
    void Update(float) override {}
    void Render() override {}

    unsigned int GetNumPositionableSubObjects() const override;
    // With snapToGround the point drops onto the ground where there is some.
    void SetSubPosition(const Vector3& position, unsigned int index) override;
    Vector3 GetSubPosition(unsigned int index) const override;
    bool DeleteSubObject(unsigned int index) override;
    bool InsertSubObject(unsigned int index) override;

    bool GetSphereIntersection(const Sphere& sphere, std::vector<IntersectionInfo>& infos) const override;

    // A point halfway to the next one, or 3 units further in x and z after the last one.
    bool InsertWayPoint(int index);
    // Refused while the wall has only three points.
    bool DeleteWayPoint(int index);
    int GetWayPointCount() const { return static_cast<int>(wayPoints.size()); }
    void CalculateTriangles(const Vector3& p0, const Vector3& p1, float halfHeight, Triangle& t0, Triangle& t1) const;
    void ComputeBoundingVolumes();
    // Whether the sphere's centre lies within its radius of the edge's line in the ground
    // plane, so that the edge's wall is worth testing. An edge of two equal points has no line.
    bool IsEdgeInReach(const Sphere& sphere, const Vector3& p0, const Vector3& p1) const;

    bool isReversedWinding = false;
    bool snapToGround = true;
    AABB aabb;
    std::vector<Vector3> wayPoints;

private:
    bool HasWayPoint(int index) const { return index >= 0 && index < GetWayPointCount(); }
    // Whether the sphere reaches the wall segment from p0 to p1; appends its contacts.
    bool IntersectSegment(const Sphere& sphere, Vector3 p0, Vector3 p1, std::vector<IntersectionInfo>& infos) const;
    void SerializeWayPoints(Serializer* serializer);
    // The points the file holds, in order, in place of a count that is not believed.
    void ReadHeldWayPoints(Serializer* serializer);
};
