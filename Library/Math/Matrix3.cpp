/*
 * Implements Matrix3 arithmetic and the rotation builders on the nine row-major entries. Each
 * Build method gets sine and cosine through SinCos, forms the finished matrix and copies it in
 * with Assign, which writes all nine entries and skips the epsilon comparison that operator=
 * applies. Each Create method starts from the identity and calls the matching Build. Inverse
 * divides the adjugate by the determinant.
 */
#include "Library/Math/Matrix3.h"

#include "Library/Math/Math.h"

#include <cmath>

namespace {

// Both values are computed in double and then narrowed to float.
void SinCos(float angle, float& s, float& c) {
    s = static_cast<float>(std::sin(static_cast<double>(angle)));
    c = static_cast<float>(std::cos(static_cast<double>(angle)));
}

}  // namespace

Matrix3& Matrix3::operator=(const Matrix3& other) {
    if (this != &other && !(*this == other)) {
        Assign(other);
    }
    return *this;
}

void Matrix3::Assign(const Matrix3& other) {
    for (int i = 0; i < 9; ++i) {
        entry[i] = other.entry[i];
    }
}

bool Matrix3::operator==(const Matrix3& other) const {
    if (this == &other) {
        return true;
    }
    for (int i = 0; i < 9; ++i) {
        const float e = entry[i];
        const float o = other.entry[i];
        // The comparisons are written as a negated pair so that a not-a-number entry on either
        // side makes the matrices unequal.
        if (!(e >= o - Math::FLOAT_EPSILON && e <= o + Math::FLOAT_EPSILON)) {
            return false;
        }
    }
    return true;
}

Matrix3 Matrix3::operator*(const Matrix3& b) const {
    Matrix3 r(Matrix3::ZERO);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Entry (row, col) is row `row` of this times column `col` of b; row r occupies
            // entries 3r to 3r+2.
            r.entry[row * 3 + col] = entry[row * 3] * b.entry[col] + entry[row * 3 + 1] * b.entry[3 + col] +
                                     entry[row * 3 + 2] * b.entry[6 + col];
        }
    }
    return r;
}

Matrix3& Matrix3::operator/=(float s) {
    const float inv = 1.0f / s;
    for (float& e : entry) {
        e *= inv;
    }
    return *this;
}

Matrix3 Matrix3::Inverse() const {
    const float* m = entry;
    // adj is the adjugate, the transposed cofactors, so its entries 0, 3 and 6 are the cofactors
    // of the first row.
    Matrix3 adj(m[4] * m[8] - m[5] * m[7], m[2] * m[7] - m[1] * m[8], m[1] * m[5] - m[2] * m[4],
                m[5] * m[6] - m[3] * m[8], m[0] * m[8] - m[2] * m[6], m[2] * m[3] - m[0] * m[5],
                m[3] * m[7] - m[4] * m[6], m[1] * m[6] - m[0] * m[7], m[0] * m[4] - m[1] * m[3]);
    // This is expansion along the first row. For diag(2, 2, 2), det is 8, adj is diag(4, 4, 4) and
    // the result is diag(0.5, 0.5, 0.5).
    const float det = m[0] * adj.entry[0] + m[1] * adj.entry[3] + m[2] * adj.entry[6];
    if (std::fabs(det) <= Math::FLOAT_EPSILON) {
        return Matrix3::ZERO;
    }
    adj /= det;
    return adj;
}

void Matrix3::BuildRotationX(float angle) {
    float s, c;
    SinCos(angle, s, c);
    Assign(Matrix3(1.0f, 0.0f, 0.0f, 0.0f, c, s, 0.0f, -s, c));
}

void Matrix3::BuildRotationY(float angle) {
    float s, c;
    SinCos(angle, s, c);
    // Row 2 is (s, 0, c), so +Z times this matrix at angle π/2 gives +X.
    Assign(Matrix3(c, 0.0f, -s, 0.0f, 1.0f, 0.0f, s, 0.0f, c));
}

void Matrix3::BuildRotationZ(float angle) {
    float s, c;
    SinCos(angle, s, c);
    Assign(Matrix3(c, s, 0.0f, -s, c, 0.0f, 0.0f, 0.0f, 1.0f));
}

void Matrix3::BuildRotation(const Vector3& vec, float angle) {
    float s, c;
    SinCos(angle, s, c);
    const float t = 1.0f - c;
    const float x = vec.x, y = vec.y, z = vec.z;
    Assign(Matrix3(t * x * x + c, t * x * y - s * z, t * x * z + s * y,
                   t * x * y + s * z, t * y * y + c, t * y * z - s * x,
                   t * x * z - s * y, t * y * z + s * x, t * z * z + c));
}

void Matrix3::BuildRotation(float yaw, float pitch, float roll) {
    float sy, cy, sp, cp, sr, cr;
    SinCos(yaw, sy, cy);
    SinCos(pitch, sp, cp);
    SinCos(roll, sr, cr);
    // yaw turns about X, pitch about Y and roll about Z; for row vectors the product applies
    // aboutX first.
    const Matrix3 aboutX(1.0f, 0.0f, 0.0f, 0.0f, cy, -sy, 0.0f, sy, cy);
    const Matrix3 aboutY(cp, 0.0f, sp, 0.0f, 1.0f, 0.0f, -sp, 0.0f, cp);
    const Matrix3 aboutZ(cr, -sr, 0.0f, sr, cr, 0.0f, 0.0f, 0.0f, 1.0f);
    Assign(aboutX * (aboutY * aboutZ));
}

Matrix3 Matrix3::CreateRotation(const Vector3& axis, float angle) {
    Matrix3 m;
    m.BuildRotation(axis, angle);
    return m;
}

Matrix3 Matrix3::CreateRotation(float yaw, float pitch, float roll) {
    Matrix3 m;
    m.BuildRotation(yaw, pitch, roll);
    return m;
}

Matrix3 Matrix3::CreateRotationX(float angle) {
    Matrix3 m;
    m.BuildRotationX(angle);
    return m;
}

Matrix3 Matrix3::CreateRotationY(float angle) {
    Matrix3 m;
    m.BuildRotationY(angle);
    return m;
}

Matrix3 Matrix3::CreateRotationZ(float angle) {
    Matrix3 m;
    m.BuildRotationZ(angle);
    return m;
}
