/*
 * Computes the length, normalisation and linear interpolation of two-component single-precision
 * vectors.
 */
#include "Library/Math/Vector2.h"

#include "Library/Math/Math.h"

#include <cmath>

float Vector2::GetLength() const {
    return static_cast<float>(std::sqrt(static_cast<double>(x * x + y * y)));
}

void Vector2::Normalize() {
    const float len = GetLength();
    // A length within FLOAT_EPSILON of zero leaves the vector unchanged instead of being divided
    // by.
    if (len < 0.0f - Math::FLOAT_EPSILON || len > 0.0f + Math::FLOAT_EPSILON) {
        const float inv = 1.0f / len;
        x *= inv;
        y *= inv;
    }
}

void Vector2::Interpolate(const Vector2& a, const Vector2& b, float t) {
    const float s = 1.0f - t;
    x = s * a.x + t * b.x;
    y = s * a.y + t * b.y;
}
