/*
 * Checks Quaternion with components x, y, z and w, where the identity is (0, 0, 0, 1). It covers
 * conversion from and to Matrix3, rotating vectors, products, inverses, Normalize, Lerp and Slerp.
 * SameRotation accepts either sign, since q and -q describe the same rotation. AxisAngle builds a
 * quaternion from an axis and an angle.
 */
#include "Library/Math/Math.h"
#include "Library/Math/Matrix3.h"
#include "Library/Math/Quaternion.h"
#include "Tests/Library/Math/MathTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

Quaternion AxisAngle(const Vector3& axis, float angle) { return Quaternion(axis, angle); }

// The same rotation up to the sign of all four components.
testing::AssertionResult SameRotation(const Quaternion& a, const Quaternion& b) {
    if (Near(a, b, 1e-5f) || Near(a, b * -1.0f, 1e-5f)) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << a << " and " << b << " differ";
}

TEST(QuaternionTest, FromRotationMatrixCoversEveryBranch) {
    const float s = std::sin(0.35f), c = std::cos(0.35f);
    struct Case {
        const char* name;
        Matrix3 matrix;
        Quaternion expected;
    };
    // The Z turn of 0.7 uses its half angle 0.35, which gives (0, 0, sin 0.35, cos 0.35). The half
    // turns have trace -1 with a different largest diagonal entry each time (X, Y and Z), and the
    // large turns are not exact half turns.
    const Case cases[] = {
        {"identity", Matrix3::IDENTITY, Quaternion(0.0f, 0.0f, 0.0f, 1.0f)},
        {"positive trace", Matrix3::CreateRotationZ(0.7f), Quaternion(0.0f, 0.0f, s, c)},
        {"half turn about X", Matrix3::CreateRotationX(Math::PI), Quaternion(1.0f, 0.0f, 0.0f, 0.0f)},
        {"half turn about Y", Matrix3::CreateRotationY(Math::PI), Quaternion(0.0f, 1.0f, 0.0f, 0.0f)},
        {"half turn about Z", Matrix3::CreateRotationZ(Math::PI), Quaternion(0.0f, 0.0f, 1.0f, 0.0f)},
        {"large turn about X", Matrix3::CreateRotationX(3.0f), AxisAngle(Vector3::X_AXIS, 3.0f)},
        {"large turn about Y", Matrix3::CreateRotationY(-2.5f), AxisAngle(Vector3::Y_AXIS, -2.5f)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_TRUE(SameRotation(Quaternion(k.matrix), k.expected));
        // Converting back to a matrix must give the source matrix, which checks each path in both
        // directions.
        EXPECT_TRUE(Near(Quaternion(k.matrix).BuildMatrix(), k.matrix, 1e-5f));
    }
}

TEST(QuaternionTest, BuildMatrixRotatesLikeRotate) {
    // The components are not unit length, so Normalize comes first.
    Quaternion q(0.3f, -0.5f, 0.7f, 0.4f);
    q.Normalize();
    const Vector3 v(1.0f, -2.0f, 0.5f);
    EXPECT_TRUE(Near(q.BuildMatrix() * v, q.Rotate(v)));
    EXPECT_TRUE(Near(q * v, q.Rotate(v)));
    // The same turn as the elementary builders and Vector3::RotateAbout.
    Vector3 turned = v;
    EXPECT_TRUE(Near(AxisAngle(Vector3::Y_AXIS, 0.9f).Rotate(v), turned.RotateY(0.9f)));
    // A Y turn of half pi takes Z to X, the same direction as Matrix3::CreateRotationY.
    EXPECT_TRUE(Near(AxisAngle(Vector3::Y_AXIS, Math::HALF_PI).Rotate(Vector3::Z_AXIS), Vector3::X_AXIS));
}

TEST(QuaternionTest, ProductTurnsByTheRightFactorFirst) {
    const Quaternion a = AxisAngle(Vector3::X_AXIS, 0.6f);
    const Quaternion b = AxisAngle(Vector3::Z_AXIS, -1.3f);
    // The quaternion product a * b matches the matrix product b · a, which with left-first
    // matrices means b turns first.
    EXPECT_TRUE(Near((a * b).BuildMatrix(), b.BuildMatrix() * a.BuildMatrix(), 1e-5f));
}

TEST(QuaternionTest, BuildMatrixOfNearIdentityIsExactlyIdentity) {
    const Quaternion q(Math::FLOAT_EPSILON, 0.0f, -Math::FLOAT_EPSILON, 1.0f);
    // An off-diagonal term such as 2xw would be 2·FLOAT_EPSILON, yet a tolerance of 0 demands the
    // exact identity.
    EXPECT_TRUE(Near(q.BuildMatrix(), Matrix3::IDENTITY, 0.0f));
}

TEST(QuaternionTest, EqualityToleranceAndAssignment) {
    const Quaternion base(0.5f, 0.0f, 0.0f, 0.5f);
    Quaternion target = base;
    target = Quaternion(0.5f + Math::FLOAT_EPSILON, 0.0f, 0.0f, 0.5f);
    // As with Matrix3, assigning a value within FLOAT_EPSILON leaves the target unchanged.
    EXPECT_EQ(target.x, 0.5f);
    target = Quaternion(0.75f, 0.0f, 0.0f, 0.5f);
    EXPECT_EQ(target.x, 0.75f);
}

TEST(QuaternionTest, InverseIsTheConjugate) {
    const Quaternion q(0.0f, 0.0f, 0.0f, 2.0f);
    // The conjugate only flips x, y and z, so (0, 0, 0, 2) comes back unchanged rather than with w
    // = 0.5.
    EXPECT_TRUE(Near(q.Inverse(), Quaternion(0.0f, 0.0f, 0.0f, 2.0f), 0.0f));
    const Quaternion r = AxisAngle(Vector3::Y_AXIS, 1.0f);
    EXPECT_TRUE(Near(r * r.Inverse(), Quaternion::IDENTITY, 1e-6f));
}

TEST(QuaternionTest, NormalizeLeavesZeroAlone) {
    Quaternion zero = Quaternion::ZERO;
    zero.Normalize();
    // A zero quaternion must stay zero rather than turn into NaN from dividing by its length.
    EXPECT_TRUE(Near(zero, Quaternion::ZERO, 0.0f));
    Quaternion q(0.0f, 3.0f, 0.0f, 4.0f);
    q.Normalize();
    // The length is 5, so (0, 3, 0, 4) becomes (0, 0.6, 0, 0.8).
    EXPECT_TRUE(Near(q, Quaternion(0.0f, 0.6f, 0.0f, 0.8f), 1e-6f));
}

TEST(QuaternionTest, LerpOfOppositeSignsStaysZero) {
    const Quaternion q = AxisAngle(Vector3::X_AXIS, 1.0f);
    Quaternion minus = q;
    minus.Negate();
    // Lerp at 0.5 averages q and -q to exactly zero, with no sign flip and no normalising.
    EXPECT_TRUE(Near(q.Lerp(minus, 0.5f), Quaternion::ZERO, 0.0f));
}

TEST(QuaternionTest, SlerpFollowsTheShorterArc) {
    const Quaternion start = Quaternion::IDENTITY;
    const Quaternion end = AxisAngle(Vector3::Y_AXIS, 1.6f);
    Quaternion endOtherSign = end;
    endOtherSign.Negate();
    struct Case {
        const char* name;
        Quaternion other;
        float factor;
        Quaternion expected;
    };
    const Case cases[] = {
        {"factor 0", end, 0.0f, start},
        {"factor 1", end, 1.0f, end},
        {"a quarter", end, 0.25f, AxisAngle(Vector3::Y_AXIS, 0.4f)},
        {"negated end, shorter arc", endOtherSign, 0.25f, AxisAngle(Vector3::Y_AXIS, 0.4f)},
        {"equal rotations", start, 0.5f, start},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Near(start.Slerp(c.other, c.factor), c.expected, 1e-5f));
    }

    // The opposite sign of the same rotation: the dot product -1 becomes 1 after negation.
    // The recomputed product lands a rounding step away from 1 and the arc through that
    // tiny angle follows a direction made of rounding noise, so the result is close to q
    // but not within float rounding of it.
    const Quaternion q = AxisAngle(Vector3(0.6f, 0.0f, 0.8f), 2.0f);
    Quaternion minusQ = q;
    minusQ.Negate();
    const Quaternion result = q.Slerp(minusQ, 0.5f);
    // The nearly zero angle must not produce NaN through a division by its sine.
    EXPECT_FALSE(std::isnan(result.w));
    EXPECT_TRUE(Near(result, q, 1e-3f));
}

TEST(QuaternionTest, SlerpBlendsLinearlyAboveTheThreshold) {
    // With other = (0, 0, 0, d) the dot product is exactly d. The linear path normalises
    // the blend to the identity; the arc path at factor 1 ends on other itself.
    const float atThreshold = 0.99900001f;  // nearest float to 0.999, above it in double
    const float belowThreshold = 0.99899995f;
    const Quaternion linear = Quaternion::IDENTITY.Slerp(Quaternion(0.0f, 0.0f, 0.0f, atThreshold), 1.0f);
    // At the threshold, the normalised blend ends on exactly w = 1 instead of on the other
    // quaternion.
    EXPECT_EQ(linear.w, 1.0f);
    const Quaternion arc = Quaternion::IDENTITY.Slerp(Quaternion(0.0f, 0.0f, 0.0f, belowThreshold), 1.0f);
    // Just below the threshold, the arc path at factor 1 returns the other quaternion, whose w is
    // belowThreshold.
    EXPECT_NEAR(arc.w, belowThreshold, 1e-6f);
}

}  // namespace
