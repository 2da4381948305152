/*
 * Checks how Frustum builds its six planes from a matrix and how it classifies boxes and spheres.
 * The planes are stored in the slot order near, left, right, far, top, bottom, and each one keeps
 * the points where normal·p + distance ≥ 0. CountCorners is a brute-force reference for
 * Intersects(AABB), used on fixed cases and on random boxes. The sphere tests call Normalize after
 * FromMatrix4, and the test at 174 shows the sphere answer can change without it.
 * CameraViewProjection builds the off-axis camera that two tests share.
 */
#include "Library/Math/AABB.h"
#include "Library/Math/Frustum.h"
#include "Library/Math/Math.h"
#include "Library/Math/Sphere.h"
#include "Tests/Library/Math/MathTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

// The comparison is exact, so this only fits planes whose values are exactly representable or
// copied bit for bit.
void ExpectPlane(const Plane& plane, float a, float b, float c, float d) {
    EXPECT_EQ(plane.normal, Vector3(a, b, c));
    EXPECT_EQ(plane.distance, d);
}

// The eye is at (2, 1, -3) and looks towards (0, 0, 20), with a vertical field of 1 radian, aspect
// 4/3, near 0.5 and far 100. In the product view * projection, the view is applied first, the same
// left-factor-first order that MatrixTest checks.
Matrix4 CameraViewProjection() {
    Matrix4 view;
    view.BuildLookAt(Vector3(2.0f, 1.0f, -3.0f), Vector3(0.0f, 0.0f, 20.0f), Vector3::Y_AXIS);
    Matrix4 projection;
    projection.BuildPerspective(1.0f, 4.0f / 3.0f, 0.5f, 100.0f, true);
    return view * projection;
}

// The counting rule on all eight corners, as a reference for the culling answers.
IntersectionType CountCorners(const Frustum& frustum, const AABB& box) {
    // A corner is out of a plane only when its signed value is strictly negative, so a corner
    // lying exactly on a plane counts as in.
    Vector3 corners[8];
    box.GetCorners(corners);
    int totalIn = 0;
    for (const Plane& plane : frustum.planes) {
        int out = 0;
        for (const Vector3& corner : corners) {
            if (plane.normal.DotProduct(corner) + plane.distance < 0.0f) {
                ++out;
            }
        }
        // All eight corners behind one plane is enough to reject the box. Boxes that miss the
        // frustum without lying wholly behind a single plane fall through and are reported as
        // intersecting.
        if (out == 8) {
            return INTERSECT_OUTSIDE;
        }
        if (out == 0) {
            ++totalIn;
        }
    }
    // INSIDE needs every one of the six planes to have no corner out. For example, the box from -5
    // to 5 has four corners out of each unit-cube plane, so it is reported as INTERSECTS even
    // though it encloses the cube.
    return totalIn == 6 ? INTERSECT_INSIDE : INTERSECT_INTERSECTS;
}

TEST(FrustumTest, ConstructedCubeAndPlaneOrder) {
    // By default the frustum is the cube |x|, |y|, |z| ≤ 1, with distance 1 on every plane. Here
    // slot 4 bounds y from below (y + 1 ≥ 0), which is the opposite of the matrix-built order.
    const Frustum cube;
    ExpectPlane(cube.planes[0], 0.0f, 0.0f, 1.0f, 1.0f);
    ExpectPlane(cube.planes[1], 1.0f, 0.0f, 0.0f, 1.0f);
    ExpectPlane(cube.planes[2], -1.0f, 0.0f, 0.0f, 1.0f);
    ExpectPlane(cube.planes[3], 0.0f, 0.0f, -1.0f, 1.0f);
    ExpectPlane(cube.planes[4], 0.0f, 1.0f, 0.0f, 1.0f);
    ExpectPlane(cube.planes[5], 0.0f, -1.0f, 0.0f, 1.0f);

    // From the identity the two y planes come the other way round.
    Frustum fromIdentity;
    // With the identity the clip coordinates equal the point, with w = 1. The near slot w + z
    // becomes z + 1, which gives normal (0, 0, 1) and distance 1.
    fromIdentity.FromMatrix4(Matrix4::IDENTITY);
    ExpectPlane(fromIdentity.planes[4], 0.0f, -1.0f, 0.0f, 1.0f);
    ExpectPlane(fromIdentity.planes[5], 0.0f, 1.0f, 0.0f, 1.0f);
    ExpectPlane(fromIdentity.planes[0], 0.0f, 0.0f, 1.0f, 1.0f);
    ExpectPlane(fromIdentity.planes[3], 0.0f, 0.0f, -1.0f, 1.0f);
}

