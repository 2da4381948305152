#pragma once
#include "Library/Math/RoundedNonuniformSpline.h"

// The clock of a camera blend and its easing from 0 to 1: a cosine ease-in-out, or the height
// of an easing curve when one is given. Both interpolating controllers keep one.
class CameraEasing {
public:
    // Back to the start of the blend.
    void Reset() { timer = 0.0f; }
    // Advances the clock by dt and answers the weight of the end pose, within [0, 1]. A blend
    // of no duration (0 or less) is at its end at once, instead of dividing by its length.
    float Advance(float dt);
    bool IsFinished() const { return timer >= interpolationTime; }

    float timer = 0.0f;  // seconds since the reset
    float interpolationTime = 0.0f;
    // Empty for the cosine ease; else its points' heights over t give the weight.
    RoundedNonuniformSpline spline;
};
