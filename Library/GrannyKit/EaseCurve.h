#pragma once

// A weight curve of a control between two model-clock times: a cubic Hermite segment from the
// start weight to the end weight with the given tangents (weight per second of model clock).
// Before the start the start weight holds, after the end the end weight. A zero-length interval
// switches from the start weight to the end weight at that instant, without dividing by zero.
struct EaseCurve {
    bool enabled = false;
    float startTime = 0.0f;
    float endTime = 0.0f;
    float startWeight = 0.0f;
    float startTangent = 0.0f;
    float endTangent = 0.0f;
    float endWeight = 1.0f;

    float WeightAt(float modelClock) const;
};
