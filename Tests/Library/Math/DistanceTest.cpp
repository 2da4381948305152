/*
 * Checks Distance's squared-distance queries between points, boxes, segments and triangles, and
 * the parameters they report for the nearest points. Segments are a start and a direction, and the
 * reported u, r, s and t place the nearest points as fractions of those directions or of the
 * triangle's edges. Outputs start at -1, or at the opposite of the expected flag, so a query that
 * leaves one unwritten fails. The segment queries are rerun with null outputs to show the distance
 * does not depend on them.
 */
#include "Library/Math/AABB.h"
#include "Library/Math/Distance.h"
#include "Tests/Library/Math/MathTestUtil.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace {

// Absolute tolerance shared by every comparison of distances and parameters below.
constexpr float TOLERANCE = 1e-5f;

// Points inside or on the box give 0. Outside, each axis adds its squared overshoot: (-1, 4, 5) is
// 1, 2 and 2 past the box, so 1 + 4 + 4.
TEST(DistanceTest, PointAndBoxMeasureToTheNearestFace) {
    const AABB box(Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(Distance::SqrDistance(Vector3(0.5f, 1.0f, 1.5f), box), 0.0f);
    EXPECT_EQ(Distance::SqrDistance(Vector3(1.0f, 2.0f, 0.0f), box), 0.0f);
    EXPECT_FLOAT_EQ(Distance::SqrDistance(Vector3(3.0f, 1.0f, 1.0f), box), 4.0f);
    EXPECT_FLOAT_EQ(Distance::SqrDistance(Vector3(-1.0f, 4.0f, 5.0f), box), 1.0f + 4.0f + 4.0f);
}

// The projection onto the segment is clamped to its ends. (6, 1, 0) lands on the end (4, 0, 0),
// giving 4 + 1 = 5.
TEST(DistanceTest, PointAndSegmentClampToTheEnds) {
    const Vector3 start(0.0f, 0.0f, 0.0f);
    const Vector3 end(4.0f, 0.0f, 0.0f);
    EXPECT_EQ(Distance::GetClosestPoint(Vector3(-2.0f, 1.0f, 0.0f), start, end), start);
    EXPECT_EQ(Distance::GetClosestPoint(Vector3(6.0f, 1.0f, 0.0f), start, end), end);
    EXPECT_TRUE(Near(Distance::GetClosestPoint(Vector3(1.0f, 3.0f, 0.0f), start, end), Vector3(1.0f, 0.0f, 0.0f)));
    EXPECT_FLOAT_EQ(Distance::SqrDistance(Vector3(6.0f, 1.0f, 0.0f), start, end), 5.0f);
    EXPECT_FLOAT_EQ(Distance::SqrDistance(Vector3(-2.0f, 1.0f, 0.0f), start, end), 5.0f);
    EXPECT_FLOAT_EQ(Distance::SqrDistance(Vector3(1.0f, 3.0f, 0.0f), start, end), 9.0f);
    // A segment of no length is its start.
    EXPECT_EQ(Distance::GetClosestPoint(Vector3(5.0f, 5.0f, 5.0f), end, end), end);
}

// Each segment is a start and a direction; u0 and u1 are the expected fractions along them for the
// nearest points.
struct SegmentCase {
    const char* name;
    Distance::Segment3 first;
    Distance::Segment3 second;
    float sqrDistance;
    float u0;
    float u1;
};

TEST(DistanceTest, SegmentPairsGiveDistanceAndParameters) {
    const SegmentCase cases[] = {
        {"crossing perpendicular", {{0, 0, 0}, {2, 0, 0}}, {{1, -1, 1}, {0, 2, 0}}, 1.0f, 0.5f, 0.5f},
        {"collinear, first starts before the second", {{0, 0, 0}, {2, 0, 0}}, {{1, 0, 0}, {2, 0, 0}}, 0.0f, 0.5f, 0.0f},
        {"collinear, first starts on the second", {{1, 0, 0}, {2, 0, 0}}, {{0, 0, 0}, {2, 0, 0}}, 0.0f, 0.0f, 0.5f},
        {"parallel, apart along their line", {{0, 0, 0}, {1, 0, 0}}, {{2, 1, 0}, {1, 0, 0}}, 2.0f, 1.0f, 0.0f},
        {"parallel, opposite directions", {{0, 0, 0}, {2, 0, 0}}, {{3, 1, 0}, {-2, 0, 0}}, 1.0f, 1.0f, 0.5f},
        {"skew, end to start", {{0, 0, 0}, {1, 0, 0}}, {{3, 1, 1}, {0, 2, 0}}, 6.0f, 1.0f, 0.0f},
        {"skew, start to inner point", {{0, 0, 0}, {0, 0, 1}}, {{-1, 2, -3}, {2, 0, 0}}, 13.0f, 0.0f, 0.5f},
        // The lines' nearest points lie outside both segments; which ends are nearest depends
        // on where, and on the segments' lengths.
        {"lines meet beyond both ends, the second's end nearest", {{0, 0, 0}, {4, 0, 0}}, {{-1, -2, 0}, {3, 1, 0}},
         1.0f, 0.5f, 1.0f},
        {"lines pass beyond both ends, the first's end nearest", {{0, 0, 0}, {2, 0, 0}}, {{2, 2, 1}, {3, -1, 0}}, 4.6f,
         1.0f, 0.2f},
        {"lines meet before the first and beyond the second, the second's end nearest", {{0, 0, 0}, {2, 0, 0}},
         {{3, 3, 0}, {-2, -1, 0}}, 4.0f, 0.5f, 1.0f},
        {"lines meet before the first and beyond the second, the first's start nearest", {{0, 0, 0}, {4, 0, 0}},
         {{-1, 3, 0}, {-2, -2, 0}}, 8.0f, 0.0f, 0.5f},
        {"lines pass beyond the first and before the second, the second's start nearest", {{0, 0, 0}, {4, 0, 0}},
         {{3, -1, 1}, {-2, -1, 0}}, 2.0f, 0.75f, 0.0f},
        {"lines pass beyond the first and before the second, the first's end nearest", {{0, 0, 0}, {1, 0, 0}},
         {{2, -1, 1}, {-2, -1, 0}}, 2.8f, 1.0f, 0.2f},
    };
    for (const SegmentCase& c : cases) {
        SCOPED_TRACE(c.name);
        float u0 = -1.0f;
        float u1 = -1.0f;
        EXPECT_NEAR(Distance::SqrDistance(c.first, c.second, &u0, &u1), c.sqrDistance, TOLERANCE);
        EXPECT_NEAR(u0, c.u0, TOLERANCE);
        EXPECT_NEAR(u1, c.u1, TOLERANCE);
        // Null parameter pointers are accepted and give the same distance.
        EXPECT_NEAR(Distance::SqrDistance(c.first, c.second, nullptr, nullptr), c.sqrDistance, TOLERANCE);
    }
}

// With the first vertex at the origin, the nearest point is s times the second vertex plus t times
// the third.
struct PointTriangleCase {
    const char* name;
    Vector3 point;
    float sqrDistance;
    float s;
    float t;
};

// Runs one triangle against many points so each test lists only its cases.
void ExpectNearestPoints(const Distance::Triangle3& triangle, std::initializer_list<PointTriangleCase> cases) {
    for (const PointTriangleCase& c : cases) {
        SCOPED_TRACE(c.name);
        float s = -1.0f;
        float t = -1.0f;
        EXPECT_NEAR(Distance::SqrDistance(c.point, triangle, &s, &t), c.sqrDistance, TOLERANCE);
        EXPECT_NEAR(s, c.s, TOLERANCE);
        EXPECT_NEAR(t, c.t, TOLERANCE);
    }
}

// Each case falls in a different region around the unit right triangle. For example, (1, 1, 0) is
// nearest the long edge at (0.5, 0.5, 0), giving 0.25 + 0.25 = 0.5.
TEST(DistanceTest, PointAndTriangleFindTheNearestRegion) {
    const Distance::Triangle3 triangle{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    ExpectNearestPoints(triangle, {
        {"above the interior", {0.25f, 0.25f, 2.0f}, 4.0f, 0.25f, 0.25f},
        {"beyond the first vertex", {-1.0f, -1.0f, 0.0f}, 2.0f, 0.0f, 0.0f},
        {"beyond the second vertex", {2.0f, -1.0f, 0.0f}, 2.0f, 1.0f, 0.0f},
        {"beyond the third vertex", {0.0f, 3.0f, 0.0f}, 4.0f, 0.0f, 1.0f},
        {"beside the long edge", {1.0f, 1.0f, 0.0f}, 0.5f, 0.5f, 0.5f},
        {"beside the first edge", {0.5f, -2.0f, 1.0f}, 5.0f, 0.5f, 0.0f},
        {"beside the second edge", {-3.0f, 0.5f, 0.0f}, 9.0f, 0.0f, 0.5f},
    });
}

TEST(DistanceTest, SegmentPairsCountAsParallelBelowAFixedThreshold) {
    // The second segment tilts towards the first by a slope e: its end is the nearer, by e.
    // Only below the threshold (e² < 1e-6) does the pair count as parallel, and then the first
    // segment's start is taken, as for segments that keep their distance.
    const struct {
        float slope;
        float u0;
        float u1;
    } cases[] = {{0.0008f, 0.0f, 0.0f}, {0.0012f, 1.0f, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slope);
        float u0 = -1.0f;
        float u1 = -1.0f;
        // The second segment runs from (0, 1, 0) and drops by the slope over its length, so its
        // end is 1 - slope above the first segment's end.
        const float d = Distance::SqrDistance({{0, 0, 0}, {1, 0, 0}}, {{0, 1, 0}, {1, -c.slope, 0}}, &u0, &u1);
        EXPECT_EQ(u0, c.u0);
        EXPECT_EQ(u1, c.u1);
        // Gives 1 when the pair counts as parallel (u1 = 0), and (1 - slope)² otherwise. So the
        // parallel case pins the distance between the two starts, not the smaller true minimum.
        const float height = 1.0f - c.slope * c.u1;
        EXPECT_NEAR(d, height * height, TOLERANCE);
    }
}

TEST(DistanceTest, PointsPastTheSecondCornerFindTheNearestOfItsEdges) {
    // A triangle with an obtuse corner at (2, 0, 0): below the first edge and past the line of
    // the long edge, the nearest point may lie on any edge or corner.
    const Distance::Triangle3 triangle{{0, 0, 0}, {2, 0, 0}, {3, 1, 0}};
    ExpectNearestPoints(triangle, {
        {"the first corner", {-1.0f, -4.0f, 0.0f}, 17.0f, 0.0f, 0.0f},
        {"inside the first edge", {0.5f, -3.0f, 0.0f}, 9.0f, 0.25f, 0.0f},
        {"the second corner", {3.0f, -2.0f, 0.0f}, 5.0f, 1.0f, 0.0f},
        {"inside the long edge", {3.5f, -0.5f, 0.0f}, 2.0f, 0.5f, 0.5f},
        {"the third corner", {5.0f, -0.5f, 0.0f}, 6.25f, 0.0f, 1.0f},
    });
}

// The segment is a start and a direction with r its fraction. s and t place the triangle point
// along b - a and c - a, and parallel says whether the segment was taken as parallel to the
// triangle's plane.
struct SegmentTriangleCase {
    const char* name;
    Vector3 start;
    Vector3 direction;
    float sqrDistance;
    bool parallel;
    float r;
    float s;
    float t;
};

TEST(DistanceTest, SegmentAndTriangleGiveDistanceAndBothClosestPoints) {
    const Vector3 a(0.0f, 0.0f, 0.0f);
    const Vector3 b(2.0f, 0.0f, 0.0f);
    const Vector3 c(0.0f, 2.0f, 0.0f);
    const SegmentTriangleCase cases[] = {
        {"piercing the interior", {0.5f, 0.5f, 1.0f}, {0.0f, 0.0f, -2.0f}, 0.0f, false, 0.5f, 0.25f, 0.25f},
        // Both ends are equally near: the start, tried first, stays.
        {"parallel above the interior", {0.2f, 0.2f, 3.0f}, {0.5f, 0.0f, 0.0f}, 9.0f, true, 0.0f, 0.1f, 0.1f},
        {"pointing away beyond the long edge", {3.0f, 3.0f, 1.0f}, {0.0f, 0.0f, 1.0f}, 9.0f, false, 0.0f, 0.5f, 0.5f},
        {"ending above the interior", {0.5f, 0.5f, 5.0f}, {0.0f, 0.0f, -2.0f}, 9.0f, false, 1.0f, 0.25f, 0.25f},
        {"passing beside the first edge", {-1.0f, -1.0f, -1.0f}, {4.0f, 0.0f, 2.0f}, 1.0f, false, 0.5f, 0.5f, 0.0f},
    };
    for (const SegmentTriangleCase& k : cases) {
        SCOPED_TRACE(k.name);
        // Preset to the opposite of the expected flag, so the check fails unless the query writes
        // it.
        bool parallel = !k.parallel;
        float r = -1.0f;
        float s = -1.0f;
        float t = -1.0f;
        EXPECT_NEAR(Distance::SqrDistance(k.start, k.direction, a, b, c, &parallel, &r, &s, &t), k.sqrDistance,
                    TOLERANCE);
        EXPECT_EQ(parallel, k.parallel);
        EXPECT_NEAR(r, k.r, TOLERANCE);
        EXPECT_NEAR(s, k.s, TOLERANCE);
        EXPECT_NEAR(t, k.t, TOLERANCE);
        EXPECT_NEAR(Distance::SqrDistance(k.start, k.direction, a, b, c, nullptr, nullptr, nullptr, nullptr),
                    k.sqrDistance, TOLERANCE);
    }
}

// A direction of (1, 0, rise) has a sine against the plane of about rise, so 0.0008 counts as
// parallel and 0.0012 does not. In both cases the reported fraction is 0 and the distance 9. The s
// and t outputs may be null while the others are given.
TEST(DistanceTest, ASegmentCountsAsParallelToATriangleBelowASineOfAThousandth) {
    // Rising from 3 above the interior: the start is nearest whichever way it is found.
    for (const auto& [rise, expected] : {std::pair{0.0008f, true}, std::pair{0.0012f, false}}) {
        SCOPED_TRACE(rise);
        bool parallel = !expected;
        float r = -1.0f;
        EXPECT_NEAR(Distance::SqrDistance(Vector3(0.2f, 0.2f, 3), Vector3(1, 0, rise), Vector3(0, 0, 0),
                                          Vector3(2, 0, 0), Vector3(0, 2, 0), &parallel, &r, nullptr, nullptr),
                    9.0f, TOLERANCE);
        EXPECT_EQ(parallel, expected);
        EXPECT_EQ(r, 0.0f);
    }
}

}  // namespace
