/*
 * Tests the rounded nonuniform spline. Nodes are added, then RecomputeDistances measures the
 * chords, then BuildSpline derives tangents and arc lengths; every build here follows that order.
 * After that, GetPosition maps a parameter in [0, 1] onto Hermite segments, with node times
 * proportional to arc length. The tests pin the tangent rules and arc-length sampling. They also
 * cover the straight-height option, the closest-point search, and how a single node, coincident
 * nodes and Clear are handled.
 */
#include "Library/Debug/Debug.h"
#include "Library/Math/RoundedNonuniformSpline.h"
#include "Tests/Library/Math/MathTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

namespace {

// sqrt(0.5): each component of the unit vector halfway between +X and +Z.
constexpr float ROOT_HALF = 0.70710678f;

// Adds the points in order, then runs RecomputeDistances before BuildSpline.
RoundedNonuniformSpline Build(std::initializer_list<Vector3> points) {
    RoundedNonuniformSpline spline;
    for (const Vector3& p : points) {
        spline.AddNode(p);
    }
    spline.RecomputeDistances();
    spline.BuildSpline();
    return spline;
}

bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

TEST(RoundedNonuniformSplineTest, AStraightSplineRunsAlongItsChord) {
    const RoundedNonuniformSpline spline = Build({{0, 0, 0}, {10, 0, 0}});
    EXPECT_TRUE(Near(spline.GetNode(0).velocity, Vector3::X_AXIS));
    EXPECT_TRUE(Near(spline.GetNode(1).velocity, Vector3::X_AXIS));
    // With two nodes, both tangents follow the chord, so the curve is the segment itself and t 0.5
    // lands at its midpoint.
    EXPECT_TRUE(Near(spline.GetPosition(0.5f), Vector3(5, 0, 0)));
    EXPECT_FLOAT_EQ(spline.GetMaxDistance(), 10.0f);
    EXPECT_NEAR(spline.GetNode(1).arcDistance, 10.0f, 0.01f);
    EXPECT_EQ(spline.GetNodeTime(0), 0.0f);
    EXPECT_EQ(spline.GetNodeTime(1), 1.0f);
}

TEST(RoundedNonuniformSplineTest, TheParameterIsClampedToTheEnds) {
    const RoundedNonuniformSpline spline = Build({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
    // Parameters outside [0, 1] return the first or last node exactly.
    EXPECT_EQ(spline.GetPosition(-1.0f), Vector3(0, 0, 0));
    EXPECT_EQ(spline.GetPosition(2.0f), Vector3(10, 0, 10));
}

TEST(RoundedNonuniformSplineTest, InnerTangentsBisectAndEndTangentsMirrorThem) {
    const RoundedNonuniformSpline spline = Build({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
    // The inner tangent bisects the unit chord directions (1, 0, 0) and (0, 0, 1).
    EXPECT_TRUE(Near(spline.GetNode(1).velocity, Vector3(ROOT_HALF, 0, ROOT_HALF)));
    // normalise((3·chord/length − inner tangent)·0.5)
    EXPECT_TRUE(Near(spline.GetNode(0).velocity, Vector3(0.95559124f, 0, -0.29469539f)));
    // The mirrored case: (3·(0, 0, 1) − (0.707, 0, 0.707))·0.5 normalises to (−0.295, 0, 0.956).
    EXPECT_TRUE(Near(spline.GetNode(2).velocity, Vector3(-0.29469539f, 0, 0.95559124f)));
}

TEST(RoundedNonuniformSplineTest, PositionsAndDirectionsFollowTheHermiteSegments) {
    const RoundedNonuniformSpline spline = Build({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
    // t 0.5 is the end of the first of two equal chords.
    EXPECT_TRUE(Near(spline.GetPosition(0.5f), Vector3(10, 0, 0)));
    Vector3 direction;
    // Midway through the first segment the curve bulges to negative z, because the start tangent
    // points away from the turn.
    EXPECT_TRUE(Near(spline.GetPosition(0.25f, &direction), Vector3(5.3106056f, 0, -1.2522527f)));
    EXPECT_TRUE(Near(direction, Vector3(0.99550987f, 0, -0.09465783f)));
    // At either end, the reported direction equals that node's tangent.
    spline.GetPosition(0.0f, &direction);
    EXPECT_TRUE(Near(direction, spline.GetNode(0).velocity));
    spline.GetPosition(1.0f, &direction);
    EXPECT_TRUE(Near(direction, spline.GetNode(2).velocity));
}

TEST(RoundedNonuniformSplineTest, ArcLengthsAreSampledUpToEachNode) {
    const RoundedNonuniformSpline spline = Build({{0, 0, 0}, {4, 0, 0}, {10, 0, 0}});
    EXPECT_NEAR(spline.GetNode(1).arcDistance, 4.0f, 0.01f);
    EXPECT_NEAR(spline.GetNode(2).arcDistance, 10.0f, 0.01f);
    // Node time is arc length over the total length: 4 / 10 = 0.4.
    EXPECT_NEAR(spline.GetNodeTime(1), 0.4f, 0.001f);

    // The bend makes the curve longer than its chords, but not by much.
    const RoundedNonuniformSpline bent = Build({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
    EXPECT_GT(bent.GetNode(2).arcDistance, 20.0f);
    EXPECT_LT(bent.GetNode(2).arcDistance, 21.0f);
    EXPECT_NEAR(bent.GetNodeTime(1), 0.5f, 0.001f);
}

// Nodes along the x axis: the curve is the straight line, run at constant speed, so every
// node's arc length is its x exactly when it is measured at the node itself.
struct ArcCase {
    const char* name;
    // Node x positions in order; the last one is the total length.
    std::vector<float> xs;
};

TEST(RoundedNonuniformSplineTest, EachNodesArcLengthIsMeasuredAtTheNodeItself) {
    const ArcCase cases[] = {
        {"boundaries between samples", {0.0f, 2.345f, 10.0f, 17.89f}},
        {"the first two nodes on top of each other", {0.0f, 0.0f, 5.0f, 10.0f}},
        {"inner nodes on top of each other", {0.0f, 3.0f, 3.0f, 10.0f}},
        {"the last two nodes on top of each other", {0.0f, 4.0f, 10.0f, 10.0f}},
    };
    for (const ArcCase& c : cases) {
        SCOPED_TRACE(c.name);
        RoundedNonuniformSpline spline;
        for (const float x : c.xs) {
            spline.AddNode(Vector3(x, 0, 0));
        }
        spline.RecomputeDistances();
        spline.BuildSpline();
        // The line starts at 0, so the last x is the whole length and node i's time is its x
        // divided by it.
        const float length = c.xs.back();
        for (unsigned int i = 0; i < spline.GetNodeCount(); ++i) {
            EXPECT_NEAR(spline.GetNode(i).arcDistance, c.xs[i], 1e-3f) << "node " << i;
            EXPECT_NEAR(spline.GetNodeTime(i), c.xs[i] / length, 1e-4f) << "node " << i;
        }
        // The search starts from the nodes' arc lengths, so it finds each point of the line.
        for (const float share : {0.2f, 0.3f, 0.7f}) {
            EXPECT_NEAR(spline.GetClosestPointOnSpline(Vector3(share * length, 3, 0)), share, 0.01f) << share;
        }
    }
}

TEST(RoundedNonuniformSplineTest, YLinearRunsTheHeightStraightBetweenTheNodes) {
    // Node heights 0, 5 and 0, so the curved y between the first two nodes departs from the
    // straight one.
    const RoundedNonuniformSpline spline = Build({{0, 0, 0}, {10, 5, 0}, {20, 0, 10}});
    // A parameter halfway through the first segment, where the straight height is 2.5, midway
    // between 0 and 5.
    const float t = 0.5f * spline.GetNode(0).distance / spline.GetMaxDistance();
    const Vector3 curved = spline.GetPosition(t);
    // The third argument runs y linearly between nodes, while x and z still follow the curve.
    const Vector3 straight = spline.GetPosition(t, nullptr, true);
    EXPECT_NEAR(straight.y, 2.5f, 1e-4f);
    EXPECT_NE(curved.y, straight.y);
    EXPECT_FLOAT_EQ(straight.x, curved.x);
    EXPECT_FLOAT_EQ(straight.z, curved.z);
}

TEST(RoundedNonuniformSplineTest, TheClosestPointIsFoundByBisection) {
    const RoundedNonuniformSpline spline = Build({{0, 0, 0}, {10, 0, 0}});
    // The bisection stops short of the exact answer: 0.50390625 is 0.5 + 1/256.
    EXPECT_EQ(spline.GetClosestPointOnSpline(Vector3(5, 3, 0)), 0.50390625f);

    const RoundedNonuniformSpline bent = Build({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
    const float t = bent.GetClosestPointOnSpline(Vector3(12, 0, 8));
    // The answer lies on the second segment, and its point is the nearest within the stop
    // length of the search.
    EXPECT_GT(t, 0.5f);
    const float found = (bent.GetPosition(t) - Vector3(12, 0, 8)).Length();
    for (float probe = 0.0f; probe <= 1.0f; probe += 0.001f) {
        // The 0.1 allowance covers where the search stops.
        EXPECT_GE((bent.GetPosition(probe) - Vector3(12, 0, 8)).Length(), found - 0.1f);
    }
}

TEST(RoundedNonuniformSplineTest, OneNodeAnswersItsPositionAndReportsADirection) {
    RoundedNonuniformSpline spline = Build({{1, 2, 3}});
    const int errors = Debug::Instance()->GetErrorCount();
    // A single node returns its position for any parameter, and reports no error when no direction
    // is requested.
    EXPECT_EQ(spline.GetPosition(0.5f), Vector3(1, 2, 3));
    EXPECT_EQ(Debug::Instance()->GetErrorCount(), errors);
    Vector3 direction;
    EXPECT_EQ(spline.GetPosition(0.5f, &direction), Vector3(1, 2, 3));
    // Requesting a direction gives +X and reports exactly one error.
    EXPECT_EQ(direction, Vector3::X_AXIS);
    EXPECT_EQ(Debug::Instance()->GetErrorCount(), errors + 1);
    EXPECT_EQ(spline.GetClosestPointOnSpline(Vector3(5, 5, 5)), 0.0f);
}

TEST(RoundedNonuniformSplineTest, ClearStartsANewSpline) {
    RoundedNonuniformSpline spline = Build({{0, 0, 0}, {10, 0, 0}});
    spline.Clear();
    // Clear empties the nodes and resets the total length to 0.
    EXPECT_EQ(spline.GetNodeCount(), 0u);
    EXPECT_EQ(spline.GetMaxDistance(), 0.0f);
    spline.AddNode(Vector3(5, 0, 0));
    EXPECT_EQ(spline.GetMaxDistance(), 0.0f);
    spline.AddNode(Vector3(5, 0, 3));
    // AddNode keeps a running length even without RecomputeDistances: the second node, 3 away,
    // makes it 3.
    EXPECT_EQ(spline.GetMaxDistance(), 3.0f);
}

TEST(RoundedNonuniformSplineTest, CoincidentNodesArePassedOver) {
    const RoundedNonuniformSpline doubled = Build({{0, 0, 0}, {0, 0, 0}, {10, 0, 0}});
    const RoundedNonuniformSpline single = Build({{0, 0, 0}, {10, 0, 0}});
    // The doubled start takes the tangent of its twin, and the curve is the straight one.
    EXPECT_TRUE(Near(doubled.GetNode(0).velocity, doubled.GetNode(1).velocity));
    for (const float t : {0.1f, 0.25f, 0.5f, 0.9f}) {
        Vector3 direction;
        // Each parameter gives the same point as the spline without the duplicate. The direction
        // stays finite even though the duplicate's chord has zero length.
        EXPECT_TRUE(Near(doubled.GetPosition(t, &direction), single.GetPosition(t), 1e-4f)) << t;
        EXPECT_TRUE(IsFinite(direction)) << t;
    }
    EXPECT_NEAR(doubled.GetNode(2).arcDistance, 10.0f, 0.01f);
    EXPECT_NEAR(doubled.GetClosestPointOnSpline(Vector3(5, 3, 0)), 0.5f, 0.01f);

    const RoundedNonuniformSpline endDoubled = Build({{0, 0, 0}, {10, 0, 0}, {10, 0, 0}});
    EXPECT_TRUE(Near(endDoubled.GetNode(2).velocity, endDoubled.GetNode(1).velocity));
    EXPECT_TRUE(Near(endDoubled.GetPosition(0.5f), Vector3(5, 0, 0), 1e-4f));
    // Near the duplicated end, the zero-length last chord still yields a finite position.
    EXPECT_TRUE(IsFinite(endDoubled.GetPosition(0.99f)));

    const RoundedNonuniformSpline collapsed = Build({{3, 3, 3}, {3, 3, 3}, {3, 3, 3}});
    EXPECT_EQ(collapsed.GetPosition(0.5f), Vector3(3, 3, 3));
    EXPECT_EQ(collapsed.GetClosestPointOnSpline(Vector3(0, 0, 0)), 0.0f);
    // When every node coincides the total length is 0, and node times, positions and the search
    // all fall back to the first node.
    EXPECT_EQ(collapsed.GetNodeTime(2), 0.0f);
}

}  // namespace