// Each slot's signed value must reproduce the clip-space expression, so the planes are
// deliberately left unnormalised here.
TEST(FrustumTest, SlotsFollowTheClipSpaceInequalities) {
    const Matrix4 m = CameraViewProjection();
    Frustum frustum;
    frustum.FromMatrix4(m);
    // A tolerance of 0 means FromMatrix4 must keep an exact copy of the source matrix.
    EXPECT_TRUE(Near(frustum.matrix, m, 0.0f));
    // The third point lies about 152 units along the view direction, beyond the far distance of
    // 100, so the far slot sees a negative value.
    const Vector3 points[] = {Vector3(0.0f, 0.0f, 10.0f), Vector3(-30.0f, 4.0f, 2.0f), Vector3(5.0f, -7.0f, 150.0f)};
    for (const Vector3& p : points) {
        SCOPED_TRACE(testing::Message() << p);
        const Vector4 c = m * Vector4(p.x, p.y, p.z, 1.0f);
        // Signed value of each slot: near, left, right, far, top, bottom.
        const float expected[6] = {c.w + c.z, c.w + c.x, c.w - c.x, c.w - c.z, c.w - c.y, c.w + c.y};
        for (int slot = 0; slot < 6; ++slot) {
            const Plane& plane = frustum.planes[slot];
            // The tolerance is relative to the size of the value, because clip values of distant
            // points reach the hundreds and their float error grows with them.
            const float tolerance = 1e-5f * (1.0f + std::fabs(expected[slot]));
            EXPECT_NEAR(plane.normal.DotProduct(p) + plane.distance, expected[slot], tolerance) << "slot " << slot;
        }
    }

    Plane nearPlane, farPlane;
    // The static helpers must give bit-identical planes to slots 0 and 3 of FromMatrix4.
    Frustum::CalcNearClippingPlane(m, nearPlane);
    Frustum::CalcFarClippingPlane(m, farPlane);
    ExpectPlane(nearPlane, frustum.planes[0].normal.x, frustum.planes[0].normal.y, frustum.planes[0].normal.z,
                frustum.planes[0].distance);
    ExpectPlane(farPlane, frustum.planes[3].normal.x, frustum.planes[3].normal.y, frustum.planes[3].normal.z,
                frustum.planes[3].distance);
}

TEST(FrustumTest, FarPlaneOfAProjectionGivesTheFarDepth) {
    Matrix4 projection;
    projection.BuildPerspective(1.2f, 1.0f, 1.0f, 250.0f, true);
    Plane farPlane;
    Frustum::CalcFarClippingPlane(projection, farPlane);
    // Once normalised, the far plane reads -z + 250 ≥ 0. The far distance can therefore be read
    // back from the projection alone.
    farPlane.Normalize();
    EXPECT_TRUE(Near(farPlane.normal, Vector3(0.0f, 0.0f, -1.0f)));
    EXPECT_NEAR(farPlane.distance, 250.0f, 250.0f * 1e-5f);
}

