/*
 * Checks that a Ray ends at its origin plus direction times length. It also checks how the
 * normalising flags of the constructor and SetDirection behave, and how Transform moves both ends.
 */
#include "Library/Math/Math.h"
#include "Library/Math/Matrix4.h"
#include "Library/Math/Ray.h"
#include "Tests/Library/Math/MathTestUtil.h"

#include <gtest/gtest.h>

namespace {

// Returns the ray's far point, and checks on the way that ToPoints gives the origin as the start.
Vector3 EndOf(const Ray& ray) {
    Vector3 start, end;
    ray.ToPoints(start, end);
    EXPECT_EQ(start, ray.origin);
    return end;
}

TEST(RayTest, DefaultRayIsAUnitStepUp) {
    const Ray ray;
    EXPECT_EQ(EndOf(ray), Vector3::Y_AXIS);
}

TEST(RayTest, LengthCountsInMultiplesOfTheDirection) {
    const Vector3 origin(1.0f, 2.0f, 3.0f);
    // Without normalising, the direction's length 2 scales the result: 3 × (0, 0, 2) = (0, 0, 6).
    // With true, the direction becomes unit length and the end lies 3 away.
    EXPECT_EQ(EndOf(Ray(origin, Vector3(0.0f, 0.0f, 2.0f), 3.0f, false)), origin + Vector3(0.0f, 0.0f, 6.0f));
    EXPECT_EQ(EndOf(Ray(origin, Vector3(0.0f, 0.0f, 2.0f), 3.0f, true)), origin + Vector3(0.0f, 0.0f, 3.0f));
}

TEST(RayTest, SetDirectionFlagSaysTheVectorIsAlreadyNormalised) {
    Ray ray;
    ray.SetDirection(Vector3(0.0f, 4.0f, 0.0f), true);
    EXPECT_EQ(ray.direction, Vector3(0.0f, 4.0f, 0.0f));
    ray.SetDirection(Vector3(0.0f, 4.0f, 0.0f), false);
    EXPECT_EQ(ray.direction, Vector3::Y_AXIS);
    ray.SetOrigin(Vector3::ONE);
    ray.SetLength(2.0f);
    EXPECT_EQ(EndOf(ray), Vector3(1.0f, 3.0f, 1.0f));
}

TEST(RayTest, TransformMovesBothEnds) {
    Ray ray(Vector3(1.0f, 0.0f, 0.0f), Vector3::Z_AXIS, 3.0f, false);
    ray.Transform(Matrix4::CreateScale(2.0f, 2.0f, 2.0f));
    EXPECT_EQ(ray.direction, Vector3(0.0f, 0.0f, 2.0f));
    EXPECT_EQ(ray.length, 3.0f);
    // The scale doubles the direction but keeps the length at 3, so the end is (2, 0, 0) + 3 × (0,
    // 0, 2).
    EXPECT_EQ(EndOf(ray), Vector3(2.0f, 0.0f, 6.0f));

    // Translation moves the origin only; the rotation turns the direction.
    Matrix4 placement = Matrix4::CreateRotationY(Math::HALF_PI);
    placement.SetTranslation(0.0f, 5.0f, 0.0f);
    Ray turned(Vector3::ZERO, Vector3::Z_AXIS, 2.0f, false);
    turned.Transform(placement);
    EXPECT_TRUE(Near(turned.origin, Vector3(0.0f, 5.0f, 0.0f)));
    EXPECT_TRUE(Near(turned.direction, Vector3::X_AXIS));
    EXPECT_TRUE(Near(EndOf(turned), Vector3(2.0f, 5.0f, 0.0f)));
}

}  // namespace
