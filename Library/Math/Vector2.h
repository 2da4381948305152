#pragma once

// Two-component float vector: screen and texture coordinates, sizes, curve key points.
class Vector2 {
public:
    union {
        struct {
            float x;
            float y;
        };
        float tuple[2];
    };

    static const Vector2 ZERO;
    static const Vector2 X_AXIS;
    static const Vector2 Y_AXIS;

    constexpr Vector2() : x(0.0f), y(0.0f) {}
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2(const Vector2& other) : x(other.x), y(other.y) {}

    // An equal value is not written: +0 over -0 keeps the target's bits. A not-a-number
    // component never compares equal, so such a value is always copied.
    Vector2& operator=(const Vector2& other) {
        if (this != &other && !(*this == other)) {
            x = other.x;
            y = other.y;
        }
        return *this;
    }

    // Exact, no tolerance.
    bool operator==(const Vector2& v) const { return x == v.x && y == v.y; }

    Vector2 operator+(const Vector2& v) const { return Vector2(x + v.x, y + v.y); }
    Vector2 operator-(const Vector2& v) const { return Vector2(x - v.x, y - v.y); }
    Vector2 operator*(const Vector2& v) const { return Vector2(x * v.x, y * v.y); }
    Vector2 operator*(float s) const { return Vector2(x * s, y * s); }
    Vector2 operator/(float s) const {
        const float inv = 1.0f / s;
        return Vector2(x * inv, y * inv);
    }
    Vector2& operator+=(const Vector2& v) {
        x += v.x;
        y += v.y;
        return *this;
    }
    Vector2& operator-=(const Vector2& v) {
        x -= v.x;
        y -= v.y;
        return *this;
    }
    Vector2& operator*=(const Vector2& v) {
        x *= v.x;
        y *= v.y;
        return *this;
    }
    Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    Vector2& operator/=(float s) {
        const float inv = 1.0f / s;
        x *= inv;
        y *= inv;
        return *this;
    }

    void Set(float x_, float y_) {
        x = x_;
        y = y_;
    }
    void Set(const Vector2& v) {
        x = v.x;
        y = v.y;
    }

    float GetLength() const;
    float GetSquaredLength() const { return x * x + y * y; }
    float DotProduct(const Vector2& v) const { return x * v.x + y * v.y; }
    // Leaves a vector of length at most FLOAT_EPSILON as it was.
    void Normalize();
    // (1 - t)·a + t·b, t unclamped.
    void Interpolate(const Vector2& a, const Vector2& b, float t);
};

inline constexpr Vector2 Vector2::ZERO{0.0f, 0.0f};
inline constexpr Vector2 Vector2::X_AXIS{1.0f, 0.0f};
inline constexpr Vector2 Vector2::Y_AXIS{0.0f, 1.0f};
