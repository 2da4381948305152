/*
 * Implements the clamps for values read from menu files. Each public bound picks a range and hands
 * every float, one by one, to Bound.
 */
#include "Library/Menu/MenuEffectBounds.h"

#include "Library/Math/Vector2.h"
#include "Library/Util/Color.h"

#include <algorithm>
#include <cmath>

void MenuEffectBounds::Bound(float* value, float min, float max, float fallback) {
    // NaN fails every comparison, so std::clamp would return it unchanged; it is replaced first.
    // An infinity clamps to the edge, e.g. +inf as a time becomes 3600.
    if (std::isnan(*value)) {
        *value = fallback;
        return;
    }
    *value = std::clamp(*value, min, max);
}

void MenuEffectBounds::BoundTime(float* value, float fallback) {
    Bound(value, 0.0f, MAX_TIME, fallback);
}

void MenuEffectBounds::BoundScalar(float* value, float fallback) {
    Bound(value, -MAX_MAGNITUDE, MAX_MAGNITUDE, fallback);
}

void MenuEffectBounds::BoundVector(Vector2* value, const Vector2& fallback) {
    BoundScalar(&value->x, fallback.x);
    BoundScalar(&value->y, fallback.y);
}

void MenuEffectBounds::BoundColor(Color* value, const Color& fallback) {
    Bound(&value->red, 0.0f, 1.0f, fallback.red);
    Bound(&value->green, 0.0f, 1.0f, fallback.green);
    Bound(&value->blue, 0.0f, 1.0f, fallback.blue);
    Bound(&value->alpha, 0.0f, 1.0f, fallback.alpha);
}
