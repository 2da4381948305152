/*
 * Evaluates the ease curve as a cubic Hermite polynomial in normalized time s, with both tangents
 * scaled by the span.
 */
#include "Library/GrannyKit/EaseCurve.h"

float EaseCurve::WeightAt(float modelClock) const {
    if (!enabled) {
        return 1.0f;
    }
    if (modelClock < startTime) {
        return startWeight;
    }
    const float span = endTime - startTime;
    if (modelClock >= endTime || span <= 0.0f) {
        return endWeight;
    }
    // Start 2, end 4 and clock 3 give s 0.5. With zero tangents the weight is then the average of
    // the two weights.
    const float s = (modelClock - startTime) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * startWeight + (s3 - 2 * s2 + s) * span * startTangent +
           (-2 * s3 + 3 * s2) * endWeight + (s3 - s2) * span * endTangent;
}
