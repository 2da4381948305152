/*
 * Defines a value of four floats, readable by name or through tuple, with axis constants, exact
 * equality and an assignment that skips the write when the values already match.
 */
#pragma once

// Four-component float vector: homogeneous points and the rows of a Matrix4.
class Vector4 {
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

    static const Vector4 ZERO;
    static const Vector4 X_AXIS;
    static const Vector4 Y_AXIS;
    static const Vector4 Z_AXIS;
    static const Vector4 W_AXIS;

    constexpr Vector4() : x(0.0f), y(0.0f), z(0.0f), w(0.0f) {}
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vector4(const Vector4& other) : x(other.x), y(other.y), z(other.z), w(other.w) {}

    // An equal value is not written (see Vector2).
    Vector4& operator=(const Vector4& other) {
        // Equality is exact, so −0.0 and 0.0 count as equal and the target keeps its own zero,
        // while a NaN component never matches, so such a source is written.
        if (this != &other && !(*this == other)) {
            x = other.x;
            y = other.y;
            z = other.z;
            w = other.w;
        }
        return *this;
    }

    // Exact, no tolerance.
    bool operator==(const Vector4& v) const { return x == v.x && y == v.y && z == v.z && w == v.w; }
};

// These are inline constexpr definitions of the declared constants, so each translation unit
// shares one definition.
inline constexpr Vector4 Vector4::ZERO{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::X_AXIS{1.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::Y_AXIS{0.0f, 1.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::Z_AXIS{0.0f, 0.0f, 1.0f, 0.0f};
inline constexpr Vector4 Vector4::W_AXIS{0.0f, 0.0f, 0.0f, 1.0f};
