#include "Game/VisualFx/SpeedEase.h"

#include "Library/Math/Math.h"

#include <cmath>

float SpeedEase::Interpolate(float value, float low, float high, float from, float to) {
    // Settings may give both ends the same speed: the ease is then a step at that speed
    // rather than a division by nothing.
    const float t = Math::Stretch(value, low, high, 0.0f, 1.0f);
    const float s = (1.0f - std::cos(Math::PI * t)) * 0.5f;
    return from * (1.0f - s) + to * s;
}
