/*
 * Implements the row-major 4×4 transform: inversion by cofactors, and Build* methods that reset
 * the matrix to IDENTITY or ZERO and then write only the entries they need for translation, scale,
 * rotation, projection or a camera view. Axis and rotation access works on rows 0–2 of the upper
 * 3×3, and translation on entries 12–14.
 */
#include "Library/Math/Matrix4.h"

#include "Library/Math/Quaternion.h"

#include <cmath>

Matrix4 Matrix4::Transposed() const {
    Matrix4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            // Entry (row, col) moves to (col, row); e.g. entry 1, at row 0 and column 1, lands at
            // entry 4.
            r.entry[col * 4 + row] = entry[row * 4 + col];
        }
    }
    return r;
}

Matrix4 Matrix4::Inverse() const {
    const float* m = entry;
    // a0…a5 are the 2×2 minors of rows 0–1 and b0…b5 those of rows 2–3; pairing them gives the
    // determinant and every cofactor with few products.
    const float a0 = m[0] * m[5] - m[1] * m[4];
    const float a1 = m[0] * m[6] - m[2] * m[4];
    const float a2 = m[0] * m[7] - m[3] * m[4];
    const float a3 = m[1] * m[6] - m[2] * m[5];
    const float a4 = m[1] * m[7] - m[3] * m[5];
    const float a5 = m[2] * m[7] - m[3] * m[6];
    const float b0 = m[8] * m[13] - m[9] * m[12];
    const float b1 = m[8] * m[14] - m[10] * m[12];
    const float b2 = m[8] * m[15] - m[11] * m[12];
    const float b3 = m[9] * m[14] - m[10] * m[13];
    const float b4 = m[9] * m[15] - m[11] * m[13];
    const float b5 = m[10] * m[15] - m[11] * m[14];
    const float det = a0 * b5 - a1 * b4 + a2 * b3 + a3 * b2 - a4 * b1 + a5 * b0;
    // A singular matrix has no inverse; zero is a defined answer instead of infinities.
    if (det == 0.0f) {
        return Matrix4::ZERO;
    }
    // The cofactors, already transposed into the adjugate; scaling it by 1/det yields the inverse.
    const Matrix4 adj(+m[5] * b5 - m[6] * b4 + m[7] * b3, -m[1] * b5 + m[2] * b4 - m[3] * b3,
                      +m[13] * a5 - m[14] * a4 + m[15] * a3, -m[9] * a5 + m[10] * a4 - m[11] * a3,
                      -m[4] * b5 + m[6] * b2 - m[7] * b1, +m[0] * b5 - m[2] * b2 + m[3] * b1,
                      -m[12] * a5 + m[14] * a2 - m[15] * a1, +m[8] * a5 - m[10] * a2 + m[11] * a1,
                      +m[4] * b4 - m[5] * b2 + m[7] * b0, -m[0] * b4 + m[1] * b2 - m[3] * b0,
                      +m[12] * a4 - m[13] * a2 + m[15] * a0, -m[8] * a4 + m[9] * a2 - m[11] * a0,
                      -m[4] * b3 + m[5] * b1 - m[6] * b0, +m[0] * b3 - m[1] * b1 + m[2] * b0,
                      -m[12] * a3 + m[13] * a1 - m[14] * a0, +m[8] * a3 - m[9] * a1 + m[10] * a0);
    const float reciprocalDeterminant = 1.0f / det;
    Matrix4 r;
    for (int i = 0; i < 16; ++i) {
        r.entry[i] = adj.entry[i] * reciprocalDeterminant;
    }
    return r;
}

void Matrix4::BuildTranslation(float x, float y, float z) {
    *this = Matrix4::IDENTITY;
    SetTranslation(x, y, z);
}

void Matrix4::BuildScale(float x, float y, float z) {
    *this = Matrix4::ZERO;
    entry[0] = x;
    entry[5] = y;
    entry[10] = z;
    entry[15] = 1.0f;
}

void Matrix4::Scale(float x, float y, float z) {
    // Only rows 0–2 are touched, so the translation survives; e.g. x = 2 doubles entries 0, 4 and
    // 8.
    for (int row = 0; row < 3; ++row) {
        entry[row * 4] *= x;
        entry[row * 4 + 1] *= y;
        entry[row * 4 + 2] *= z;
    }
}

Vector3 Matrix4::GetScale() const {
    return Vector3(GetRight().Length(), GetUp().Length(), GetDir().Length());
}

void Matrix4::SetScale(float x, float y, float z) {
    const Vector3 s = GetScale();
    Scale(x / s.x, y / s.y, z / s.z);
}

void Matrix4::BuildRotationY(float angle) {
    *this = Matrix4::IDENTITY;
    SetRotation(Matrix3::CreateRotationY(angle));
}

