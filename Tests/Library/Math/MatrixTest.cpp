/*
 * Pins down the conventions of Matrix3 and Matrix4. Elementary rotations are right-handed,
 * products apply the left factor first, and translation sits in row 3. Singular inverses yield the
 * zero matrix, and equality and assignment tolerate a difference of FLOAT_EPSILON. The perspective
 * and orthogonal projections map depth to fixed ranges, and BuildLookAt produces a view whose
 * camera looks down +Z. RigidTransform supplies a rotated and translated matrix for the inverse,
 * transpose and scale tests.
 */
#include "Library/Math/Math.h"
#include "Library/Math/Matrix3.h"
#include "Library/Math/Matrix4.h"
#include "Library/Math/Vector4.h"
#include "Tests/Library/Math/MathTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float EPS = Math::FLOAT_EPSILON;

Matrix4 RigidTransform() {
    Matrix4 m;
    // The translation (4, -2, 7.5) is read back at 525 and appears in column 3 after the transpose
    // at 509.
    m.SetRotation(Matrix3::CreateRotationX(0.3f) * Matrix3::CreateRotationY(-1.1f) * Matrix3::CreateRotationZ(2.0f));
    m.SetTranslation(4.0f, -2.0f, 7.5f);
    return m;
}

TEST(Matrix3Test, ElementaryRotationsAreRightHandedForRowVectors) {
    struct Case {
        const char* name;
        Matrix3 rotation;
        Vector3 input;
        Vector3 expected;
    };
    const Case cases[] = {
        {"X turns Y to Z", Matrix3::CreateRotationX(Math::HALF_PI), Vector3::Y_AXIS, Vector3::Z_AXIS},
        {"Y turns Z to X", Matrix3::CreateRotationY(Math::HALF_PI), Vector3::Z_AXIS, Vector3::X_AXIS},
        {"Y turns X to -Z", Matrix3::CreateRotationY(Math::HALF_PI), Vector3::X_AXIS, Vector3(0.0f, 0.0f, -1.0f)},
        {"Z turns X to Y", Matrix3::CreateRotationZ(Math::HALF_PI), Vector3::X_AXIS, Vector3::Y_AXIS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Near(c.rotation * c.input, c.expected));
    }
}

TEST(Matrix3Test, RotationYAgreesWithVectorRotateY) {
    const Vector3 v(1.0f, -2.0f, 3.0f);
    Vector3 turned = v;
    EXPECT_TRUE(Near(Matrix3::CreateRotationY(0.7f) * v, turned.RotateY(0.7f)));
}

TEST(Matrix3Test, AxisAngleAndEulerBuildersUseTheColumnForm) {
    const float a = 0.8f;
    // For an axis-angle rotation, the builder turns the opposite way to the elementary builder
    // with the same angle.
    EXPECT_TRUE(Near(Matrix3::CreateRotation(Vector3::X_AXIS, a), Matrix3::CreateRotationX(-a), 1e-6f));
    EXPECT_TRUE(Near(Matrix3::CreateRotation(Vector3::Y_AXIS, a), Matrix3::CreateRotationY(-a), 1e-6f));
    EXPECT_TRUE(Near(Matrix3::CreateRotation(Vector3::Z_AXIS, a), Matrix3::CreateRotationZ(-a), 1e-6f));

    // Turns first about X, then Y, then Z, each by minus its angle.
    const float yaw = 0.4f, pitch = -1.2f, roll = 2.1f;
    const Matrix3 expected =
        Matrix3::CreateRotationX(-yaw) * Matrix3::CreateRotationY(-pitch) * Matrix3::CreateRotationZ(-roll);
    EXPECT_TRUE(Near(Matrix3::CreateRotation(yaw, pitch, roll), expected, 1e-6f));
}

TEST(Matrix3Test, ProductAppliesTheLeftFactorFirst) {
    const Matrix3 a = Matrix3::CreateRotationX(Math::HALF_PI);  // Y -> Z
    const Matrix3 b = Matrix3::CreateRotationY(Math::HALF_PI);  // Z -> X
    // If the left factor applies first, a takes Y to Z and b then takes Z to X. With the other
    // order, b would leave Y unchanged and a would give Z.
    EXPECT_TRUE(Near((a * b) * Vector3::Y_AXIS, Vector3::X_AXIS));
}

