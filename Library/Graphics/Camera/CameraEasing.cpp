/*
 * Moves the blend clock forward and maps its fraction to a weight.
 */
#include "Library/Graphics/Camera/CameraEasing.h"

#include "Library/Math/Math.h"

#include <algorithm>
#include <cmath>

float CameraEasing::Advance(float dt) {
    timer += dt;
    const float t = interpolationTime > 0.0f ? std::min(1.0f, timer / interpolationTime) : 1.0f;
    // Cosine ease: t = 0.5 gives (1 - cos(pi/2)) / 2 = 0.5, and t = 1 gives 1.
    const float weight = spline.GetNodeCount() == 0 ? (1.0f - std::cos(Math::PI * t)) * 0.5f
                                                    : spline.GetPosition(t, nullptr, false).y;
    return std::min(1.0f, weight);
}
