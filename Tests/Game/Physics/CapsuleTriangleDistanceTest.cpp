#include "Game/Physics/CapsuleTriangleDistance.h"
#include "Tests/Library/Math/MathTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float TOLERANCE = 1e-5f;

// A right triangle in the ground plane, wound so that its face normal points down: the
// normal must be turned towards the capsule to point up at one above it.
const Vector3 CORNER0(0.0f, 0.0f, 0.0f);
const Vector3 CORNER1(4.0f, 0.0f, 0.0f);
const Vector3 CORNER2(0.0f, 0.0f, 4.0f);

struct CapsuleCase {
    const char* name;
    Vector3 bottom;
    Vector3 top;
    float radius;
    float halfHeight;
    float distance;
    Vector3 point;
    Vector3 normal;
};

const float ROOT3 = std::sqrt(3.0f);

const CapsuleCase CAPSULE_CASES[] = {
    {"upright above the interior: the face normal, up", Vector3(1, 2, 1), Vector3(1, 4, 1), 0.5f, 1.0f, 1.5f,
     Vector3(1, 0, 1), Vector3(0, 1, 0)},
    {"upright below the interior: the face normal, down", Vector3(1, -4, 1), Vector3(1, -2, 1), 0.5f, 1.0f, 1.5f,
     Vector3(1, 0, 1), Vector3(0, -1, 0)},
    {"crossing near the bottom: depth to the bottom end", Vector3(1, -0.5f, 1), Vector3(1, 1.5f, 1), 0.5f, 1.0f,
     -1.0f, Vector3(1, 0, 1), Vector3(0, 1, 0)},
    {"crossing near the top: depth to the top end", Vector3(1, -1.5f, 1), Vector3(1, 0.5f, 1), 0.5f, 1.0f, -1.0f,
     Vector3(1, 0, 1), Vector3(0, -1, 0)},
    {"crossing a quarter up a longer capsule", Vector3(1, -1, 1), Vector3(1, 3, 1), 0.25f, 2.0f, -1.25f,
     Vector3(1, 0, 1), Vector3(0, 1, 0)},
    {"beside an edge: the capsule's own normal, reversed", Vector3(1, -1, -2), Vector3(1, 1, -2), 0.5f, 1.0f,
     1.5f, Vector3(1, 0, 0), Vector3(0, 0, -1)},
    {"above and beyond a corner: the end cap's normal, reversed", Vector3(-1, 1, -1), Vector3(-1, 3, -1), 0.5f,
     1.0f, ROOT3 - 0.5f, Vector3(0, 0, 0), Vector3(-1, 1, -1) * (1.0f / ROOT3)},
    {"beyond the long edge", Vector3(3, -1, 3), Vector3(3, 1, 3), 0.5f, 1.0f, std::sqrt(2.0f) - 0.5f,
     Vector3(2, 0, 2), Vector3(1, 0, 1) * (1.0f / std::sqrt(2.0f))},
};

TEST(CapsuleTriangleDistanceTest, TableOfCapsulesAgainstATriangle) {
    for (const CapsuleCase& c : CAPSULE_CASES) {
        SCOPED_TRACE(c.name);
        bool isParallel = true;
        Vector3 point;
        Vector3 normal;
        const float distance = CapsuleTriangleDistance::GetDistance(c.bottom, c.top, c.radius, c.halfHeight, CORNER0,
                                                                    CORNER1, CORNER2, isParallel, point, normal);
        EXPECT_NEAR(distance, c.distance, TOLERANCE);
        EXPECT_TRUE(Near(point, c.point, TOLERANCE));
        EXPECT_TRUE(Near(normal, c.normal, TOLERANCE));
        EXPECT_FALSE(isParallel);
    }
}

// Crossing at the middle both ends are equally near: the depth is half the segment, and the
// normal is the face's, whichever side it was wound to.
TEST(CapsuleTriangleDistanceTest, ACrossingAtTheMiddleIsHalfTheSegmentDeep) {
    bool isParallel = true;
    Vector3 point;
    Vector3 normal;
    const float distance = CapsuleTriangleDistance::GetDistance(Vector3(1, -1, 1), Vector3(1, 1, 1), 0.5f, 1.0f,
                                                                CORNER0, CORNER1, CORNER2, isParallel, point, normal);
    EXPECT_NEAR(distance, -1.5f, TOLERANCE);
    EXPECT_TRUE(Near(point, Vector3(1, 0, 1), TOLERANCE));
    EXPECT_NEAR(std::fabs(normal.y), 1.0f, TOLERANCE);
}

// A capsule lying along world x above the interior of a triangle that has been moved: both
// matrices place their shapes, and a segment parallel to the plane measures its height.
TEST(CapsuleTriangleDistanceTest, TheMatrixFormPlacesBothShapes) {
    Matrix4 capsuleMatrix;
    capsuleMatrix.SetRight(Vector3(0, -1, 0));
    capsuleMatrix.SetUp(Vector3(1, 0, 0));
    capsuleMatrix.SetDir(Vector3(0, 0, 1));
    capsuleMatrix.SetTranslation(11.0f, 2.0f, 1.0f);
    const Matrix4 triangleMatrix = Matrix4::CreateTranslation(10.0f, 0.0f, 0.0f);
    bool isParallel = false;
    Vector3 point;
    Vector3 normal;
    const float distance = CapsuleTriangleDistance::GetDistance(0.5f, 1.0f, capsuleMatrix, CORNER0, CORNER1, CORNER2,
                                                                triangleMatrix, isParallel, point, normal);
    EXPECT_NEAR(distance, 1.5f, TOLERANCE);
    EXPECT_TRUE(isParallel);
    EXPECT_NEAR(point.y, 0.0f, TOLERANCE);
    EXPECT_NEAR(point.z, 1.0f, TOLERANCE);
    EXPECT_GE(point.x, 10.0f - TOLERANCE);
    EXPECT_LE(point.x, 12.0f + TOLERANCE);
    EXPECT_TRUE(Near(normal, Vector3(0, 1, 0), TOLERANCE));
}

}  // namespace
