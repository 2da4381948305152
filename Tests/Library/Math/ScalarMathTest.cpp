/*
 * Pins the Math helpers: the constants as stored floats, the power-of-two and rounding helpers,
 * clamping and interpolation, the Y-axis angle conventions and their wrapping, the forward-vector
 * matrix and the fast approximations. The expected values record each helper's edge cases, such as
 * which way halves round and what NaN, zero or opposite vectors give.
 */
#include "Library/Math/Math.h"
#include "Library/Math/Matrix3.h"
#include "Library/Math/Vector3.h"
#include "Library/Util/Color.h"
#include "Tests/Library/Math/MathTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(MathTest, ConstantsHaveTheirSinglePrecisionValues) {
    // One named constant and the float it must equal exactly.
    struct Case {
        const char* name;
        float value;
        float expected;
    };
    const Case cases[] = {
        {"PI", Math::PI, 3.14159274f},
        {"HALF_PI", Math::HALF_PI, 1.57079637f},
        {"DOUBLE_PI", Math::DOUBLE_PI, 6.28318548f},
        {"DEG_TO_RAD", Math::DEG_TO_RAD, 0.0174532924f},
        {"RAD_TO_DEG", Math::RAD_TO_DEG, 57.2957764f},
        {"FASTSIN_B", Math::FASTSIN_B, 1.27323949f},
        {"FASTSIN_C", Math::FASTSIN_C, -0.405284703f},
        {"FASTSIN_P", Math::FASTSIN_P, 0.224008173f},
        {"FLOAT_MAX", Math::FLOAT_MAX, std::numeric_limits<float>::max()},
        {"FLOAT_EPSILON", Math::FLOAT_EPSILON, std::numeric_limits<float>::epsilon()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value, c.expected);
    }
    // PI must equal π computed in double and rounded to float.
    EXPECT_EQ(Math::PI, static_cast<float>(4.0 * std::atan(1.0)));
}

TEST(MathTest, PowersOfTwo) {
    const int inputs[] = {-3, 0, 1, 2, 5, 8, 1025, 1 << 30};
    // Inputs of 1 or less give 1, powers of two map to themselves, and other values go up: 5 to 8,
    // 1025 to 2048.
    const int expected[] = {1, 1, 1, 2, 8, 8, 2048, 1 << 30};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(inputs[i]);
        EXPECT_EQ(Math::NextPowerOf2Value(inputs[i]), expected[i]);
    }
    // Zero counts as a power of two here.
    EXPECT_TRUE(Math::IsPowerOf2(0));
    EXPECT_TRUE(Math::IsPowerOf2(64));
    EXPECT_FALSE(Math::IsPowerOf2(6));
}

TEST(MathTest, RoundingAndFractions) {
    EXPECT_NEAR(Math::Round(2.345f, 2), 2.35f, 1e-6f);
    // Halves round up, not away from zero: −2.5 gives −2 and 2.5 gives 3. 0.49999997, the float
    // just below one half, still gives 0.
    EXPECT_EQ(Math::Round(-2.5f, 0), -2.0f);
    EXPECT_EQ(Math::Round(2.5f, 0), 3.0f);
    EXPECT_EQ(Math::Round(0.49999997f, 0), 0.0f);
    EXPECT_NEAR(Math::Round(-1.23456f, 3), -1.235f, 1e-6f);

    // The fraction keeps the sign of its input.
    EXPECT_EQ(Math::Frac(-1.25f), -0.25f);
    EXPECT_EQ(Math::Frac(3.75f), 0.75f);
    // A float as large as 1e10 has no fractional bits. NaN and the infinities give 0 rather than
    // NaN.
    EXPECT_EQ(Math::Frac(1e10f), 0.0f);
    for (const float noFraction : {std::numeric_limits<float>::quiet_NaN(),
                                   std::numeric_limits<float>::infinity(),
                                   -std::numeric_limits<float>::infinity()}) {
        EXPECT_EQ(Math::Frac(noFraction), 0.0f) << noFraction;
    }
}

