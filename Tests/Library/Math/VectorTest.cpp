/*
 * Checks the vector types against hand-worked values: normalization and its near-zero cutoff, the
 * approximate length and normalize, right-handed cross products and rotations, basis generation,
 * interpolation past the end points, the array view of components, and how assignment treats equal
 * values. The table-driven tests copy each input before calling a method that changes it, so the
 * case table is never altered and one input can feed two calls. SCOPED_TRACE names the failing
 * input. Near allows rounding where it is expected, and EXPECT_EQ is kept for results that must be
 * exact.
 */
#include "Library/Math/IVector2.h"
#include "Library/Math/Math.h"
#include "Library/Math/Vector2.h"
#include "Library/Math/Vector3.h"
#include "Library/Math/Vector4.h"
#include "Tests/Library/Math/MathTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {


// The cases place the cutoff: a length of FLOAT_EPSILON or less comes back unchanged, while twice
// that is scaled to one. For example, (3, 0, -4) has length 5 and becomes (0.6, 0, -0.8). The
// fifth case has length about 0.71 × FLOAT_EPSILON, so it is left as it is.
TEST(Vector3Test, NormalizeScalesToUnitLengthButLeavesNearZeroVectorsAlone) {
    struct Case {
        Vector3 input;
        Vector3 expected;
    };
    const Case cases[] = {
        {Vector3(0.0f, 2.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f)},
        {Vector3(3.0f, 0.0f, -4.0f), Vector3(0.6f, 0.0f, -0.8f)},
        {Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f)},
        {Vector3(Math::FLOAT_EPSILON, 0.0f, 0.0f), Vector3(Math::FLOAT_EPSILON, 0.0f, 0.0f)},
        {Vector3(0.0f, -Math::FLOAT_EPSILON * 0.5f, Math::FLOAT_EPSILON * 0.5f), Vector3(0.0f, -Math::FLOAT_EPSILON * 0.5f, Math::FLOAT_EPSILON * 0.5f)},
        {Vector3(Math::FLOAT_EPSILON * 2.0f, 0.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f)},
    };
    for (const Case& c : cases) {
        // Each case is normalized on a copy, so the expected values can be compared against the
        // untouched table entry.
        SCOPED_TRACE(testing::Message() << c.input);
        Vector3 v = c.input;
        v.Normalize();
        // The 1e-7 tolerance is absolute, which is tight enough that a slightly rescaled near-zero
        // vector would fail.
        EXPECT_TRUE(Near(v, c.expected, 1e-7f));
    }
}

// Exactly FLOAT_EPSILON is at the cutoff, and EXPECT_EQ requires the component to come back bit
// for bit, not merely close.
TEST(Vector2Test, NormalizeFollowsTheSameThreshold) {
    Vector2 small(Math::FLOAT_EPSILON, 0.0f);
    small.Normalize();
    EXPECT_EQ(small.x, Math::FLOAT_EPSILON);
    Vector2 v(0.0f, -5.0f);
    v.Normalize();
    EXPECT_FLOAT_EQ(v.y, -1.0f);
    EXPECT_FLOAT_EQ(v.GetLength(), 1.0f);
}

TEST(Vector3Test, FastLengthAndFastNormalize) {
    EXPECT_EQ(Vector3::ZERO.FastLength(), 0.0f);
    // The tolerance scales with the expected length. Here (-2, 3, 6) gives 4 + 9 + 36 = 49, whose
    // root is 7.
    EXPECT_NEAR(Vector3(3.0f, 4.0f, 0.0f).FastLength(), 5.0f, 5.0f * Math::FLOAT_EPSILON);
    EXPECT_NEAR(Vector3(-2.0f, 3.0f, 6.0f).FastLength(), 7.0f, 7.0f * Math::FLOAT_EPSILON);

    Vector3 zero;
    // A zero vector must stay exactly zero, so FastNormalize cannot divide by its zero length and
    // hand back non-numbers.
    zero.FastNormalize();
    EXPECT_EQ(zero, Vector3::ZERO);
    Vector3 v(0.0f, 3.0f, 4.0f);
    v.FastNormalize();
    // The 1e-4 tolerance is far looser than the one Normalize gets, so FastNormalize may be
    // approximate.
    EXPECT_TRUE(Near(v, Vector3(0.0f, 0.6f, 0.8f), 1e-4f));
}

