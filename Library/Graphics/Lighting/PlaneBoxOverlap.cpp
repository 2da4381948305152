#include "Library/Graphics/Lighting/PlaneBoxOverlap.h"

namespace {

float Dot(const float* a, const float* b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

}  // namespace

int PlaneBoxOverlap(const float* normal, float d, const float* halfExtents) {
    // The corners furthest on the negative and on the positive side of the plane; a zero
    // component may take either corner, both lie equally far.
    float vmin[3];
    float vmax[3];
    for (int q = 0; q < 3; ++q) {
        const bool positive = normal[q] > 0.0f;
        vmin[q] = positive ? -halfExtents[q] : halfExtents[q];
        vmax[q] = positive ? halfExtents[q] : -halfExtents[q];
    }
    if (Dot(normal, vmin) + d > 0.0f) {
        return 0;
    }
    return Dot(normal, vmax) + d >= 0.0f ? 1 : 0;
}
