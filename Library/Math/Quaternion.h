#pragma once
#include "Library/Math/Vector3.h"

class Matrix3;

// Rotation as (x, y, z, w), w the scalar part. The rotation by +θ about a unit axis a is
// (a·sin(θ/2), cos(θ/2)); BuildMatrix gives the row-vector matrix that turns p the same way
// as Rotate(p), and a·b turns by b first, then by a.
class Quaternion {
public:
    union {
        struct {
            float x;
            float y;
            float z;
            float w;
        };
        float tuple[4];
    };

    static const Quaternion ZERO;
    static const Quaternion IDENTITY;

    constexpr Quaternion() : x(0.0f), y(0.0f), z(0.0f), w(1.0f) {}
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Quaternion(const Quaternion& other) : x(other.x), y(other.y), z(other.z), w(other.w) {}
    // Expects a rotation matrix.
    explicit Quaternion(const Matrix3& other);
    Quaternion(const Vector3& axis, float angle);

    // A source equal within FLOAT_EPSILON per component is not written.
    Quaternion& operator=(const Quaternion& other);
    // Per component within FLOAT_EPSILON.
    bool operator==(const Quaternion& other) const;

    Quaternion operator+(const Quaternion& q) const { return Quaternion(x + q.x, y + q.y, z + q.z, w + q.w); }
    Quaternion operator-(const Quaternion& q) const { return Quaternion(x - q.x, y - q.y, z - q.z, w - q.w); }
    // Hamilton product this·b.
    Quaternion operator*(const Quaternion& b) const;
    Quaternion operator*(float scalar) const { return Quaternion(x * scalar, y * scalar, z * scalar, w * scalar); }
    Vector3 operator*(const Vector3& v) const { return Rotate(v); }

    float GetSquaredLength() const { return x * x + y * y + z * z + w * w; }
    float GetLength() const;
    float DotProduct(const Quaternion& q) const { return x * q.x + y * q.y + z * q.z + w * q.w; }
    // A zero quaternion stays zero.
    void Normalize();
    // Same rotation.
    void Negate();

    // Not normalised first.
    Vector3 Rotate(const Vector3& v) const;
    Matrix3 BuildMatrix() const;
    // Normalised linear blend, no sign correction.
    Quaternion Lerp(const Quaternion& other, float factor) const;
    // Spherical blend along the shorter arc; nearly equal rotations blend linearly.
    Quaternion Slerp(const Quaternion& other, float factor) const;
    // The conjugate: the inverse of unit quaternions only.
    Quaternion Inverse() const { return Quaternion(-x, -y, -z, w); }
    // The axis is taken as given (callers pass unit axes).
    void FromAxisAngle(const Vector3& axis, const float& angle);

private:
    void Assign(float x_, float y_, float z_, float w_) {
        x = x_;
        y = y_;
        z = z_;
        w = w_;
    }
};

inline constexpr Quaternion Quaternion::ZERO{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Quaternion Quaternion::IDENTITY{0.0f, 0.0f, 0.0f, 1.0f};
