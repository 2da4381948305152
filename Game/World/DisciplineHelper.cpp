#include "Game/World/DisciplineHelper.h"

#include "Library/Math/Math.h"

#include <cmath>

void DisciplineHelper::Blend(const Vector3& a, const Vector3& b, float t, Vector3& out) {
    out.Interpolate(a, b, t);
}

void DisciplineHelper::Blend(float a, float b, float t, float& out) {
    out = Blend(a, b, t);
}

float DisciplineHelper::Blend(float a, float b, float t) {
    return a * (1.0f - t) + b * t;
}

float DisciplineHelper::Stretch(float value, float inMin, float inMax, float outMin, float outMax) {
    const float inRange = inMax - inMin;
    float result = 0.0f;
    if (inRange == 0.0f) {
        result = value < inMin ? outMin : outMax;
    } else {
        result = outMin + (value - inMin) / inRange * (outMax - outMin);
    }
    return Math::Clamp(result, outMin, outMax);
}

void DisciplineHelper::GetTimeString(float time, int& minutes, int& seconds, int& hundredths) {
    minutes = static_cast<int>(std::floor(time / 60.0f));
    const float rest = time - 60.0f * static_cast<float>(minutes);
    seconds = static_cast<int>(rest);
    hundredths = static_cast<int>(100.0f * (rest - std::trunc(rest)));
}