TEST(FrustumTest, BoxesAgainstTheUnitCube) {
    Frustum frustum;
    frustum.FromMatrix4(Matrix4::IDENTITY);
    struct Case {
        const char* name;
        AABB box;
        IntersectionType expected;
    };
    // Touching from outside: the corners at x = 1 give -1 + 1 = 0, which counts as in, while those
    // at x = 2 give -1. The right plane then has only four corners out, so the answer is
    // INTERSECTS, not OUTSIDE.
    const Case cases[] = {
        {"inside", AABB(Vector3(-0.5f, -0.5f, -0.5f), Vector3(0.5f, 0.5f, 0.5f)), INTERSECT_INSIDE},
        {"outside", AABB(Vector3(2.0f, 2.0f, 2.0f), Vector3(3.0f, 3.0f, 3.0f)), INTERSECT_OUTSIDE},
        {"crossing x = 1", AABB(Vector3(0.5f, -0.5f, -0.5f), Vector3(1.5f, 0.5f, 0.5f)), INTERSECT_INTERSECTS},
        {"touching x = 1 from inside", AABB(Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 0.5f, 0.5f)), INTERSECT_INSIDE},
        {"touching x = 1 from outside", AABB(Vector3(1.0f, 0.0f, 0.0f), Vector3(2.0f, 0.5f, 0.5f)),
         INTERSECT_INTERSECTS},
        {"enclosing the cube", AABB(Vector3(-5.0f, -5.0f, -5.0f), Vector3(5.0f, 5.0f, 5.0f)), INTERSECT_INTERSECTS},
        {"the reset box", AABB(), INTERSECT_INTERSECTS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(frustum.Intersects(c.box), c.expected);
        // The reference must agree on every case, so each expected answer is also a statement
        // about the counting rule.
        EXPECT_EQ(CountCorners(frustum, c.box), c.expected);
    }
}

TEST(FrustumTest, BoxAnswersMatchTheEightCornerCount) {
    Frustum frustum;
    frustum.FromMatrix4(CameraViewProjection());
    frustum.Normalize();
    // A fixed seed keeps the 20000 boxes the same on every run.
    std::mt19937 generator(7);
    std::uniform_real_distribution<float> position(-120.0f, 120.0f);
    // A negative size makes max smaller than min on that axis. Both implementations must still
    // give the same answer for such boxes.
    std::uniform_real_distribution<float> size(-2.0f, 40.0f);  // some boxes come out inverted
    int counts[3] = {0, 0, 0};
    for (int i = 0; i < 20000; ++i) {
        // Scaling y by 0.2 keeps the vertical spread within about ±24.
        const Vector3 low(position(generator), position(generator) * 0.2f, position(generator));
        const AABB box(low, low + Vector3(size(generator), size(generator), size(generator)));
        const IntersectionType expected = CountCorners(frustum, box);
        // ASSERT stops at the first mismatch and reports its index, which can be replayed thanks
        // to the fixed seed.
        ASSERT_EQ(frustum.Intersects(box), expected) << i;
        // Indexing counts by the answer relies on the three IntersectionType values lying in 0..2.
        ++counts[expected];
    }
    // The sample reaches every answer.
    EXPECT_GT(counts[INTERSECT_INSIDE], 0);
    EXPECT_GT(counts[INTERSECT_INTERSECTS], 0);
    EXPECT_GT(counts[INTERSECT_OUTSIDE], 0);
}

