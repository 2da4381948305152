/*
 * A pair of ints readable by name or by index, with three constant vectors.
 */
#pragma once

// Two-component integer vector: pixel positions and sizes.
class IVector2 {
public:
    union {
        struct {
            int x;
            int y;
        };
        int tuple[2];
    };

    static const IVector2 ZERO;
    static const IVector2 X_AXIS;
    static const IVector2 Y_AXIS;

    // No default constructor is declared, so every IVector2 is built from two ints or copied.
    constexpr IVector2(int x_, int y_) : x(x_), y(y_) {}
    constexpr IVector2(const IVector2& other) : x(other.x), y(other.y) {}
    IVector2& operator=(const IVector2& other) {
        x = other.x;
        y = other.y;
        return *this;
    }
};

inline constexpr IVector2 IVector2::ZERO{0, 0};
inline constexpr IVector2 IVector2::X_AXIS{1, 0};
inline constexpr IVector2 IVector2::Y_AXIS{0, 1};
