/*
 * Checks sphere contacts against Obstacle's cylinder and InvisibleWall's way-point faces, the
 * wall's edge-reach test, way-point editing, and reading both elements from level text.
 * GetSphereIntersection appends contacts to the caller's vector and answers whether any were
 * found. AllFinite rejects contacts carrying NaN or infinite values. After any change to
 * wayPoints, ComputeBoundingVolumes must run before intersecting, as LayLongWall does. Level
 * reading goes through LevelSettingsCast, and reports of refused counts through
 * ReadSettingsReported.
 */
#include "CourseElementTestSupport.h"

#include "Game/GameElements/InvisibleWall.h"
#include "Game/GameElements/Obstacle.h"
#include "Library/Math/Sphere.h"

#include <cmath>
#include <vector>

namespace {

// Checks position, normal and distance of each contact; an empty list passes.
bool AllFinite(const std::vector<IntersectionInfo>& infos) {
    for (const IntersectionInfo& info : infos) {
        const float values[] = {info.position.x, info.position.y, info.position.z, info.normal.x,
                                info.normal.y,   info.normal.z,   info.distance};
        for (float value : values) {
            if (!std::isfinite(value)) {
                return false;
            }
        }
    }
    return true;
}

// Normal and depth only matter when touches is true.
struct ObstacleCase {
    const char* name;
    Sphere sphere;
    bool touches;
    Vector3 normal;
    float depth;
};

// An obstacle at the origin: radius 0.5, reaching 1 above and below.
const ObstacleCase OBSTACLE_CASES[] = {
    {"a sphere reaching into the side", {{1.0f, 0.0f, 0.0f}, 0.6f}, true, {1.0f, 0.0f, 0.0f}, 0.1f},
    {"a sphere short of the side", {{1.2f, 0.0f, 0.0f}, 0.6f}, false, {}, 0.0f},
    {"a sphere beyond height, radius and its own radius above", {{0.0f, 2.2f, 0.0f}, 0.6f}, false, {}, 0.0f},
    {"a sphere beyond the reach below", {{0.0f, -2.2f, 0.0f}, 0.6f}, false, {}, 0.0f},
    {"a sphere centred on the obstacle's origin", {{0.0f, 0.0f, 0.0f}, 0.6f}, false, {}, 0.0f},
};

class ObstacleWallTest : public ElementTestBase {};

TEST_F(ObstacleWallTest, AnObstacleMeetsSpheresThatReachItsCylinder) {
    Obstacle obstacle;
    for (const ObstacleCase& c : OBSTACLE_CASES) {
        SCOPED_TRACE(c.name);
        // The vector starts with one entry so the test can tell appended contacts from a replaced
        // list.
        std::vector<IntersectionInfo> infos(1);
        // In the first case the depth is 0.5 + 0.6 − 1.0 = 0.1 along +x. In the second, 1.2
        // exceeds 0.5 + 0.6 = 1.1.
        EXPECT_EQ(obstacle.GetSphereIntersection(c.sphere, infos), c.touches);
        // The case centred on the axis has no direction to push along; it must still leave only
        // finite values.
        EXPECT_TRUE(AllFinite(infos));
        ASSERT_EQ(infos.size(), c.touches ? 2u : 1u) << "contacts are appended";
        if (c.touches) {
            EXPECT_TRUE(NearVector(infos[1].normal, c.normal));
            EXPECT_NEAR(infos[1].distance, c.depth, 1e-4f);
        }
    }
    obstacle.bounceFactor = 0.3f;
    // The cast makes the call go through the ISphereIntersection interface.
    EXPECT_FLOAT_EQ(static_cast<const ISphereIntersection&>(obstacle).GetBounceFactor(), 0.3f);
}

// A wall whose first edge runs 1000 units along x from the origin.
void LayLongWall(InvisibleWall& wall, bool reversed) {
    wall.isReversedWinding = reversed;
    wall.wayPoints = {{0.0f, 0.0f, 0.0f}, {1000.0f, 0.0f, 0.0f}, {1000.0f, 0.0f, 1000.0f}};
    // Bounds are rebuilt from the new points before any intersection.
    wall.ComputeBoundingVolumes();
}

TEST_F(ObstacleWallTest, AWallPushesSpheresOffHorizontallyFromItsFrontSide) {
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed);
        InvisibleWall wall;
        LayLongWall(wall, reversed);
        // Reversing the winding moves the front from −z to +z.
        const float front = reversed ? 0.5f : -0.5f;
        std::vector<IntersectionInfo> infos;
        EXPECT_TRUE(wall.GetSphereIntersection(Sphere(Vector3(200.0f, 3.0f, front), 1.0f), infos));
        ASSERT_FALSE(infos.empty());
        for (const IntersectionInfo& info : infos) {
            // A sphere of radius 1 at 0.5 from the wall overlaps by 1 − 0.5 = 0.5 and is pushed
            // along z only.
            EXPECT_TRUE(NearVector(info.normal, Vector3(0.0f, 0.0f, front * 2.0f)));
            EXPECT_NEAR(info.distance, 0.5f, 1e-3f);
        }
        infos.clear();
        // The same sphere on the back side gives no contact.
        EXPECT_FALSE(wall.GetSphereIntersection(Sphere(Vector3(200.0f, 3.0f, -front), 1.0f), infos));
        // At 1.01 from the wall, a sphere of radius 1 falls short.
        EXPECT_FALSE(wall.GetSphereIntersection(Sphere(Vector3(200.0f, 3.0f, front * 2.02f), 1.0f), infos));
    }
}