TEST(FrustumTest, SpheresStopAtTheFirstDecidingPlane) {
    Frustum frustum;
    frustum.FromMatrix4(Matrix4::IDENTITY);
    frustum.Normalize();
    struct Case {
        const char* name;
        Sphere sphere;
        IntersectionType expected;
    };
    // Take the case at (5, 0, 0.9): the near plane gives 1.9 and the left plane 6, both more than
    // r = 0.5. The right plane then gives -4 < -0.5, so the answer is OUTSIDE before the far plane
    // (0.1) is ever reached. At (5, 0, -0.9), the near plane already gives 0.1 < 0.5, so the
    // answer is INTERSECTS before the right plane is tested. In the touching case, the top plane
    // gives exactly -0.5 = -r, which is still not OUTSIDE.
    const Case cases[] = {
        {"inside", Sphere(Vector3::ZERO, 0.5f), INTERSECT_INSIDE},
        {"straddling the far plane", Sphere(Vector3(0.0f, 0.0f, 0.9f), 0.5f), INTERSECT_INTERSECTS},
        {"beyond the right plane, straddling far", Sphere(Vector3(5.0f, 0.0f, 0.9f), 0.5f), INTERSECT_OUTSIDE},
        {"straddling the near plane first", Sphere(Vector3(5.0f, 0.0f, -0.9f), 0.5f), INTERSECT_INTERSECTS},
        {"touching from outside", Sphere(Vector3(0.0f, 1.5f, 0.0f), 0.5f), INTERSECT_INTERSECTS},
        {"behind the near plane", Sphere(Vector3(0.0f, 0.0f, -3.0f), 0.5f), INTERSECT_OUTSIDE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(frustum.Intersects(c.sphere), c.expected);
    }
}

TEST(FrustumTest, SphereTestsNeedNormalizedPlanes) {
    // x >= -0.5 scaled by 2: the unnormalised distance of the centre is doubled.
    Frustum frustum;
    frustum.FromMatrix4(Matrix4::CreateScale(2.0f, 2.0f, 2.0f));
    const Sphere sphere(Vector3(-0.8f, 0.0f, 0.0f), 0.4f);
    // Unnormalised, the left plane is 2x + 1, which gives -0.6 at the centre. That is below -0.4,
    // so the sphere is rejected.
    EXPECT_EQ(frustum.Intersects(sphere), INTERSECT_OUTSIDE);
    frustum.Normalize();
    // Normalised, the plane becomes x + 0.5, which gives -0.3 at the centre. That is within the
    // radius of 0.4.
    EXPECT_EQ(frustum.Intersects(sphere), INTERSECT_INTERSECTS);
}

TEST(FrustumTest, CameraCullsWhatItCannotSee) {
    Matrix4 view;
    view.BuildLookAt(Vector3::ZERO, Vector3::Z_AXIS, Vector3::Y_AXIS);
    Matrix4 projection;
    // With a 90° field and aspect 1, the side planes meet z = 50 at x and y = ±50.
    projection.BuildPerspective(Math::HALF_PI, 1.0f, 1.0f, 100.0f, true);
    Frustum frustum;
    frustum.FromMatrix4(view * projection);
    frustum.Normalize();
    EXPECT_EQ(frustum.Intersects(Sphere(Vector3(0.0f, 0.0f, 50.0f), 1.0f)), INTERSECT_INSIDE);
    EXPECT_EQ(frustum.Intersects(Sphere(Vector3(0.0f, 0.0f, -20.0f), 1.0f)), INTERSECT_OUTSIDE);
    // The centre lies 10 units beyond the right edge at x = 50, which is more than the radius of
    // 1.
    EXPECT_EQ(frustum.Intersects(Sphere(Vector3(60.0f, 0.0f, 50.0f), 1.0f)), INTERSECT_OUTSIDE);
    EXPECT_EQ(frustum.Intersects(Sphere(Vector3(0.0f, 0.0f, 150.0f), 1.0f)), INTERSECT_OUTSIDE);
    EXPECT_EQ(frustum.Intersects(AABB(Vector3(-1.0f, -1.0f, 40.0f), Vector3(1.0f, 1.0f, 42.0f))), INTERSECT_INSIDE);
    // At z = 42 the top edge is at y = 42, so a box starting at y = 70 is wholly behind the top
    // plane.
    EXPECT_EQ(frustum.Intersects(AABB(Vector3(-1.0f, 70.0f, 40.0f), Vector3(1.0f, 72.0f, 42.0f))), INTERSECT_OUTSIDE);
}

}  // namespace
