#pragma once
#include "Library/Math/Vector3.h"

// What the disciplines, the course elements and their effects share: blends, range mapping and
// the split of a race time for display. Static functions only; it holds no data.
class DisciplineHelper {
public:
    DisciplineHelper() = delete;

    // a·(1 − t) + b·t, per component; t is not clamped (callers extrapolate on purpose).
    static void Blend(const Vector3& a, const Vector3& b, float t, Vector3& out);
    static void Blend(float a, float b, float t, float& out);
    static float Blend(float a, float b, float t);

    // Maps value from [inMin, inMax] onto [outMin, outMax] and clamps it there (raised to
    // outMin first, then lowered to outMax). An empty input range is a step at inMin: below it
    // gives outMin, at or above it outMax, so a degenerate range never divides by zero.
    static float Stretch(float value, float inMin, float inMax, float outMin, float outMax);

    // Splits a time in seconds into whole minutes, whole seconds and hundredths (the last output
    // carries hundredths although callers name it milliseconds: the displays show two digits).
    static void GetTimeString(float time, int& minutes, int& seconds, int& hundredths);
};
