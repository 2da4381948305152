#pragma once

// Three-component float vector: positions, directions, velocities. y is up; a positive turn
// about Y carries +Z toward +X.
class Vector3 {
public:
    union {
        struct {
            float x;
            float y;
            float z;
        };
        float tuple[3];
    };

    static const Vector3 ZERO;
    static const Vector3 ONE;
    static const Vector3 X_AXIS;
    static const Vector3 Y_AXIS;
    static const Vector3 Z_AXIS;

    constexpr Vector3() : x(0.0f), y(0.0f), z(0.0f) {}
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(const Vector3& other) : x(other.x), y(other.y), z(other.z) {}
    Vector3& operator=(const Vector3& other) {
        x = other.x;
        y = other.y;
        z = other.z;
        return *this;
    }

    // Exact, no tolerance.
    bool operator==(const Vector3& v) const { return x == v.x && y == v.y && z == v.z; }

    Vector3 operator+(const Vector3& v) const { return Vector3(x + v.x, y + v.y, z + v.z); }
    Vector3 operator-(const Vector3& v) const { return Vector3(x - v.x, y - v.y, z - v.z); }
    Vector3 operator-() const { return Vector3(-x, -y, -z); }
    Vector3 operator*(float s) const { return Vector3(x * s, y * s, z * s); }
    // Times the reciprocal, computed once; nothing tests for 0.
    Vector3 operator/(float s) const {
        const float inv = 1.0f / s;
        return Vector3(x * inv, y * inv, z * inv);
    }
    Vector3& operator+=(const Vector3& v) {
        x += v.x;
        y += v.y;
        z += v.z;
        return *this;
    }
    Vector3& operator-=(const Vector3& v) {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        return *this;
    }
    Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    Vector3& operator/=(float s) {
        const float inv = 1.0f / s;
        x *= inv;
        y *= inv;
        z *= inv;
        return *this;
    }

    void Set(float x_, float y_, float z_) {
        x = x_;
        y = y_;
        z = z_;
    }

    float DotProduct(const Vector3& v) const { return x * v.x + y * v.y + z * v.z; }
    Vector3 CrossProduct(const Vector3& v) const {
        return Vector3(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x);
    }
    float SquaredLength() const { return x * x + y * y + z * z; }

    float Length() const;
    // Avoids the library square root; close to Length() within float rounding.
    float FastLength() const;
    // Leaves a vector of length at most FLOAT_EPSILON as it was.
    void Normalize();
    // Scales by the reciprocal-square-root estimate; a zero vector stays zero.
    void FastNormalize();
    // this × v, normalised.
    Vector3 UnitCrossProduct(const Vector3& v) const;
    // Normalises w and completes it to a right-handed frame u, v, w.
    static void GenerateOrthonormalBasis(Vector3& u, Vector3& v, Vector3& w);
    Vector3& RotateY(float angle);
    // Right-handed turn by +angle about the axis (normalised here; a zero axis scales the
    // vector by cos(angle)).
    Vector3& RotateAbout(const Vector3& axis, float angle);
    // (1 - t)·a + t·b, t unclamped.
    void Interpolate(const Vector3& a, const Vector3& b, float t);
};

inline Vector3 operator*(float s, const Vector3& v) { return v * s; }

inline constexpr Vector3 Vector3::ZERO{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::ONE{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::X_AXIS{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::Y_AXIS{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::Z_AXIS{0.0f, 0.0f, 1.0f};
