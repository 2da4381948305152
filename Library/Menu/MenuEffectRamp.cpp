/*
 * Pure float helpers with no state, shared by the time-driven effects.
 */
#include "Library/Menu/MenuEffectRamp.h"

#include <cmath>

float MenuEffectRamp::Lerp(float start, float target, float fraction) {
    return start + fraction * (target - start);
}

float MenuEffectRamp::Fraction(float elapsed, float length) {
    if (length > 0.0f) {
        return elapsed / length;
    }
    // A zero-length run gives 0 at elapsed 0 and gives 1 once any time has passed.
    return elapsed > 0.0f ? 1.0f : 0.0f;
}

float MenuEffectRamp::CosineEase(float phase) {
    return (1.0f - static_cast<float>(std::cos(static_cast<double>(phase)))) * 0.5f;
}
