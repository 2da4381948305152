/*
 * Checks the bounding volumes against hand-worked geometry: growth and overlap of axis-aligned
 * boxes, containment and ray hits for oriented boxes, ray segments and growth for spheres, ray
 * distances for an upright cylinder, and capsule normals. Most tests are tables of cases run under
 * SCOPED_TRACE, so a failure names its case. Outputs are preset to sentinels such as -99, so a
 * miss that writes nothing can be told apart from one that writes a point.
 */
#include "Library/Math/AABB.h"
#include "Library/Math/Box.h"
#include "Library/Math/Capsule.h"
#include "Library/Math/Cylinder.h"
#include "Library/Math/Math.h"
#include "Library/Math/Ray.h"
#include "Library/Math/Sphere.h"
#include "Tests/Library/Math/MathTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Rotates about y first, then sets the translation, so the box's axes turn while its centre lands
// exactly at position.
Matrix4 TurnedAndMoved(float angleY, const Vector3& position) {
    Matrix4 m = Matrix4::CreateRotationY(angleY);
    m.SetTranslation(position.x, position.y, position.z);
    return m;
}

// The expectations show the reset box holds min 100000 and max -100000 on each axis. The first
// added vertex therefore sets both bounds, while one past 100000 moves only the maximum.
TEST(AABBTest, GrowingFromTheResetState) {
    AABB box;
    box.AddVertex(Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(box.minVertex, Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(box.maxVertex, Vector3(1.0f, 2.0f, 3.0f));

    // Outside the reset range only the maximum moves on that axis.
    AABB wide;
    wide.AddVertex(Vector3(200000.0f, 0.0f, 0.0f));
    EXPECT_EQ(wide.minVertex.x, 100000.0f);
    EXPECT_EQ(wide.maxVertex.x, 200000.0f);

    // The reset box's corners are added as points.
    AABB grown(Vector3::ZERO, Vector3::ONE);
    grown.AddAABB(AABB());
    EXPECT_EQ(grown.minVertex, Vector3(-100000.0f, -100000.0f, -100000.0f));
    EXPECT_EQ(grown.maxVertex, Vector3(100000.0f, 100000.0f, 100000.0f));
}

// Boxes that only share a face or a corner count as intersecting; a gap of 0.0001 on one axis is
// enough to separate them.
TEST(AABBTest, IntersectsCountsTouching) {
    const AABB unit(Vector3::ZERO, Vector3::ONE);
    struct Case {
        const char* name;
        AABB other;
        bool expected;
    };
    const Case cases[] = {
        {"overlapping", AABB(Vector3(0.5f, 0.5f, 0.5f), Vector3(2.0f, 2.0f, 2.0f)), true},
        {"sharing a face", AABB(Vector3(1.0f, 0.0f, 0.0f), Vector3(2.0f, 1.0f, 1.0f)), true},
        {"sharing a corner", AABB(Vector3(-1.0f, -1.0f, -1.0f), Vector3::ZERO), true},
        {"contained", AABB(Vector3(0.25f, 0.25f, 0.25f), Vector3(0.5f, 0.5f, 0.5f)), true},
        {"gap on y", AABB(Vector3(0.0f, 1.0001f, 0.0f), Vector3(1.0f, 2.0f, 1.0f)), false},
        {"gap on z below", AABB(Vector3(0.0f, 0.0f, -2.0f), Vector3(1.0f, 1.0f, -0.01f)), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(unit.Intersects(c.other), c.expected);
        // Each case is also checked with the operands swapped, so the test is symmetric.
        EXPECT_EQ(c.other.Intersects(unit), c.expected);
    }
}

// Corner 0 is the minimum. The other indices pick coordinates as listed, e.g. corner 2 is (max x,
// max y, min z). The sphere is centred at the midpoint (1, 1, 4) with radius half the diagonal:
// sqrt(16 + 4 + 16) / 2 = 3.
TEST(AABBTest, CornersDimensionAndEnclosingSphere) {
    const AABB box(Vector3(-1.0f, 0.0f, 2.0f), Vector3(3.0f, 2.0f, 6.0f));
    Vector3 corners[8];
    box.GetCorners(corners);
    EXPECT_EQ(corners[0], Vector3(-1.0f, 0.0f, 2.0f));
    EXPECT_EQ(corners[2], Vector3(3.0f, 2.0f, 2.0f));
    EXPECT_EQ(corners[3], Vector3(-1.0f, 2.0f, 2.0f));
    EXPECT_EQ(corners[5], Vector3(3.0f, 0.0f, 6.0f));
    EXPECT_EQ(corners[7], Vector3(-1.0f, 2.0f, 6.0f));
    EXPECT_EQ(box.GetDimension(), Vector3(4.0f, 2.0f, 4.0f));
    const Sphere sphere = box.GetEnclosingSphere();
    EXPECT_EQ(sphere.position, Vector3(1.0f, 1.0f, 4.0f));
    EXPECT_FLOAT_EQ(sphere.radius, 3.0f);
}

// Turning a unit-extent box by 45° about y makes its corners reach cos 45° + sin 45° = √2 along x
// and z, while y stays at ±1.
TEST(AABBTest, AddBoxTakesTheWorldCorners) {
    const Box box(TurnedAndMoved(Math::PI / 4.0f, Vector3(10.0f, 0.0f, 0.0f)), Vector3::ONE);
    AABB bounds;
    bounds.AddBox(box);
    const float reach = std::sqrt(2.0f);
    EXPECT_TRUE(Near(bounds.minVertex, Vector3(10.0f - reach, -1.0f, -reach)));
    EXPECT_TRUE(Near(bounds.maxVertex, Vector3(10.0f + reach, 1.0f, reach)));
}

// Extents are (1, 2, 3) along the box's axes. Along world x the reach is 3, so 8 is on the face
// and 8.01 is outside. World z meets the extent 1, so 1.5 is out; y allows ±2.
TEST(BoxTest, IsInsideIncludesTheFaces) {
    const Box box(TurnedAndMoved(Math::HALF_PI, Vector3(5.0f, 0.0f, 0.0f)), Vector3(1.0f, 2.0f, 3.0f));
    struct Case {
        Vector3 point;
        bool expected;
    };
    // The box's local z runs along world +x after the quarter turn.
    const Case cases[] = {
        {Vector3(5.0f, 0.0f, 0.0f), true},   {Vector3(8.0f, 0.0f, 0.0f), true},
        {Vector3(8.01f, 0.0f, 0.0f), false}, {Vector3(5.0f, 2.0f, 1.0f), true},
        {Vector3(5.0f, 0.0f, 1.5f), false},  {Vector3(5.0f, -2.5f, 0.0f), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point);
        EXPECT_EQ(box.IsInside(c.point), c.expected);
    }

    // The rows are not normalised: a scaled frame changes the answer.
    const Box scaled(Matrix4::CreateScale(2.0f, 2.0f, 2.0f), Vector3::ONE);
    EXPECT_FALSE(scaled.IsInside(Vector3(0.75f, 0.0f, 0.0f)));
    EXPECT_TRUE(scaled.IsInside(Vector3(0.5f, 0.0f, 0.0f)));
}

// The local corners (0, 0, 0) and (2, 4, 6) give extent (1, 2, 3). The centre offset (1, 2, 3) is
// added to the translation (1, 0, 0) without being turned, giving (2, 2, 3).
TEST(BoxTest, CornerConstructorMovesTheCentreInWorldAxes) {
    const Box box(TurnedAndMoved(Math::HALF_PI, Vector3(1.0f, 0.0f, 0.0f)), Vector3(0.0f, 0.0f, 0.0f),
                  Vector3(2.0f, 4.0f, 6.0f));
    EXPECT_TRUE(Near(box.matrix.GetTranslation(), Vector3(2.0f, 2.0f, 3.0f)));
    EXPECT_EQ(box.extent, Vector3(1.0f, 2.0f, 3.0f));
}

// Ray lengths count in multiples of the direction. Where there is a hit, the reported point is the
// box entry even when the origin is already inside.
TEST(BoxTest, RayAgainstOrientedBox) {
    const Box box(TurnedAndMoved(0.6f, Vector3(0.0f, 0.0f, 10.0f)), Vector3(1.0f, 1.0f, 1.0f));
    const Box axisBox(Matrix4::CreateTranslation(0.0f, 0.0f, 10.0f), Vector3(1.0f, 1.0f, 1.0f));
    struct Case {
        const char* name;
        const Box& box;
        Ray ray;
        bool hits;
        Vector3 point;
    };
    const Case cases[] = {
        {"straight in", axisBox, Ray(Vector3::ZERO, Vector3::Z_AXIS, 20.0f, true), true, Vector3(0.0f, 0.0f, 9.0f)},
        {"from inside, point behind the origin", axisBox, Ray(Vector3(0.0f, 0.5f, 10.0f), Vector3::Z_AXIS, 5.0f, true),
         true, Vector3(0.0f, 0.5f, 9.0f)},
        {"entry beyond the length", axisBox, Ray(Vector3::ZERO, Vector3::Z_AXIS, 8.5f, true), false, Vector3::ZERO},
        {"length counts in directions", axisBox, Ray(Vector3::ZERO, Vector3(0.0f, 0.0f, 3.0f), 3.1f, false), true,
         Vector3(0.0f, 0.0f, 9.0f)},
        {"parallel outside the slab", axisBox, Ray(Vector3(0.0f, 1.5f, 0.0f), Vector3::Z_AXIS, 20.0f, true), false,
         Vector3::ZERO},
        {"pointing away", axisBox, Ray(Vector3::ZERO, Vector3(0.0f, 0.0f, -1.0f), 20.0f, true), false, Vector3::ZERO},
        {"turned box", box, Ray(Vector3(0.0f, 0.0f, 20.0f), Vector3(0.0f, 0.0f, -1.0f), 20.0f, true), true,
         Vector3(0.0f, 0.0f, 10.0f + 1.0f / std::cos(0.6f))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vector3 point(-99.0f, -99.0f, -99.0f);
        EXPECT_EQ(c.box.Intersects(c.ray, point, false), c.hits);
        // On a miss the sentinel must remain, so a failed query must not write the point.
        EXPECT_TRUE(Near(point, c.hits ? c.point : Vector3(-99.0f, -99.0f, -99.0f), 1e-4f));
    }

    // A ray already in the box's frame; the point is still reported in world space.
    Vector3 point;
    // Passing true takes the ray as already in the box's local frame. It enters at local (0, 0,
    // -1), and the point is checked against the matrix applied to that.
    EXPECT_TRUE(box.Intersects(Ray(Vector3(0.0f, 0.0f, -5.0f), Vector3::Z_AXIS, 10.0f, true), point, true));
    EXPECT_TRUE(Near(point, box.matrix * Vector3(0.0f, 0.0f, -1.0f), 1e-5f));

    // A ray too short to cross any slab, standing inside: it hits where it stands.
    EXPECT_TRUE(axisBox.Intersects(Ray(Vector3(0.2f, 0.0f, 10.0f), Vector3::ZERO, 1.0f, false), point, false));
    EXPECT_TRUE(Near(point, Vector3(0.2f, 0.0f, 10.0f)));
}

// The ray is treated as a segment of its length. Entry and exit are the first and last surface
// points within it, and both collapse to one point when only one end is outside.
TEST(SphereTest, RayIsASegment) {
    const Sphere sphere(Vector3(0.0f, 0.0f, 10.0f), 2.0f);
    struct Case {
        const char* name;
        Ray ray;
        bool hits;
        Vector3 entry;
        Vector3 exit;
    };
    const Vector3 none(-99.0f, -99.0f, -99.0f);
    const Case cases[] = {
        {"through", Ray(Vector3::ZERO, Vector3::Z_AXIS, 20.0f, true), true, Vector3(0.0f, 0.0f, 8.0f),
         Vector3(0.0f, 0.0f, 12.0f)},
        {"stops inside", Ray(Vector3::ZERO, Vector3::Z_AXIS, 10.0f, true), true, Vector3(0.0f, 0.0f, 8.0f),
         Vector3(0.0f, 0.0f, 8.0f)},
        {"starts inside and leaves", Ray(Vector3(0.0f, 0.0f, 10.0f), Vector3::Z_AXIS, 5.0f, true), true,
         Vector3(0.0f, 0.0f, 12.0f), Vector3(0.0f, 0.0f, 12.0f)},
        {"wholly inside", Ray(Vector3(0.0f, 0.0f, 9.0f), Vector3::Z_AXIS, 2.0f, true), false, none, none},
        {"short of it", Ray(Vector3::ZERO, Vector3::Z_AXIS, 7.0f, true), false, none, none},
        {"beside it", Ray(Vector3(3.0f, 0.0f, 0.0f), Vector3::Z_AXIS, 20.0f, true), false, none, none},
        {"tangent far beyond the end", Ray(Vector3(2.0f, 0.0f, 0.0f), Vector3::Z_AXIS, 1.0f, true), true,
         Vector3(2.0f, 0.0f, 10.0f), Vector3(2.0f, 0.0f, 10.0f)},
        {"zero length inside", Ray(Vector3(0.0f, 0.0f, 10.0f), Vector3::Z_AXIS, 0.0f, true), false, none, none},
        {"zero length on the surface", Ray(Vector3(0.0f, 0.0f, 8.0f), Vector3::ZERO, 1.0f, false), true,
         Vector3(0.0f, 0.0f, 8.0f), Vector3(0.0f, 0.0f, 8.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The overload without points must agree with the one that reports them.
        EXPECT_EQ(sphere.Intersects(c.ray), c.hits);
        Vector3 entry = none, exit = none;
        EXPECT_EQ(sphere.Intersects(c.ray, entry, exit), c.hits);
        EXPECT_TRUE(Near(entry, c.entry));
        EXPECT_TRUE(Near(exit, c.exit));
    }
}

// The sphere's distance from the box is measured to its nearest point, and touching counts as
// intersecting. From (3, 0.5, 0.5) the face x = 1 is 2 away, so radius 2 touches and 1.99 does
// not.
TEST(SphereTest, AgainstAABBCountsTouching) {
    const AABB box(Vector3::ZERO, Vector3::ONE);
    EXPECT_TRUE(Sphere(Vector3(0.5f, 0.5f, 0.5f), 0.1f).Intersects(box));
    EXPECT_TRUE(Sphere(Vector3(3.0f, 0.5f, 0.5f), 2.0f).Intersects(box));
    EXPECT_FALSE(Sphere(Vector3(3.0f, 0.5f, 0.5f), 1.99f).Intersects(box));
    // Diagonal to a corner: distance √3 from (2, 2, 2) to (1, 1, 1).
    EXPECT_TRUE(Sphere(Vector3(2.0f, 2.0f, 2.0f), 1.7321f).Intersects(box));
    EXPECT_FALSE(Sphere(Vector3(2.0f, 2.0f, 2.0f), 1.732f).Intersects(box));
}

// The centre is the mean of the points and the radius the largest distance from it. For the four
// points the mean is (1, 0, 0), and the farthest point (4, 0, 0) is 3 away.
TEST(SphereTest, FromVerticesUsesTheMean) {
    Sphere sphere(Vector3::ONE, 5.0f);
    const Vector3 one[] = {Vector3(1.0f, 2.0f, 3.0f)};
    Sphere::FromVertices(one, 1, sphere);
    EXPECT_EQ(sphere.position, Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(sphere.radius, 0.0f);

    const Vector3 points[] = {Vector3(0.0f, 0.0f, 0.0f), Vector3(4.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f),
                              Vector3(0.0f, 0.0f, 0.0f)};
    Sphere::FromVertices(points, 4, sphere);
    EXPECT_TRUE(Near(sphere.position, Vector3(1.0f, 0.0f, 0.0f)));
    EXPECT_FLOAT_EQ(sphere.radius, 3.0f);

    // A count of zero overwrites the sphere with a zero sphere at the origin rather than leaving
    // it as it was.
    Sphere::FromVertices(points, 0, sphere);
    EXPECT_EQ(sphere.position, Vector3::ZERO);
    EXPECT_EQ(sphere.radius, 0.0f);
}

// If one sphere already contains the other, the result is the larger one, whichever is grown.
TEST(SphereTest, GrowEnclosesBoth) {
    Sphere big(Vector3::ZERO, 10.0f);
    big.Grow(Sphere(Vector3(1.0f, 0.0f, 0.0f), 2.0f));
    EXPECT_EQ(big.position, Vector3::ZERO);
    EXPECT_EQ(big.radius, 10.0f);

    Sphere small(Vector3(1.0f, 0.0f, 0.0f), 2.0f);
    small.Grow(Sphere(Vector3::ZERO, 10.0f));
    EXPECT_EQ(small.position, Vector3::ZERO);
    EXPECT_EQ(small.radius, 10.0f);

    // The apart spheres span x from -1 to 12, giving centre 5.5 and radius 6.5.
    Sphere apart(Vector3::ZERO, 1.0f);
    apart.Grow(Sphere(Vector3(10.0f, 0.0f, 0.0f), 2.0f));
    EXPECT_TRUE(Near(apart.position, Vector3(5.5f, 0.0f, 0.0f)));
    EXPECT_FLOAT_EQ(apart.radius, 6.5f);

    // The reset sphere is a point at the origin, which stays enclosed.
    Sphere reset;
    const Sphere other(Vector3(0.0f, 6.0f, 8.0f), 1.0f);
    reset.Grow(other);
    // Only enclosure of both spheres is checked here, not exact centre or radius.
    EXPECT_LE(reset.position.Length(), reset.radius + 1e-5f);
    EXPECT_LE((reset.position - other.position).Length() + other.radius, reset.radius + 1e-5f);
}

TEST(CylinderTest, RayIntersections) {
    // Upright, caps at y = ±2, radius 1.
    const Cylinder cylinder(Vector3::ZERO, Vector3(0.0f, 3.0f, 0.0f), 1.0f, 4.0f);
    struct Case {
        const char* name;
        Ray ray;
        int count;
        float first;
        float second;
    };
    // Distances count in multiples of the direction and are reported in the order the expectations
    // list, not sorted. Along the axis, the cap at y = 2 (7) comes before the cap at y = -2 (3).
    const Case cases[] = {
        {"along the axis", Ray(Vector3(0.5f, -5.0f, 0.0f), Vector3::Y_AXIS, 1.0f, false), 2, 7.0f, 3.0f},
        {"along the axis, outside", Ray(Vector3(1.5f, -5.0f, 0.0f), Vector3::Y_AXIS, 1.0f, false), 0, 0.0f, 0.0f},
        {"across the wall", Ray(Vector3(-5.0f, 1.0f, 0.0f), Vector3::X_AXIS, 1.0f, false), 2, 4.0f, 6.0f},
        {"across, above the caps", Ray(Vector3(-5.0f, 2.5f, 0.0f), Vector3::X_AXIS, 1.0f, false), 0, 0.0f, 0.0f},
        {"across, grazing", Ray(Vector3(-5.0f, 0.0f, 1.0f), Vector3::X_AXIS, 1.0f, false), 1, 5.0f, 0.0f},
        {"missing", Ray(Vector3(-5.0f, 0.0f, 3.0f), Vector3(1.0f, 0.2f, 0.0f), 1.0f, false), 0, 0.0f, 0.0f},
        {"through cap and wall", Ray(Vector3(0.0f, 3.0f, 0.0f), Vector3(0.5f, -1.0f, 0.0f), 1.0f, false), 2, 1.0f,
         2.0f},
        {"scaled direction", Ray(Vector3(-5.0f, 1.0f, 0.0f), Vector3(2.0f, 0.0f, 0.0f), 1.0f, false), 2, 2.0f, 3.0f},
        {"zero direction", Ray(Vector3::ZERO, Vector3::ZERO, 1.0f, false), 0, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float distances[2] = {-99.0f, -99.0f};
        ASSERT_EQ(cylinder.GetIntersection(c.ray, distances), c.count);
        if (c.count >= 1) {
            EXPECT_NEAR(distances[0], c.first, 1e-5f);
        }
        if (c.count == 2) {
            EXPECT_NEAR(distances[1], c.second, 1e-5f);
        }
    }
}

// With the fourth argument 0.5, a contact at height 1 on the wall gets the horizontal normal. With
// 0 or 1, the expected normal is the contact's own direction from (0, 0, 0), i.e. (0, 1, -2) / √5.
TEST(CapsuleTest, NormalOnTheWallAndOnTheCaps) {
    const Vector3 bottom(0.0f, 0.0f, 0.0f);
    const Vector3 top(0.0f, 4.0f, 0.0f);
    const Vector3 contact(0.0f, 1.0f, -2.0f);
    EXPECT_TRUE(Near(Capsule::GetCapsuleNormal(bottom, top, 0.5f, 0.5f, contact), Vector3(0.0f, 0.0f, -1.0f)));
    const Vector3 whole(0.0f, 1.0f / std::sqrt(5.0f), -2.0f / std::sqrt(5.0f));
    EXPECT_TRUE(Near(Capsule::GetCapsuleNormal(bottom, top, 0.5f, 0.0f, contact), whole));
    EXPECT_TRUE(Near(Capsule::GetCapsuleNormal(bottom, top, 0.5f, 1.0f, contact), whole));
}

}  // namespace
