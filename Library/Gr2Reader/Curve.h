#pragma once
#include "Library/Gr2Reader/Gr2Structures.h"

// The stored curves: B-splines whose knots and control points are kept in one of 19
// encodings. The operations read the curve data where it lies in the loaded file, decode only
// the knots asked for, and never build intermediate arrays. The curve data of a loaded file has
// been checked against its type (its Format row) and its arrays against the sections, so the
// counts below always stay inside the stored arrays.
class Curve {
public:
    static constexpr int FORMAT_COUNT = 19;
    static constexpr u8 UNKNOWN_FORMAT = 255;
    // Sizes of the curve data objects of the DaK32fC32f encoding on this host.
    static constexpr int DAK32FC32F_DATA_SIZE = 28;

    enum Format : u8 {
        DaKeyframes32f = 0,
        DaK32fC32f = 1,
        DaIdentity = 2,
        DaConstant32f = 3,
        D3Constant32f = 4,
        D4Constant32f = 5,
        DaK16uC16u = 6,
        DaK8uC8u = 7,
        D4nK16uC15u = 8,
        D4nK8uC7u = 9,
        D3K16uC16u = 10,
        D3K8uC8u = 11,
        D9I1K16uC16u = 12,
        D9I3K16uC16u = 13,
        D9I1K8uC8u = 14,
        D9I3K8uC8u = 15,
        D3I1K32fC32f = 16,
        D3I1K16uC16u = 17,
        D3I1K8uC8u = 18,
    };

    // The row whose type equals this one, names compared exactly, or -1.
    static int CurveFindFormatFromDefinition(const DataTypeDefinition* type);
    // Writes the row into the curve data's Format (255 when no row matches).
    static void CurveInitializeFormat(Gr2Curve2& curve);
    static bool CurveFormatIsInitializedCorrectly(const Gr2Curve2& curve);

    static int CurveGetKnotCount(const Gr2Curve2& curve);
    static int CurveGetDimensionUnchecked(const Gr2Curve2& curve);
    // 0 when the curve has no knots.
    static int CurveGetDimension(const Gr2Curve2& curve);
    static int CurveGetDegree(const Gr2Curve2& curve);
    static const DataTypeDefinition* CurveGetDataTypeDefinition(const Gr2Curve2& curve);

    static bool CurveIsKeyframed(const Gr2Curve2& curve);
    static bool CurveIsIdentity(const Gr2Curve2& curve);
    static bool CurveIsConstantOrIdentity(const Gr2Curve2& curve);
    static bool CurveIsConstantNotIdentity(const Gr2Curve2& curve);

    static int CurveFindKnot(const Gr2Curve2& curve, f32 t);
    static int CurveFindCloseKnot(const Gr2Curve2& curve, f32 t, int hint);

    // Times and control values (D per knot) of knots [first, first + count); either output
    // may be null. Knots beyond the curve's are not written. identity gives the D values of an
    // identity curve.
    static void CurveExtractKnotValues(const Gr2Curve2& curve, int first, int count, f32* times, f32* controls,
                                       const f32* identity);
    // The time of one knot (0 when the encoding stores none), its controls into controls.
    static f32 CurveExtractKnotValue(const Gr2Curve2& curve, int knot, f32* controls, const f32* identity);

    static bool CurveIsTypeDaK32fC32f(const Gr2Curve2& curve);
    static Gr2CurveDataDaK32fC32f* CurveGetContentsOfDaK32fC32f(const Gr2Curve2& curve);
    // Points the curve at data (DAK32FC32F_DATA_SIZE bytes) filled as a DaK32fC32f curve over the
    // given arrays, which are used where they are.
    static void CurveMakeStaticDaK32fC32f(Gr2Curve2& curve, void* data, int knotCount, int degree, int dimension,
                                          const f32* knots, const f32* controls);

    // The scale of the quantised encodings: the float whose upper 16 bits are stored.
    static f32 KnotScaleFromTrunc(u16 trunc);
    // The quantised key of a time for a knot scale, wrapped to its bits.
    static u32 QuantisedKey(f32 t, f32 scale, u32 mask);
};