TEST(Matrix3Test, InverseOfRegularAndSingularMatrices) {
    EXPECT_TRUE(Near(Matrix3::IDENTITY.Inverse(), Matrix3::IDENTITY, 0.0f));

    // Its determinant is 2·(3 - 2) + 1 = 3, so the matrix is well conditioned. Both product orders
    // are checked.
    const Matrix3 m(2.0f, 1.0f, 0.0f, -1.0f, 3.0f, 0.5f, 0.0f, 4.0f, 1.0f);
    EXPECT_TRUE(Near(m * m.Inverse(), Matrix3::IDENTITY, 1e-6f));
    EXPECT_TRUE(Near(m.Inverse() * m, Matrix3::IDENTITY, 1e-6f));

    const Matrix3 zeroRow(1.0f, 2.0f, 3.0f, 0.0f, 0.0f, 0.0f, 4.0f, 5.0f, 6.0f);
    // A zero row makes the determinant zero, and the expected result is the zero matrix.
    EXPECT_TRUE(Near(zeroRow.Inverse(), Matrix3::ZERO, 0.0f));
    // A determinant of 1e-7 is within FLOAT_EPSILON of zero.
    const Matrix3 tiny(1e-3f, 0.0f, 0.0f, 0.0f, 1e-3f, 0.0f, 0.0f, 0.0f, 0.1f);
    EXPECT_TRUE(Near(tiny.Inverse(), Matrix3::ZERO, 0.0f));
}

TEST(Matrix3Test, EqualityAndAssignmentTolerateFloatEpsilon) {
    const Matrix3 base(1.0f, 0.5f, 0.25f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f);
    Matrix3 close = base;
    close.entry[1] += EPS;
    // An entry that differs by exactly FLOAT_EPSILON still compares equal.
    EXPECT_TRUE(close == base);

    Matrix3 target = base;
    target = close;
    // Assigning a value that compares equal leaves the target untouched, so its entry stays 0.5
    // rather than taking the copy.
    EXPECT_EQ(target.entry[1], 0.5f);

    Matrix3 far = base;
    far.entry[1] += 4.0f * EPS;
    EXPECT_FALSE(far == base);
    target = far;
    // Once the difference is 4·EPS the values are unequal, and the assignment copies.
    EXPECT_EQ(target.entry[1], far.entry[1]);

    // The builders overwrite every entry, even over a matrix equal within the tolerance.
    Matrix3 rebuilt = Matrix3::CreateRotationZ(0.5f);
    rebuilt.entry[0] += EPS;
    rebuilt.BuildRotationZ(0.5f);
    EXPECT_EQ(rebuilt.entry[0], Matrix3::CreateRotationZ(0.5f).entry[0]);
}

TEST(Matrix3Test, RowAndColumnAccessors) {
    const Matrix3 m(1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 9.0f);
    // Entries are stored row by row, 1 to 9. GetUpVector returns row 1, GetLookVectorInverse
    // returns column 2, and both [] and () take the row first.
    EXPECT_EQ(m.GetUpVector(), Vector3(4.0f, 5.0f, 6.0f));
    EXPECT_EQ(m.GetLookVectorInverse(), Vector3(3.0f, 6.0f, 9.0f));
    EXPECT_EQ(m[2][0], 7.0f);
    EXPECT_EQ(m(1, 2), 6.0f);
}

