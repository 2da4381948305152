#pragma once
#include "Library/Math/Matrix3.h"
#include "Library/Math/Vector3.h"
#include "Library/Math/Vector4.h"

class Quaternion;

// 4×4 affine world, view and projection transform, stored row by row. Points are rows
// (x, y, z, 1) multiplied from the left, so row 3 is the translation and A·B applies A
// first; rows 0, 1, 2 are the right, up and direction axes.
class Matrix4 {
public:
    struct ColumnMajorView {
        float e11, e12, e13, e14, e21, e22, e23, e24, e31, e32, e33, e34, e41, e42, e43, e44;
    };
    struct RowMajorView {
        float e11, e21, e31, e41, e12, e22, e32, e42, e13, e23, e33, e43, e14, e24, e34, e44;
    };
    union {
        float entry[16];
        ColumnMajorView columnMajor;
        RowMajorView rowMajor;
    };

    static const Matrix4 ZERO;
    static const Matrix4 IDENTITY;

    constexpr Matrix4()
        : entry{1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f} {}
    constexpr Matrix4(float e11, float e12, float e13, float e14, float e21, float e22, float e23,
                      float e24, float e31, float e32, float e33, float e34, float e41, float e42,
                      float e43, float e44)
        : entry{e11, e12, e13, e14, e21, e22, e23, e24, e31, e32, e33, e34, e41, e42, e43, e44} {}
    constexpr Matrix4(const Matrix4& other)
        : entry{other.entry[0],  other.entry[1],  other.entry[2],  other.entry[3],
                other.entry[4],  other.entry[5],  other.entry[6],  other.entry[7],
                other.entry[8],  other.entry[9],  other.entry[10], other.entry[11],
                other.entry[12], other.entry[13], other.entry[14], other.entry[15]} {}
    Matrix4& operator=(const Matrix4& other) {
        for (int i = 0; i < 16; ++i) {
            entry[i] = other.entry[i];
        }
        return *this;
    }

    float* operator[](int row) { return entry + row * 4; }
    const float* operator[](int row) const { return entry + row * 4; }

    // this·b. Each result row is b's rows scaled by one row of this and summed, written so
    // that the compiler turns it into four-wide vector arithmetic.
    Matrix4 operator*(const Matrix4& b) const {
        Matrix4 r(ZERO);
        for (int row = 0; row < 4; ++row) {
            const float* a = entry + row * 4;
            float* out = r.entry + row * 4;
            for (int col = 0; col < 4; ++col) {
                out[col] = a[0] * b.entry[col];
            }
            for (int k = 1; k < 4; ++k) {
                for (int col = 0; col < 4; ++col) {
                    out[col] += a[k] * b.entry[k * 4 + col];
                }
            }
        }
        return r;
    }
    Matrix4& operator*=(const Matrix4& b) { return *this = *this * b; }
    // The point (p, 1)·this; no division by w.
    Vector3 operator*(const Vector3& p) const {
        return Vector3(p.x * entry[0] + p.y * entry[4] + p.z * entry[8] + entry[12],
                       p.x * entry[1] + p.y * entry[5] + p.z * entry[9] + entry[13],
                       p.x * entry[2] + p.y * entry[6] + p.z * entry[10] + entry[14]);
    }
    // The row vector v·this.
    Vector4 operator*(const Vector4& v) const {
        return Vector4(v.x * entry[0] + v.y * entry[4] + v.z * entry[8] + v.w * entry[12],
                       v.x * entry[1] + v.y * entry[5] + v.z * entry[9] + v.w * entry[13],
                       v.x * entry[2] + v.y * entry[6] + v.z * entry[10] + v.w * entry[14],
                       v.x * entry[3] + v.y * entry[7] + v.z * entry[11] + v.w * entry[15]);
    }

    Matrix4 Transposed() const;
    // Matrix4::ZERO for a matrix whose determinant is exactly 0.
    Matrix4 Inverse() const;
    void Invert() { *this = Inverse(); }

    void BuildTranslation(const Vector3& t) { BuildTranslation(t.x, t.y, t.z); }
    void BuildTranslation(float x, float y, float z);
    void SetTranslation(float x, float y, float z) {
        entry[12] = x;
        entry[13] = y;
        entry[14] = z;
    }
    void Translate(const Vector3& t) {
        entry[12] += t.x;
        entry[13] += t.y;
        entry[14] += t.z;
    }
    Vector3 GetTranslation() const { return Vector3(entry[12], entry[13], entry[14]); }

    void BuildScale(float x, float y, float z);
    // Upper 3×3 times diag(x, y, z) from the right: scales columns.
    void Scale(float x, float y, float z);
    // Lengths of rows 0, 1, 2.
    Vector3 GetScale() const;
    void SetScale(float x, float y, float z);

    Vector3 GetRight() const { return Vector3(entry[0], entry[1], entry[2]); }
    Vector3 GetUp() const { return Vector3(entry[4], entry[5], entry[6]); }
    Vector3 GetDir() const { return Vector3(entry[8], entry[9], entry[10]); }
    void SetRight(const Vector3& v) { SetRow(0, v); }
    void SetUp(const Vector3& v) { SetRow(1, v); }
    void SetDir(const Vector3& v) { SetRow(2, v); }

    void BuildRotationY(float angle);
    void BuildRotationZ(float angle);
    Matrix3 GetRotation() const;
    void SetRotation(const Matrix3& rotation);
    void SetRotation(const Quaternion& rotation);

    // fov is the full vertical field of view. Maps the near plane to depth 0 and the far
    // plane to depth 1 after the division by w; right-handed cameras look down -z.
    void BuildPerspective(float fov, float aspectRatio, float nearPlaneZ, float farPlaneZ, bool leftHanded);
    // The inverse of a camera whose rows are right, up, (target - position), position.
    void BuildLookAt(const Vector3& position, const Vector3& target, const Vector3& up);
    void BuildLookDir(const Vector3& position, const Vector3& direction, const Vector3& up);
    void BuildOrthogonal(float width, float height, float nearPlaneZ, float farPlaneZ);

    static Matrix4 CreateTranslation(const Vector3& t);
    static Matrix4 CreateTranslation(float x, float y, float z);
    static Matrix4 CreateScale(float x, float y, float z);
    static Matrix4 CreateScale(const Vector3& s);
    static Matrix4 CreateRotationY(float angle);

private:
    void SetRow(int row, const Vector3& v) {
        entry[row * 4] = v.x;
        entry[row * 4 + 1] = v.y;
        entry[row * 4 + 2] = v.z;
    }
    void SetUpper3x3Columns(const Vector3& c0, const Vector3& c1, const Vector3& c2);
};

inline constexpr Matrix4 Matrix4::ZERO{0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                       0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Matrix4 Matrix4::IDENTITY{1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
                                           0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
