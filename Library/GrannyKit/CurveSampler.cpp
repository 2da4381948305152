/*
 * Gives a stored curve's value at a time. It asks the curve reader for the knot after that time,
 * then either holds that knot's value or blends linearly from the knot before it.
 * SampleOrientation runs the general sampler with the identity quaternion as the fill for identity
 * curves, then scales the result to unit length.
 */
#include "Library/GrannyKit/CurveSampler.h"

#include "Library/Gr2Reader/Curve.h"

#include <cmath>

bool CurveSampler::Sample(const Gr2Curve2& curve, float t, int dimension, float* out, const float* identity) {
    const Gr2Curve2 copy = curve;
    // A null data object, or a dimension outside 1..MAX_DIMENSION, fails before anything is
    // written, so the fixed knot buffers below cannot overflow.
    if (copy.CurveData.Object == nullptr || dimension <= 0 || dimension > MAX_DIMENSION) {
        return false;
    }
    if (Curve::CurveIsIdentity(copy)) {
        if (identity == nullptr) {
            return false;
        }
        for (int i = 0; i < dimension; ++i) {
            out[i] = identity[i];
        }
        return true;
    }
    const int knots = Curve::CurveGetKnotCount(copy);
    if (knots <= 0 || Curve::CurveGetDimension(copy) != dimension) {
        return false;
    }
    // The first knot after t; the one before it is where the segment starts.
    int next = Curve::CurveFindKnot(copy, t);
    float nextValue[MAX_DIMENSION];
    const float nextTime = Curve::CurveExtractKnotValue(copy, next, nextValue, identity);
    // Three cases return the found knot's value unblended: t before the curve (knot 0), t at or
    // past the found knot's time (past the last knot), or a single-knot curve.
    if (next == 0 || t >= nextTime || knots == 1) {
        for (int i = 0; i < dimension; ++i) {
            out[i] = nextValue[i];
        }
        return true;
    }
    float previousValue[MAX_DIMENSION];
    const float previousTime = Curve::CurveExtractKnotValue(copy, next - 1, previousValue, identity);
    const float span = nextTime - previousTime;
    // Degree 0 or a non-increasing pair of times gives share 0, which holds the earlier knot. For
    // example, knots at 1.0 and 3.0 with t 2.5 give share 0.75.
    const float share = (Curve::CurveGetDegree(copy) == 0 || span <= 0.0f) ? 0.0f : (t - previousTime) / span;
    for (int i = 0; i < dimension; ++i) {
        out[i] = previousValue[i] + (nextValue[i] - previousValue[i]) * share;
    }
    return true;
}

bool CurveSampler::SampleOrientation(const Gr2Curve2& curve, float t, float out[4]) {
    static const float identity[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    if (!Sample(curve, t, 4, out, identity)) {
        return false;
    }
    const float length = std::sqrt(out[0] * out[0] + out[1] * out[1] + out[2] * out[2] + out[3] * out[3]);
    // A near-zero result has no direction, so the identity rotation is returned instead of
    // dividing by that length.
    if (length < 1e-12f) {
        out[0] = out[1] = out[2] = 0.0f;
        out[3] = 1.0f;
        return true;
    }
    for (int i = 0; i < 4; ++i) {
        out[i] /= length;
    }
    return true;
}