TEST_F(ObstacleWallTest, AWallIgnoresContactsWhoseNormalRisesAboveATenth) {
    // Just past the middle of the long edge the first triangle is only met on its steep
    // diagonal, whose contact normal rises well above a tenth; the second one meets the
    // sphere flat on.
    InvisibleWall wall;
    LayLongWall(wall, false);
    std::vector<IntersectionInfo> infos;
    EXPECT_TRUE(wall.GetSphereIntersection(Sphere(Vector3(500.1f, 0.0f, -0.2f), 1.0f), infos));
    // Only the flat contact remains; the steep one is dropped.
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_TRUE(NearVector(infos[0].normal, Vector3(0.0f, 0.0f, -1.0f)));
}

struct ReachCase {
    const char* name;
    Vector3 p0, p1;
    Vector3 centre;
    bool inReach;
};

// A sphere of radius 1; the edge's line counts, not the segment between its ends.
const ReachCase REACH_CASES[] = {
    {"touching the line at exactly the radius", {0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, {5.0f, 7.0f, 1.0f}, true},
    {"just beyond the radius", {0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 1.01f}, false},
    {"beside the line's continuation", {0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, {30.0f, 0.0f, 0.5f}, true},
    {"an edge of two equal points", {2.0f, 0.0f, 2.0f}, {2.0f, 5.0f, 2.0f}, {2.0f, 0.0f, 2.0f}, false},
};

TEST_F(ObstacleWallTest, AnEdgeIsTestedWithinTheRadiusOfItsGroundLineAndAZeroEdgeNever) {
    InvisibleWall wall;
    for (const ReachCase& c : REACH_CASES) {
        SCOPED_TRACE(c.name);
        // Reach is measured in the ground plane, ignoring y. Thus (5, 7, 1) lies exactly 1 from
        // the line, and x = 30 lies beside the line though past the segment's end. Ends equal on
        // the ground make no edge.
        EXPECT_EQ(wall.IsEdgeInReach(Sphere(c.centre, 1.0f), c.p0, c.p1), c.inReach);
    }
    // The repeated first point makes a zero-length edge, which must not produce NaN or infinite
    // contacts.
    wall.wayPoints = {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 10.0f}};
    wall.ComputeBoundingVolumes();
    std::vector<IntersectionInfo> infos;
    wall.GetSphereIntersection(Sphere(Vector3(0.0f, 0.0f, 0.0f), 1.0f), infos);
    EXPECT_TRUE(AllFinite(infos));
}

TEST_F(ObstacleWallTest, WayPointsAreInsertedAndDeletedAsTheEditorAsks) {
    InvisibleWall wall;
    // A new wall starts with three points.
    ASSERT_EQ(wall.GetWayPointCount(), 3);
    EXPECT_FALSE(wall.DeleteSubObject(0)) << "a wall keeps three points";
    EXPECT_TRUE(wall.InsertSubObject(2));
    EXPECT_TRUE(NearVector(wall.GetSubPosition(3), Vector3(4.0f, 0.0f, 4.0f)));
    EXPECT_TRUE(wall.InsertSubObject(0));
    EXPECT_TRUE(NearVector(wall.GetSubPosition(1), Vector3(0.5f, 0.0f, 0.0f)));
    EXPECT_EQ(wall.GetWayPointCount(), 5);
    EXPECT_TRUE(wall.DeleteSubObject(1));
    EXPECT_TRUE(wall.DeleteSubObject(3));
    EXPECT_FALSE(wall.DeleteSubObject(0));
    EXPECT_EQ(wall.GetWayPointCount(), 3);
    // An index past the last point is refused.
    EXPECT_FALSE(wall.InsertSubObject(7));
}

TEST_F(ObstacleWallTest, ALevelFileCreatesObstaclesAndWallsByClassName) {
    const std::string text =
        LevelSettingsCast::Block("Obstacle", "Tree",
                                 "[Bounding Cylinder] \"Tree\"\n{\n\"Radius\" 0.8\n\"Height\" 3.0\n\"BounceFactor\" 0.4\n"
                                 "\"IsBouncyFactor\" 0\n\"BlobShadow\" \"\"\n}\n"
                                 "[Prop] \"Tree\"\n{\n\"Position\" 5.0 0.0 5.0\n}\n") +
        LevelSettingsCast::Block("InvisibleWall", "Fence",
                                 "\"Snap to ground\" 0\n[WayPoints] \"Fence\"\n{\n\"Num WayPoints\" 4\n"
                                 "\"way point 00\" 0.0 0.0 0.0\n\"way point 01\" 20.0 0.0 0.0\n"
                                 "\"way point 02\" 20.0 0.0 20.0\n\"way point 03\" 0.0 0.0 20.0\n}\n") +
        LevelSettingsCast::Block("InvisibleWall", "Broken", "[WayPoints] \"Broken\"\n{\n\"Num WayPoints\" -5\n}\n");
    LevelSettingsCast level(text);

    const Obstacle* const tree = level.Find<Obstacle>("Tree");
    ASSERT_NE(tree, nullptr);
    EXPECT_FLOAT_EQ(tree->radius, 0.8f);
    EXPECT_FLOAT_EQ(tree->height, 3.0f);
    // IsBouncyFactor 0 makes it a plain obstacle.
    EXPECT_FALSE(tree->isBouncyObstacle);
    EXPECT_FLOAT_EQ(tree->GetBounceFactor(), 0.4f);
    EXPECT_TRUE(NearVector(tree->GetPosition(), Vector3(5.0f, 0.0f, 5.0f)));
    // Without a level there is no ground, and so no shadow whatever the file says.
    EXPECT_FALSE(tree->showBlobShadow);

    const InvisibleWall* const fence = level.Find<InvisibleWall>("Fence");
    ASSERT_NE(fence, nullptr);
    EXPECT_FALSE(fence->snapToGround);
    ASSERT_EQ(fence->GetWayPointCount(), 4);
    EXPECT_TRUE(NearVector(fence->wayPoints[2], Vector3(20.0f, 0.0f, 20.0f)));
    // All points have y = 0, yet the bounds reach BOUNDS_REACH below and above.
    EXPECT_LE(fence->aabb.minVertex.y, -InvisibleWall::BOUNDS_REACH);
    EXPECT_GE(fence->aabb.maxVertex.y, InvisibleWall::BOUNDS_REACH);

    const InvisibleWall* const broken = level.Find<InvisibleWall>("Broken");
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->GetWayPointCount(), 0) << "a negative count takes the points the file holds: none";
}