TEST(MathTest, ClampAndInterpolation) {
    EXPECT_EQ(Math::Clamp(5.0f, 0.0f, 1.0f), 1.0f);
    EXPECT_EQ(Math::Clamp(-5, 0, 10), 0);
    // min is applied first, so max wins when the two cross.
    EXPECT_EQ(Math::Clamp(5.0f, 10.0f, 0.0f), 0.0f);
    EXPECT_EQ(Math::Clamp(5, 10, 0), 0);

    // The factor is not clamped: a + (b − a)·t gives 10 at t = 2 and −10 at t = −1.
    EXPECT_EQ(Math::InterpolateCoord(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_EQ(Math::InterpolateCoord(0.0f, 10.0f, -1.0f), -10.0f);

    const Color a(1.0f, 0.0f, 0.5f, 1.0f);
    const Color b(0.0f, 1.0f, 0.5f, 0.0f);
    // The factor weights the first colour: red 1·0.25 + 0·0.75 = 0.25, green 0·0.25 + 1·0.75 =
    // 0.75, and a factor of 1 returns a.
    const Color mixed = Math::InterpolateColors(a, b, 0.25f);
    EXPECT_FLOAT_EQ(mixed.red, 0.25f);
    EXPECT_FLOAT_EQ(mixed.green, 0.75f);
    EXPECT_FLOAT_EQ(mixed.blue, 0.5f);
    EXPECT_FLOAT_EQ(mixed.alpha, 0.25f);
    EXPECT_EQ(Math::InterpolateColors(a, b, 1.0f).green, 0.0f);
}

TEST(MathTest, AngleY) {
    struct Case {
        Vector3 direction;
        float expected;
    };
    // The heading about Y: +X is π/2, −Z is π, −X is 3π/2, and +Z is 2π rather than 0. The y
    // component is ignored.
    const Case cases[] = {
        {Vector3(1.0f, 0.0f, 0.0f), Math::HALF_PI},
        {Vector3(0.0f, 0.0f, -1.0f), Math::PI},
        {Vector3(-1.0f, 0.0f, 0.0f), 3.0f * Math::HALF_PI},
        {Vector3(0.0f, 5.0f, 2.0f), 2.0f * Math::PI},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.direction);
        EXPECT_NEAR(Math::GetAngleY(c.direction), c.expected, 1e-6f);
    }
    EXPECT_EQ(Math::GetAngleY(Vector3::Z_AXIS), 2.0f * Math::PI);

    // The angle turns +Z onto the direction's heading.
    Vector3 heading(1.0f, 0.0f, -2.0f);
    heading.Normalize();
    EXPECT_TRUE(Near(Matrix3::CreateRotationY(Math::GetAngleY(heading)) * Vector3::Z_AXIS, heading));
}

TEST(MathTest, AngleDifferenceAndShift) {
    // The difference wraps the short way round: from 0.1 to 2π − 0.1 is −0.2, and 7 against −0.5
    // reduces to 7 − 2π + 0.5.
    EXPECT_NEAR(Math::GetAngleDifference(0.1f, 2.0f * Math::PI - 0.1f), -0.2f, 1e-6f);
    EXPECT_EQ(Math::GetAngleDifference(0.0f, Math::PI), Math::PI);
    EXPECT_NEAR(Math::GetAngleDifference(-0.5f, 7.0f), 7.0f - 2.0f * Math::PI + 0.5f, 1e-5f);
    // ShiftAngle moves angles by whole turns: 4π becomes 2π and −1.5π becomes 0.5π.
    EXPECT_NEAR(Math::ShiftAngle(4.0f * Math::PI), 2.0f * Math::PI, 1e-6f);
    EXPECT_NEAR(Math::ShiftAngle(-1.5f * Math::PI), 0.5f * Math::PI, 1e-6f);
    EXPECT_EQ(Math::ShiftAngle(1.0f), 1.0f);
}

TEST(MathTest, YAngleBetweenDirections) {
    // Equal directions give π and X to Z gives −π/2; swapping the arguments flips the sign.
    EXPECT_NEAR(Math::GetYAngleBetweenDirections(Vector3::X_AXIS, Vector3::X_AXIS), Math::PI, 1e-6f);
    EXPECT_NEAR(Math::GetYAngleBetweenDirections(Vector3::X_AXIS, Vector3::Z_AXIS), -Math::HALF_PI, 1e-6f);
    EXPECT_NEAR(Math::GetYAngleBetweenDirections(Vector3::Z_AXIS, Vector3::X_AXIS), Math::HALF_PI, 1e-6f);
    // Opposite unit vectors whose dot product rounds below -1 still give 0, not a NaN.
    for (const Vector3& raw : {Vector3(1.0f, 2.0f, 3.0f), Vector3(0.3f, -0.7f, 0.1f), Vector3(5.0f, 1.0f, -1.0f)}) {
        Vector3 a = raw;
        a.Normalize();
        EXPECT_NEAR(Math::GetYAngleBetweenDirections(a, -a), 0.0f, 1e-3f) << raw;
    }
}

TEST(MathTest, MatrixFromForwardVector) {
    // +Z gives the identity exactly, and +X gives the quarter turn about Y.
    EXPECT_TRUE(Near(Math::MatrixFromForwardVector(Vector3::Z_AXIS), Matrix3::IDENTITY, 0.0f));
    EXPECT_TRUE(Near(Math::MatrixFromForwardVector(Vector3::X_AXIS), Matrix3::CreateRotationY(Math::HALF_PI), 1e-6f));
    // The look row is taken as given, not normalised.
    EXPECT_EQ(Math::MatrixFromForwardVector(Vector3(0.0f, 0.0f, 3.0f)).GetLookVector(), Vector3(0.0f, 0.0f, 3.0f));
}

TEST(MathTest, InvSqrtAndLog) {
    // Zero yields FLOAT_MAX instead of an infinity.
    EXPECT_EQ(Math::InvSqrt(0.0f), Math::FLOAT_MAX);
    EXPECT_NEAR(Math::InvSqrt(4.0f), 0.5f, 1e-6f);
    EXPECT_NEAR(Math::Log(std::exp(2.0f)), 2.0f, 1e-6f);
}

TEST(MathTest, FastSineFollowsTheLibrarySine) {
    for (float x = -Math::PI; x <= Math::PI; x += 0.05f) {
        // Over [−π, π], both approximations stay within 1.2e-3 of the library functions.
        EXPECT_NEAR(Math::FastSin(x), std::sin(x), 1.2e-3f) << x;
        EXPECT_NEAR(Math::FastCos(x), std::cos(x), 1.2e-3f) << x;
    }
    EXPECT_EQ(Math::FastSin(0.0f), 0.0f);
}

}  // namespace
