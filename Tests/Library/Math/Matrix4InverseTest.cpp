/*
 * Compares Matrix4::Inverse entry by entry with an independent Gauss-Jordan inverse computed in
 * double precision. The case table covers the identity, a translation, a rigid placement, a
 * non-uniform scale, a matrix with a projective column, and two matrices whose leading entry is
 * zero, which need row swaps.
 */
#include "Library/Math/Matrix4.h"
#include "Tests/Library/Math/MathTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

namespace {

// The inverse by Gauss-Jordan elimination with partial pivoting, in double precision: a
// different way to the same answer, against which the closed-form inverse is compared entry
// by entry.
Matrix4 ReferenceInverse(const Matrix4& m) {
    // This is the augmented matrix [M | I]. Its right half turns into the inverse as the left half
    // is reduced to the identity.
    double a[4][8] = {};
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            // The entries are read as entry[row * 4 + col], the same flat layout that is written
            // back at 304.
            a[row][col] = m.entry[row * 4 + col];
        }
        a[row][4 + row] = 1.0;
    }
    for (int col = 0; col < 4; ++col) {
        // The pivot is the row with the largest absolute value in the column. Without this, the
        // zero-leading-entry and permutation cases would divide by a zero at a[0][0].
        int pivot = col;
        for (int row = col + 1; row < 4; ++row) {
            if (std::fabs(a[row][col]) > std::fabs(a[pivot][col])) {
                pivot = row;
            }
        }
        std::swap(a[col], a[pivot]);
        const double scale = 1.0 / a[col][col];
        for (double& value : a[col]) {
            value *= scale;
        }
        // The column is cleared in every other row, both above and below, so no back substitution
        // is needed afterwards.
        for (int row = 0; row < 4; ++row) {
            if (row != col) {
                const double factor = a[row][col];
                for (int k = 0; k < 8; ++k) {
                    a[row][k] -= factor * a[col][k];
                }
            }
        }
    }
    Matrix4 inverse;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            inverse.entry[row * 4 + col] = static_cast<float>(a[row][4 + col]);
        }
    }
    return inverse;
}

Matrix4 BoxPlacement() {
    // A quarter turn about Y with a tilt, moved away from the origin: the kind of transform the
    // ray queries invert for every box.
    const float c = std::cos(0.3f);
    const float s = std::sin(0.3f);
    Matrix4 m;
    // The right, up and dir rows (0, 0, -1), (s, c, 0) and (c, -s, 0) are unit length and mutually
    // perpendicular, so this is a rotation.
    m.SetRight(Vector3(0.0f, 0.0f, -1.0f));
    m.SetUp(Vector3(s, c, 0.0f));
    m.SetDir(Vector3(c, -s, 0.0f));
    m.SetTranslation(10.0f, -4.0f, 2.5f);
    return m;
}

struct InverseCase {
    const char* name;
    Matrix4 matrix;
};

const InverseCase INVERSE_CASES[] = {
    {"identity", Matrix4::IDENTITY},
    {"translation", Matrix4::CreateTranslation(3.0f, -7.0f, 0.5f)},
    {"box placement", BoxPlacement()},
    {"non-uniform scale", Matrix4::CreateScale(2.0f, 0.25f, 8.0f)},
    {"general with a projective column",
     Matrix4(2.0f, 0.5f, 0.0f, 0.1f, -1.0f, 3.0f, 0.2f, 0.0f, 0.0f, 0.3f, 1.5f, 0.4f, 5.0f, -6.0f, 7.0f, 1.0f)},
    {"zero leading entry", Matrix4(0.0f, 1.0f, 2.0f, 0.0f, 1.0f, 0.0f, 3.0f, 0.0f, 4.0f, -3.0f, 8.0f, 0.0f, 1.0f,
                                   2.0f, 3.0f, 1.0f)},
    {"permutation", Matrix4(0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 1.0f,
                            0.0f, 0.0f)},
};

TEST(Matrix4InverseTest, MatchesAReferenceInverseEntryByEntry) {
    for (const InverseCase& c : INVERSE_CASES) {
        SCOPED_TRACE(c.name);
        const Matrix4 inverse = c.matrix.Inverse();
        const Matrix4 reference = ReferenceInverse(c.matrix);
        for (int i = 0; i < 16; ++i) {
            // For entries of size up to 1 the tolerance is an absolute 1e-5. Larger entries get a
            // relative one.
            const float tolerance = 1e-5f * std::fmax(1.0f, std::fabs(reference.entry[i]));
            EXPECT_NEAR(inverse.entry[i], reference.entry[i], tolerance) << "entry " << i;
        }
    }
}

}  // namespace