TEST(Vector3Test, CrossProductIsRightHanded) {
    EXPECT_EQ(Vector3::X_AXIS.CrossProduct(Vector3::Y_AXIS), Vector3::Z_AXIS);
    EXPECT_EQ(Vector3::Y_AXIS.CrossProduct(Vector3::Z_AXIS), Vector3::X_AXIS);
    EXPECT_EQ(Vector3::Z_AXIS.CrossProduct(Vector3::X_AXIS), Vector3::Y_AXIS);
    // (0,0,3) × (2,0,0) = (0·0 − 3·0, 3·2 − 0·0, 0·0 − 0·2) = (0, 6, 0), which UnitCrossProduct
    // scales to Y_AXIS.
    EXPECT_TRUE(Near(Vector3(0.0f, 0.0f, 3.0f).UnitCrossProduct(Vector3(2.0f, 0.0f, 0.0f)), Vector3::Y_AXIS));
}

// A positive quarter turn takes Z to X and X to −Z. A vector along the axis is unchanged by any
// angle, and π flips Z. Every case also goes through RotateAbout with an axis of length 3, which
// must give the same result, so the length of the axis does not change the turn.
TEST(Vector3Test, PositiveTurnAboutYCarriesZTowardX) {
    const float quarter = Math::HALF_PI;
    struct Case {
        Vector3 input;
        float angle;
        Vector3 expected;
    };
    const Case cases[] = {
        {Vector3::Z_AXIS, quarter, Vector3::X_AXIS},
        {Vector3::X_AXIS, quarter, Vector3(0.0f, 0.0f, -1.0f)},
        {Vector3(0.0f, 7.0f, 0.0f), 1.0f, Vector3(0.0f, 7.0f, 0.0f)},
        {Vector3::Z_AXIS, -quarter, Vector3(-1.0f, 0.0f, 0.0f)},
        {Vector3::Z_AXIS, Math::PI, Vector3(0.0f, 0.0f, -1.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.input << " by " << c.angle);
        Vector3 turned = c.input;
        // Each call gets its own copy, because both RotateY and RotateAbout change the vector they
        // are called on.
        EXPECT_TRUE(Near(turned.RotateY(c.angle), c.expected));
        Vector3 aboutY = c.input;
        EXPECT_TRUE(Near(aboutY.RotateAbout(Vector3(0.0f, 3.0f, 0.0f), c.angle), c.expected));
    }
}

TEST(Vector3Test, RotateAboutTurnsRightHandedAboutAnyAxis) {
    Vector3 v = Vector3::Y_AXIS;
    // A quarter turn about X takes Y to Z, and one about Z takes X to Y, which is the right-hand
    // rule.
    EXPECT_TRUE(Near(v.RotateAbout(Vector3::X_AXIS, Math::HALF_PI), Vector3::Z_AXIS));
    Vector3 w = Vector3::X_AXIS;
    EXPECT_TRUE(Near(w.RotateAbout(Vector3::Z_AXIS, Math::HALF_PI), Vector3::Y_AXIS));
    // A third of a turn about the diagonal cycles the axes.
    Vector3 x = Vector3::X_AXIS;
    EXPECT_TRUE(Near(x.RotateAbout(Vector3::ONE, 2.0f * Math::PI / 3.0f), Vector3::Y_AXIS));
}

// A zero axis is neither rejected nor treated as doing nothing. The result is pinned to v scaled
// by cos(1), about 0.5403, so (1, 2, 3) becomes about (0.540, 1.081, 1.621).
TEST(Vector3Test, RotateAboutAZeroAxisScalesByCosine) {
    Vector3 v(1.0f, 2.0f, 3.0f);
    v.RotateAbout(Vector3::ZERO, 1.0f);
    EXPECT_TRUE(Near(v, Vector3(1.0f, 2.0f, 3.0f) * std::cos(1.0f)));
}

// The call normalizes w in place, so (0,0,5) becomes exactly Z_AXIS. It then fills u and v. For Z
// it gives u = −X and v = −Y, and (−X) × (−Y) = Z, so the frame is right-handed.
TEST(Vector3Test, GenerateOrthonormalBasisCompletesARightHandedFrame) {
    Vector3 u, v;
    Vector3 w(0.0f, 0.0f, 5.0f);
    Vector3::GenerateOrthonormalBasis(u, v, w);
    EXPECT_EQ(w, Vector3::Z_AXIS);
    EXPECT_TRUE(Near(u, Vector3(-1.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(Near(v, Vector3(0.0f, -1.0f, 0.0f)));

    const Vector3 directions[] = {Vector3(0.0f, 2.0f, 0.0f), Vector3(1.0f, -2.0f, 3.0f), Vector3(-4.0f, 0.5f, 0.1f)};
    for (const Vector3& d : directions) {
        SCOPED_TRACE(testing::Message() << d);
        // Here c is normalized by the call, so the checks below compare against the unit direction
        // rather than d.
        Vector3 a, b, c = d;
        Vector3::GenerateOrthonormalBasis(a, b, c);
        EXPECT_NEAR(a.Length(), 1.0f, 1e-6f);
        EXPECT_NEAR(b.Length(), 1.0f, 1e-6f);
        EXPECT_NEAR(a.DotProduct(c), 0.0f, 1e-6f);
        EXPECT_NEAR(b.DotProduct(c), 0.0f, 1e-6f);
        // a × b must equal c, so the basis is right-handed and not merely orthonormal.
        EXPECT_TRUE(Near(a.CrossProduct(b), c));
    }
}

TEST(Vector3Test, InterpolateDoesNotClamp) {
    Vector3 v;
    // With t = 1.5 the result lies beyond the end point: 0 + 1.5 × (2, 4, −2) = (3, 6, −3).
    v.Interpolate(Vector3(0.0f, 0.0f, 0.0f), Vector3(2.0f, 4.0f, -2.0f), 1.5f);
    EXPECT_TRUE(Near(v, Vector3(3.0f, 6.0f, -3.0f)));
    Vector2 w;
    // (1,1) + 0.25 × ((3,−1) − (1,1)) = (1,1) + (0.5, −0.5) = (1.5, 0.5).
    w.Interpolate(Vector2(1.0f, 1.0f), Vector2(3.0f, -1.0f), 0.25f);
    EXPECT_FLOAT_EQ(w.x, 1.5f);
    EXPECT_FLOAT_EQ(w.y, 0.5f);
}

TEST(VectorTest, ArrayViewSharesStorageWithComponents) {
    Vector3 v(1.0f, 2.0f, 3.0f);
    // Writing through tuple must show up in the named component, so the two alias the same
    // storage.
    v.tuple[1] = 5.0f;
    EXPECT_EQ(v.y, 5.0f);
    Vector4 q(1.0f, 2.0f, 3.0f, 4.0f);
    EXPECT_EQ(q.tuple[3], 4.0f);
    IVector2 i(7, -8);
    EXPECT_EQ(i.tuple[1], -8);
    EXPECT_EQ(IVector2::Y_AXIS.y, 1);
}

// Because −0.0 == 0.0, assignment in Vector2 and Vector4 skips a component that compares equal,
// and the target keeps its negative sign bit.
TEST(VectorTest, EqualValuesAreNotWrittenByVector2AndVector4) {
    Vector2 target2(-0.0f, 1.0f);
    target2 = Vector2(0.0f, 1.0f);
    EXPECT_TRUE(std::signbit(target2.x));

    Vector4 target4(1.0f, -0.0f, 0.0f, 1.0f);
    target4 = Vector4(1.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_TRUE(std::signbit(target4.y));

    // A not-a-number never compares equal, so it is always copied.
    Vector2 nan(0.0f, 0.0f);
    nan = Vector2(std::nanf(""), 0.0f);
    EXPECT_TRUE(std::isnan(nan.x));

    // Vector3 copies unconditionally.
    Vector3 target3(-0.0f, 0.0f, 0.0f);
    target3 = Vector3(0.0f, 0.0f, 0.0f);
    EXPECT_FALSE(std::signbit(target3.x));
}

}  // namespace
