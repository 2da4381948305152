#pragma once
#include "Library/Math/Vector3.h"

// 3×3 rotation and orientation, stored row by row. Vectors are rows multiplied from the
// left (v·M), so A·B turns by A first; rows 0, 1, 2 are the right, up and look axes.
class Matrix3 {
public:
    float entry[9];

    static const Matrix3 ZERO;
    static const Matrix3 IDENTITY;

    constexpr Matrix3() : entry{1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f} {}
    constexpr Matrix3(float e0, float e1, float e2, float e3, float e4, float e5, float e6, float e7,
                      float e8)
        : entry{e0, e1, e2, e3, e4, e5, e6, e7, e8} {}
    constexpr Matrix3(const Matrix3& other)
        : entry{other.entry[0], other.entry[1], other.entry[2], other.entry[3], other.entry[4],
                other.entry[5], other.entry[6], other.entry[7], other.entry[8]} {}

    // A source equal within FLOAT_EPSILON per entry is not written, so such differences
    // survive an assignment.
    Matrix3& operator=(const Matrix3& other);
    // Per entry within FLOAT_EPSILON.
    bool operator==(const Matrix3& other) const;

    float* operator[](int row) { return entry + row * 3; }
    const float* operator[](int row) const { return entry + row * 3; }
    float& operator()(int row, int col) { return entry[row * 3 + col]; }
    float operator()(int row, int col) const { return entry[row * 3 + col]; }

    // this·b
    Matrix3 operator*(const Matrix3& b) const;
    // The row vector v·this.
    Vector3 operator*(const Vector3& v) const {
        return Vector3(v.x * entry[0] + v.y * entry[3] + v.z * entry[6],
                       v.x * entry[1] + v.y * entry[4] + v.z * entry[7],
                       v.x * entry[2] + v.y * entry[5] + v.z * entry[8]);
    }
    Matrix3& operator/=(float s);

    // Matrix3::ZERO when the determinant is within FLOAT_EPSILON of 0.
    Matrix3 Inverse() const;

    // Right-handed turns by +angle for row vectors.
    void BuildRotationX(float angle);
    void BuildRotationY(float angle);
    void BuildRotationZ(float angle);
    // These two fill the column-vector form: used as v·M they turn by -angle. The axis is
    // taken as given (callers pass unit axes).
    void BuildRotation(const Vector3& vec, float angle);
    void BuildRotation(float yaw, float pitch, float roll);

    Vector3 GetRightVector() const { return Vector3(entry[0], entry[1], entry[2]); }
    Vector3 GetUpVector() const { return Vector3(entry[3], entry[4], entry[5]); }
    Vector3 GetLookVector() const { return Vector3(entry[6], entry[7], entry[8]); }
    void SetRightVector(const Vector3& v) { SetRow(0, v); }
    void SetUpVector(const Vector3& v) { SetRow(1, v); }
    void SetLookVector(const Vector3& v) { SetRow(2, v); }
    // Columns: the rows of the transpose, which inverts a pure rotation.
    Vector3 GetRightVectorInverse() const { return Vector3(entry[0], entry[3], entry[6]); }
    Vector3 GetUpVectorInverse() const { return Vector3(entry[1], entry[4], entry[7]); }
    Vector3 GetLookVectorInverse() const { return Vector3(entry[2], entry[5], entry[8]); }

    static Matrix3 CreateRotation(const Vector3& axis, float angle);
    static Matrix3 CreateRotation(float yaw, float pitch, float roll);
    static Matrix3 CreateRotationX(float angle);
    static Matrix3 CreateRotationY(float angle);
    static Matrix3 CreateRotationZ(float angle);

private:
    // Writes every entry, unlike operator=.
    void Assign(const Matrix3& other);
    void SetRow(int row, const Vector3& v) {
        entry[row * 3] = v.x;
        entry[row * 3 + 1] = v.y;
        entry[row * 3 + 2] = v.z;
    }
};

inline constexpr Matrix3 Matrix3::ZERO{0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Matrix3 Matrix3::IDENTITY{1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f};
