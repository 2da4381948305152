/*
 * Adds and scales colours channel by channel, cutting each result channel to 0 … 1 with ClampUnit.
 */
#include "Library/Util/Color.h"

namespace {

float ClampUnit(float value) {
    if (value < 0.0f) {
        return 0.0f;
    }
    if (value > 1.0f) {
        return 1.0f;
    }
    return value;
}

}  // namespace

// Alpha is clamped like the colours: 0.8 + 0.5 gives 1.0, so the sum of two opaque colours stays
// opaque.
Color Color::operator+(const Color& other) const {
    return Color(ClampUnit(red + other.red), ClampUnit(green + other.green), ClampUnit(blue + other.blue),
                 ClampUnit(alpha + other.alpha));
}

Color& Color::operator+=(const Color& other) {
    *this = *this + other;
    return *this;
}

Color Color::operator*(float factor) const {
    return Color(ClampUnit(red * factor), ClampUnit(green * factor), ClampUnit(blue * factor),
                 ClampUnit(alpha * factor));
}
