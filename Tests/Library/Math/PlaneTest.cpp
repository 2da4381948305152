/*
 * Checks Plane built from three points, from four coefficients and from its defaults, along with
 * Normalize, and WhichSide for points and for spheres. A plane keeps normal·p + distance. Points
 * with a positive value are on the positive side, and a value of zero gives NO_SIDE.
 */
#include "Library/Math/Plane.h"
#include "Library/Math/Sphere.h"
#include "Tests/Library/Math/MathTestUtil.h"

#include <gtest/gtest.h>

namespace {

TEST(PlaneTest, ThroughThreePointsAndPointSides) {
    const Plane plane(Vector3::ZERO, Vector3::X_AXIS, Vector3::Y_AXIS);
    EXPECT_EQ(plane.GetNormal(), Vector3::Z_AXIS);
    EXPECT_EQ(plane.GetDistance(), 0.0f);

    // The edges (0, 0, 1) and (1, 0, 0) have the cross product (0, 1, 0). That makes the plane y -
    // 2 = 0 with its normal pointing up, so y = 3 is on the positive side.
    const Plane shifted(Vector3(0.0f, 2.0f, 0.0f), Vector3(0.0f, 2.0f, 1.0f), Vector3(1.0f, 2.0f, 0.0f));
    struct Case {
        // Each case holds a reference, which is valid because both planes outlive the case array.
        const Plane& plane;
        Vector3 point;
        Side expected;
    };
    const Case cases[] = {
        {plane, Vector3(0.0f, 0.0f, -1.0f), NEGATIVE_SIDE},
        {plane, Vector3(5.0f, 5.0f, 0.0f), NO_SIDE},
        {plane, Vector3(-3.0f, 1.0f, 0.5f), POSITIVE_SIDE},
        {shifted, Vector3(0.0f, 3.0f, 0.0f), POSITIVE_SIDE},
        {shifted, Vector3(9.0f, 2.0f, -9.0f), NO_SIDE},
        {shifted, Vector3(0.0f, 1.0f, 0.0f), NEGATIVE_SIDE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point);
        EXPECT_EQ(c.plane.WhichSide(c.point), c.expected);
    }
}

TEST(PlaneTest, CollinearPointsLeaveAZeroNormal) {
    // Collinear points make the cross product zero, so both the normal and the distance come out
    // as zero.
    const Plane plane(Vector3::ZERO, Vector3::X_AXIS, Vector3(2.0f, 0.0f, 0.0f));
    EXPECT_EQ(plane.GetNormal(), Vector3::ZERO);
    EXPECT_EQ(plane.GetDistance(), 0.0f);
}

TEST(PlaneTest, DefaultsAndNormalize) {
    const Plane plane;
    EXPECT_EQ(plane.GetNormal(), Vector3::X_AXIS);
    EXPECT_EQ(plane.GetDistance(), 1.0f);

    // The coefficients (0, 0, 2, 4) are divided by the normal length of 2, which gives normal Z
    // and distance 2.
    Plane scaled(0.0f, 0.0f, 2.0f, 4.0f);
    scaled.Normalize();
    EXPECT_EQ(scaled.GetNormal(), Vector3::Z_AXIS);
    EXPECT_EQ(scaled.GetDistance(), 2.0f);
}

TEST(PlaneTest, SphereSideCountsTouchingAsNoSide) {
    const Plane plane(0.0f, 1.0f, 0.0f, -1.0f);  // y = 1, normal up
    struct Case {
        float centreY;
        Side expected;
    };
    // The centre's signed distance is y - 1, with radius 2. At y = 3.5 the distance is 2.5 > 2,
    // which is positive. At y = 3 the distance equals the radius exactly, and at y = -1 it is -2 =
    // -r; both are NO_SIDE. At y = -1.5 the distance is -2.5, which is negative.
    const Case cases[] = {
        {3.5f, POSITIVE_SIDE}, {3.0f, NO_SIDE}, {1.0f, NO_SIDE}, {-1.0f, NO_SIDE}, {-1.5f, NEGATIVE_SIDE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.centreY);
        EXPECT_EQ(plane.WhichSide(Sphere(Vector3(4.0f, c.centreY, -2.0f), 2.0f)), c.expected);
    }
}

}  // namespace
