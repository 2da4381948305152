#pragma once
#include "Library/Gr2Reader/Gr2Structures.h"

// Values of a stored curve at a time. Between two knots a curve of degree 0 holds the earlier
// knot's value (a step); a curve of any higher degree is interpolated linearly between the two
// knots' control values, the runtime treating the control points as the curve's values at its
// knots. Before the first knot the first value holds, after the last the last one.
class CurveSampler {
public:
    static constexpr int MAX_DIMENSION = 16;

    // dimension values into out; false (out untouched) when the curve has no data or its
    // dimension is not the one asked for. identity fills identity curves.
    static bool Sample(const Gr2Curve2& curve, float t, int dimension, float* out, const float* identity);
    // A four-value curve sampled as a unit quaternion.
    static bool SampleOrientation(const Gr2Curve2& curve, float t, float out[4]);
};