void Matrix4::BuildRotationZ(float angle) {
    *this = Matrix4::IDENTITY;
    SetRotation(Matrix3::CreateRotationZ(angle));
}

Matrix3 Matrix4::GetRotation() const {
    return Matrix3(entry[0], entry[1], entry[2], entry[4], entry[5], entry[6], entry[8], entry[9], entry[10]);
}

void Matrix4::SetRotation(const Matrix3& rotation) {
    // Writes only the first three entries of rows 0–2; column 3 and the translation row are kept.
    SetRow(0, rotation.GetRightVector());
    SetRow(1, rotation.GetUpVector());
    SetRow(2, rotation.GetLookVector());
}

void Matrix4::SetRotation(const Quaternion& rotation) { SetRotation(rotation.BuildMatrix()); }

void Matrix4::BuildPerspective(float fov, float aspectRatio, float nearPlaneZ, float farPlaneZ, bool leftHanded) {
    // f is the cotangent of half the field of view; e.g. fov = π/2 gives f = 1.
    const float f = 1.0f / static_cast<float>(std::tan(static_cast<double>(fov * 0.5f)));
    const float q = 1.0f / (nearPlaneZ - farPlaneZ);
    const float sign = leftHanded ? 1.0f : -1.0f;
    *this = Matrix4::ZERO;
    entry[0] = f / aspectRatio;
    entry[5] = f;
    // With near 1 and far 3, left-handed: entry 10 = 1.5, entry 14 = -1.5 and w = z, so z = 1
    // gives 0/1 and z = 3 gives 3/3. Right-handed, w = -z, and z = -1 and z = -3 give 0 and 1.
    entry[10] = sign * (-farPlaneZ * q);
    entry[11] = sign;
    entry[14] = nearPlaneZ * farPlaneZ * q;
}

void Matrix4::BuildOrthogonal(float width, float height, float nearPlaneZ, float farPlaneZ) {
    *this = Matrix4::ZERO;
    entry[0] = 2.0f / width;
    entry[5] = 2.0f / height;
    entry[10] = -1.0f / (farPlaneZ - nearPlaneZ);
    entry[14] = farPlaneZ / (nearPlaneZ - farPlaneZ);
    entry[15] = 1.0f;
}

void Matrix4::SetUpper3x3Columns(const Vector3& c0, const Vector3& c1, const Vector3& c2) {
    *this = Matrix4::IDENTITY;
    for (int row = 0; row < 3; ++row) {
        entry[row * 4] = c0.tuple[row];
        entry[row * 4 + 1] = c1.tuple[row];
        entry[row * 4 + 2] = c2.tuple[row];
    }
}

void Matrix4::BuildLookAt(const Vector3& position, const Vector3& target, const Vector3& up) {
    Vector3 d = target - position;
    d.Normalize();
    Vector3 r = up.CrossProduct(d);
    r.Normalize();
    const Vector3 u = d.CrossProduct(r);
    // The axes go in as columns, which transposes, and so inverts, the orthonormal camera
    // rotation; row 3 holds -axis·position so the position maps to the origin.
    SetUpper3x3Columns(r, u, d);
    entry[12] = -r.DotProduct(position);
    entry[13] = -u.DotProduct(position);
    entry[14] = -d.DotProduct(position);
}

void Matrix4::BuildLookDir(const Vector3& position, const Vector3& direction, const Vector3& up) {
    Vector3 d = direction;
    d.Normalize();
    Vector3 u0 = up;
    u0.Normalize();
    // Here r = d × up, the negation of BuildLookAt's axis, so column 0 is -r and +r·position keeps
    // the position mapping to 0.
    const Vector3 r = d.UnitCrossProduct(u0);
    const Vector3 u = r.UnitCrossProduct(d);
    SetUpper3x3Columns(-r, u, d);
    entry[12] = r.DotProduct(position);
    entry[13] = -u.DotProduct(position);
    entry[14] = -d.DotProduct(position);
}

// Each Create* builds a default matrix and passes it to the matching Build* method, which
// overwrites it.
Matrix4 Matrix4::CreateTranslation(const Vector3& t) {
    Matrix4 m;
    m.BuildTranslation(t);
    return m;
}

Matrix4 Matrix4::CreateTranslation(float x, float y, float z) {
    Matrix4 m;
    m.BuildTranslation(x, y, z);
    return m;
}

Matrix4 Matrix4::CreateScale(float x, float y, float z) {
    Matrix4 m;
    m.BuildScale(x, y, z);
    return m;
}

Matrix4 Matrix4::CreateScale(const Vector3& s) { return CreateScale(s.x, s.y, s.z); }

Matrix4 Matrix4::CreateRotationY(float angle) {
    Matrix4 m;
    m.BuildRotationY(angle);
    return m;
}
