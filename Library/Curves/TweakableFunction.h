#pragma once
#include "Library/Base/Object.h"
#include "Library/Math/Vector2.h"
#include "Library/Util/ValueSmoother.h"

#include <vector>

// A designer's curve y = f(x) through key points kept in a settings file: the menus' animated
// effects and the balance-board steering of the slope disciplines run their values through
// such curves. Evaluation clamps the input, interpolates between the key points (straight or
// Catmull-Rom), clamps the output and answers the moving average of the last few results, so
// the same input may give different answers until the average settles.
class TweakableFunction : public Object {
public:
    enum Interpolation : int {
        INTERPOLATION_LINEAR = 0,
        INTERPOLATION_SPLINE = 1,
        // A segment that follows the function-wide setting.
        INTERPOLATION_PARENT = 2,
    };

    TweakableFunction();
    ~TweakableFunction() override;

    // Loads, saves or edits the curve. A count of key points below 0 is read as 0 and fewer
    // than one smoothing step as one; either count above 256 is reported and read as 256: a
    // settings file cannot make the curve unusable or exhaust the memory.
    void Serialize(Serializer* serializer, const char* name) override;

    // The smoothed value; records (input, result) as the last value.
    float Evaluate(float input);
    // The value without smoothing.
    float EvaluateInternal(float input) const;

    // The first index whose key point's x is not below x; the key point count when none is.
    int FindKeypointIndex(float x) const;
    // The key point with the index clamped into the list.
    const Vector2& GetKeypoint(int i) const;
    // The interpolation of the segment ending at key point i (clamped), the function-wide one
    // where the segment follows it.
    Interpolation GetInterpolation(int i) const;
    static bool Sort(const Vector2& a, const Vector2& b) { return a.x < b.x; }

    const Vector2& GetLastValue() const { return lastValue; }

private:
    float Interpolate(float x) const;

    Interpolation interpolation = INTERPOLATION_LINEAR;
    bool clampInput = true;
    float minInput = -1.0f;
    float maxInput = 1.0f;
    bool clampOutput = true;
    float minOutput = -1.0f;
    float maxOutput = 1.0f;
    int smoothSteps = 1;
    int keypointCount = 0;
    std::vector<Vector2> keypoints;
    // Per segment, kept beside the key points; entry i is the segment ending at point i.
    std::vector<Interpolation> interpolations;
    Vector2 lastValue;
    ValueSmoother valueSmoother{1, 0.0f};
};