TEST(Matrix4Test, TranslationMovesPointsButNotDirections) {
    const Matrix4 t = Matrix4::CreateTranslation(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(t * Vector3::ZERO, Vector3(1.0f, 2.0f, 3.0f));
    // A w of 0 marks a direction, which translation leaves unchanged. A w of 1 marks a point,
    // which translation moves.
    EXPECT_TRUE(t * Vector4(0.0f, 1.0f, 0.0f, 0.0f) == Vector4(0.0f, 1.0f, 0.0f, 0.0f));
    EXPECT_TRUE(t * Vector4(0.0f, 1.0f, 0.0f, 1.0f) == Vector4(1.0f, 3.0f, 3.0f, 1.0f));
    // The named views: the translation is e41.. in column-major naming, e14.. in row-major.
    EXPECT_EQ(t.columnMajor.e42, 2.0f);
    EXPECT_EQ(t.rowMajor.e34, 3.0f);
    // Row 3 holds the translation, so t[3][0] is the x offset.
    EXPECT_EQ(t[3][0], 1.0f);
}

TEST(Matrix4Test, RotationsAndProductOrder) {
    const Matrix4 r = Matrix4::CreateRotationY(Math::HALF_PI);
    EXPECT_TRUE(Near(r * Vector3::Z_AXIS, Vector3::X_AXIS));
    EXPECT_TRUE(Near(r * Vector3::X_AXIS, Vector3(0.0f, 0.0f, -1.0f)));
    Matrix4 z;
    z.BuildRotationZ(Math::HALF_PI);
    EXPECT_TRUE(Near(z * Vector3::X_AXIS, Vector3::Y_AXIS));

    // A child's world matrix is local·parent: translate first, then turn.
    const Matrix4 local = Matrix4::CreateTranslation(1.0f, 0.0f, 0.0f);
    // With local * r, the origin is moved to (1, 0, 0) and then turned about Y to (0, 0, -1). With
    // r * local it is turned first, stays at the origin, and is then moved.
    EXPECT_TRUE(Near((local * r) * Vector3::ZERO, Vector3(0.0f, 0.0f, -1.0f)));
    EXPECT_TRUE(Near((r * local) * Vector3::ZERO, Vector3(1.0f, 0.0f, 0.0f)));
    Matrix4 accumulated = local;
    accumulated *= r;
    // The in-place *= must give the same result as local * r, so the right operand is the one
    // applied last.
    EXPECT_TRUE(Near(accumulated, local * r, 0.0f));
}

TEST(Matrix4Test, InverseUndoesTheTransform) {
    const Matrix4 rigid = RigidTransform();
    EXPECT_TRUE(Near(rigid * rigid.Inverse(), Matrix4::IDENTITY, 1e-5f));

    const Matrix4 general(2.0f, 0.5f, 0.0f, 0.1f, -1.0f, 3.0f, 0.2f, 0.0f, 0.0f, 0.3f, 1.5f, 0.4f, 5.0f, -6.0f, 7.0f,
                          1.0f);
    EXPECT_TRUE(Near(general * general.Inverse(), Matrix4::IDENTITY, 1e-5f));
    Matrix4 inverted = general;
    inverted.Invert();
    EXPECT_TRUE(Near(inverted * general, Matrix4::IDENTITY, 1e-5f));

    // The determinant is exactly zero: a defined zero matrix instead of infinities.
    EXPECT_TRUE(Near(Matrix4::CreateScale(1.0f, 0.0f, 1.0f).Inverse(), Matrix4::ZERO, 0.0f));
}

TEST(Matrix4Test, TransposedSwapsRowsAndColumns) {
    const Matrix4 t = RigidTransform().Transposed();
    // Transposing moves the translation from row 3 into column 3. The former column 3 of the rigid
    // matrix is zero, so t[3][0] is 0.
    EXPECT_EQ(t[0][3], 4.0f);
    EXPECT_EQ(t[1][3], -2.0f);
    EXPECT_EQ(t[3][0], 0.0f);
    // Two transposes must give back the exact original.
    EXPECT_TRUE(Near(t.Transposed(), RigidTransform(), 0.0f));
}

TEST(Matrix4Test, ScaleScalesColumnsAndGetScaleMeasuresRows) {
    Matrix4 m = Matrix4::CreateScale(2.0f, 3.0f, 4.0f);
    EXPECT_TRUE(Near(m.GetScale(), Vector3(2.0f, 3.0f, 4.0f)));
    m.SetScale(1.0f, 1.0f, 1.0f);
    EXPECT_TRUE(Near(m.GetScale(), Vector3::ONE));

    Matrix4 rotated = RigidTransform();
    rotated.SetScale(2.0f, 2.0f, 2.0f);
    // After SetScale on a rotated matrix, GetScale reports the new factors and the translation is
    // kept.
    EXPECT_TRUE(Near(rotated.GetScale(), Vector3(2.0f, 2.0f, 2.0f)));
    EXPECT_TRUE(Near(rotated.GetTranslation(), Vector3(4.0f, -2.0f, 7.5f)));
}

TEST(Matrix4Test, PerspectiveMapsNearToZeroAndFarToOne) {
    const float fov = 1.0f, aspect = 1.5f, nearZ = 0.5f, farZ = 200.0f;
    const float halfHeight = std::tan(fov * 0.5f);
    struct Case {
        bool leftHanded;
        float viewZ;  // distance along the viewing direction
        float expectedDepth;
    };
    const Case cases[] = {
        {false, nearZ, 0.0f},
        {false, farZ, 1.0f},
        {true, nearZ, 0.0f},
        {true, farZ, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "leftHanded " << c.leftHanded << ", distance " << c.viewZ);
        Matrix4 projection;
        projection.BuildPerspective(fov, aspect, nearZ, farZ, c.leftHanded);
        // A point on the upper right edge of the field of view.
        const float sign = c.leftHanded ? 1.0f : -1.0f;
        const Vector4 view(c.viewZ * halfHeight * aspect, c.viewZ * halfHeight, sign * c.viewZ, 1.0f);
        const Vector4 clip = projection * view;
        // w must equal the viewing distance, so the divide by w is a true perspective divide.
        EXPECT_NEAR(clip.w, c.viewZ, 1e-4f);
        EXPECT_NEAR(clip.x / clip.w, 1.0f, 1e-5f);
        EXPECT_NEAR(clip.y / clip.w, 1.0f, 1e-5f);
        EXPECT_NEAR(clip.z / clip.w, c.expectedDepth, 1e-5f);
    }
}

TEST(Matrix4Test, OrthogonalMapsTheBoxAroundTheViewAxis) {
    Matrix4 projection;
    // The arguments are width 640, height 480, near 1 and far 101. Here the near distance lands at
    // depth -1 and the far one at 0, unlike the 0-to-1 range of the perspective builder.
    projection.BuildOrthogonal(640.0f, 480.0f, 1.0f, 101.0f);
    const Vector4 corner = projection * Vector4(320.0f, -240.0f, -1.0f, 1.0f);
    EXPECT_FLOAT_EQ(corner.x, 1.0f);
    EXPECT_FLOAT_EQ(corner.y, -1.0f);
    EXPECT_FLOAT_EQ(corner.z, -1.0f);
    EXPECT_FLOAT_EQ(corner.w, 1.0f);
    const Vector4 far = projection * Vector4(0.0f, 0.0f, -101.0f, 1.0f);
    EXPECT_NEAR(far.z, 0.0f, 1e-6f);
}

TEST(Matrix4Test, LookAtInvertsTheCameraPlacement) {
    Matrix4 view;
    view.BuildLookAt(Vector3::ZERO, Vector3::Z_AXIS, Vector3::Y_AXIS);
    // A camera at the origin looking along +Z with Y up must give exactly the identity view.
    EXPECT_TRUE(Near(view, Matrix4::IDENTITY, 0.0f));

    const Vector3 eye(3.0f, 2.0f, -4.0f);
    const Vector3 target(-1.0f, 0.0f, 5.0f);
    view.BuildLookAt(eye, target, Vector3::Y_AXIS);
    EXPECT_TRUE(Near(view * eye, Vector3::ZERO));
    const Vector3 ahead = view * target;
    EXPECT_NEAR(ahead.x, 0.0f, 1e-5f);
    EXPECT_NEAR(ahead.y, 0.0f, 1e-5f);
    // The target must land on the +Z axis at its true distance from the eye.
    EXPECT_NEAR(ahead.z, (target - eye).Length(), 1e-5f);
    // A point above the eye is up in view space.
    EXPECT_GT((view * (eye + Vector3::Y_AXIS)).y, 0.0f);

    Matrix4 lookDir;
    lookDir.BuildLookDir(eye, target - eye, Vector3::Y_AXIS);
    // BuildLookDir with the direction target - eye must agree with BuildLookAt.
    EXPECT_TRUE(Near(lookDir, view, 1e-5f));
}

TEST(Matrix4Test, RotationAccessorsTouchOnlyTheUpper3x3) {
    Matrix4 m = Matrix4::CreateTranslation(1.0f, 2.0f, 3.0f);
    m.SetRotation(Matrix3::CreateRotationZ(0.5f));
    EXPECT_TRUE(Near(m.GetRotation(), Matrix3::CreateRotationZ(0.5f), 0.0f));
    EXPECT_EQ(m.GetTranslation(), Vector3(1.0f, 2.0f, 3.0f));
    m.SetDir(Vector3(7.0f, 8.0f, 9.0f));
    EXPECT_EQ(m.GetDir(), Vector3(7.0f, 8.0f, 9.0f));
    // SetDir writes only the upper 3×3 part of row 2, so entry [2][3] stays 0.
    EXPECT_EQ(m[2][3], 0.0f);
    m.Translate(Vector3::ONE);
    EXPECT_EQ(m.GetTranslation(), Vector3(2.0f, 3.0f, 4.0f));
}

}  // namespace