// A count the reader refuses says nothing of the points: the wall is the one the points the file
// holds make, not the default three, and the report names the file.
TEST_F(ObstacleWallTest, AWallWhoseCountIsRefusedTakesThePointsItsFileHolds) {
    // One count is negative and one is too large; both are refused.
    for (const char* count : {"-3", "2000000000"}) {
        SCOPED_TRACE(count);
        InvisibleWall wall;
        wall.SetName("Fence");
        // The returned report text must name the file passed here.
        const std::string reports = ReadSettingsReported(
            wall,
            std::string("[InvisibleWall] \"Fence\"\n{\n[WayPoints] \"Fence\"\n{\n\"Num WayPoints\" ") + count +
                "\n\"way point 00\" 0.0 0.0 0.0\n\"way point 01\" 20.0 0.0 0.0\n"
                "\"way point 02\" 20.0 0.0 20.0\n\"way point 03\" 0.0 0.0 20.0\n}\n}\n",
            "SkiDownhill01.txt");
        EXPECT_NE(reports.find("SkiDownhill01.txt"), std::string::npos) << reports;
        // All four points the file holds are taken despite the refused count.
        ASSERT_EQ(wall.GetWayPointCount(), 4);
        EXPECT_TRUE(NearVector(wall.wayPoints[3], Vector3(0.0f, 0.0f, 20.0f)));
        EXPECT_GE(wall.aabb.maxVertex.z, 20.0f) << "the bounds are the points'";
    }
}

}  // namespace
