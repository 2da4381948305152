#pragma once
#include "Tools/Gr2Writer/Gr2Object.h"

#include <vector>

// Builds the curve data objects of every encoding from knots and control values (D per knot,
// knot by knot). The quantised encodings scale the knots so that the last one takes the
// largest stored value, and each dimension's values so that its range fills the stored bits;
// packed quaternions drop their largest component and store the other three with selector 0
// (scale sqrt 2, offset -sqrt 2 / 2: every component but the largest lies in that range).
class CurveEncoder {
public:
    using Floats = std::vector<float>;

    static Gr2ObjectPtr DaKeyframes32f(int dimension, const Floats& controls);
    static Gr2ObjectPtr DaK32fC32f(int degree, const Floats& knots, const Floats& controls);
    static Gr2ObjectPtr DaIdentity(int dimension);
    static Gr2ObjectPtr DaConstant32f(const Floats& controls);
    static Gr2ObjectPtr D3Constant32f(const Floats& controls);
    static Gr2ObjectPtr D4Constant32f(const Floats& controls);
    // format DaK16uC16u or DaK8uC8u.
    static Gr2ObjectPtr DaQuantised(int format, int degree, int dimension, const Floats& knots, const Floats& controls);
    // format D4nK16uC15u or D4nK8uC7u; controls are quaternions (x, y, z, w).
    static Gr2ObjectPtr PackedQuaternion(int format, int degree, const Floats& knots, const Floats& controls);
    // format D3K16uC16u or D3K8uC8u.
    static Gr2ObjectPtr D3Quantised(int format, int degree, const Floats& knots, const Floats& controls);
    // format D9I1K16uC16u or D9I1K8uC8u: one scale per knot (a uniform scale matrix).
    static Gr2ObjectPtr D9I1(int format, int degree, const Floats& knots, const Floats& values);
    // format D9I3K16uC16u or D9I3K8uC8u: three diagonal values per knot.
    static Gr2ObjectPtr D9I3(int format, int degree, const Floats& knots, const Floats& values);
    // format D3I1K32fC32f, D3I1K16uC16u or D3I1K8uC8u: one value per knot along a line
    // (control = value x scales + offsets).
    static Gr2ObjectPtr D3I1(int format, int degree, const Floats& knots, const Floats& values, const Floats& scales,
                             const Floats& offsets);

    // A Curve2 object over curve data.
    static Gr2ObjectPtr Curve(const Gr2ObjectPtr& data);
};
